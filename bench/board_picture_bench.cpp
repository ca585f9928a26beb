// The board window's picture drawn whole, as every step through a record draws it: a full 19-line
// board (every point holding a stone) at the geometry of the window as it opens and of a large
// window, plain, with the move numbers, and with markup and the letters of next moves over it.
// Prints the time of one picture in milliseconds.
//
// usage: board_picture_bench [--picture=FILE.png] [benchmark flags]
//   --picture  writes the last picture drawn to FILE.png, for a look at it
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>

#include "core/board_marks.h"
#include "core/replay.h"
#include "ui/board/board_canvas.h"
#include "ui/board/board_geometry.h"
#include "ui/common/board_image.h"

namespace {

using namespace velmora;

std::string picturePath;

// Every point of the board holding a stone, Black and White in a checkerboard: the position is
// set directly, since no replay reaches it; the record's 361 moves, column by column, give each
// stone its number and the last one its mark.
struct FullBoard {
  Record record;
  Position position;
};

FullBoard MakeFullBoard() {
  FullBoard g;
  g.record.BoardSize = 19;
  ResetPosition(g.position, 19);
  SetStartPosition(g.record, g.position);
  int k = 0;
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y) {
      ++k;
      g.record.MoveX[static_cast<std::size_t>(k)] = static_cast<Int16>(x);
      g.record.MoveY[static_cast<std::size_t>(k)] = static_cast<Int16>(y);
      g.position.Board[x][y] = (x + y) % 2 == 0 ? Black : White;
    }
  g.record.MoveCount = static_cast<Int16>(k);
  g.position.CurrentMove = g.record.MoveCount;
  g.position.LastColor = g.position.Board[19][19];
  return g;
}

BoardMarks SomeMarks() {
  BoardMarks marks;
  const MarkKind kinds[] = {MarkKind::Triangle, MarkKind::Square, MarkKind::Circle, MarkKind::Cross,
                            MarkKind::Label};
  for (int i = 0; i < 20; ++i)
    marks.Marks.push_back({kinds[i % 5], static_cast<Int16>(1 + i % 19),
                           static_cast<Int16>(1 + (i * 7) % 19), i % 5 == 4 ? "a" : ""});
  for (int i = 0; i < 4; ++i)
    marks.NextMoves.push_back(
        {static_cast<Int16>(3 + 4 * i), 10, Black, static_cast<char>('A' + i)});
  return marks;
}

// clientWidth x clientHeight: the board window's client area, panels included.
void DrawPicture(benchmark::State& state, int clientWidth, int clientHeight, bool numbers,
                 bool marked) {
  const FullBoard g = MakeFullBoard();
  const BoardMarks marks = marked ? SomeMarks() : BoardMarks{};
  const QColor colour(0xE0, 0xB0, 0x60);
  BoardImage image;
  image.resize(clientWidth, clientHeight - 83);
  BoardCanvas canvas(image, colour);
  const BoardGeometry layout =
      ComputeBoardGeometry(clientWidth, clientHeight, 40, 43, 19, 0, canvas.LabelExtent());
  BoardView& view = canvas.View();
  view.BoardMargin = static_cast<Int16>(layout.Margin);
  view.StoneRadius = static_cast<Int16>(layout.Radius);
  view.CellSize = static_cast<Int16>(layout.Cell);
  canvas.SetMoveNumbers(numbers);
  std::chrono::steady_clock::duration drawing{};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    canvas.DrawBoardPicture(g.record, g.position, marks);
    benchmark::DoNotOptimize(image.Canvas().constBits());
    drawing += std::chrono::steady_clock::now() - start;
  }
  state.counters["ms/frame"] =
      std::chrono::duration<double, std::milli>(drawing).count() /
      static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["radius"] = layout.Radius;
  if (!picturePath.empty()) image.Canvas().save(QString::fromStdString(picturePath));
}

// The window as it opens: 522 x 520 less the menu bar.
void BM_FullBoardOpeningWindow(benchmark::State& state) {
  DrawPicture(state, 522, 498, false, false);
}
BENCHMARK(BM_FullBoardOpeningWindow)->Unit(benchmark::kMillisecond);

void BM_FullBoardNumbers(benchmark::State& state) { DrawPicture(state, 522, 498, true, false); }
BENCHMARK(BM_FullBoardNumbers)->Unit(benchmark::kMillisecond);

void BM_FullBoardMarks(benchmark::State& state) { DrawPicture(state, 522, 498, false, true); }
BENCHMARK(BM_FullBoardMarks)->Unit(benchmark::kMillisecond);

void BM_FullBoardLargeWindow(benchmark::State& state) {
  DrawPicture(state, 1000, 1083, true, true);
}
BENCHMARK(BM_FullBoardLargeWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--picture=", 10) == 0) {
      picturePath = argv[i] + 10;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
