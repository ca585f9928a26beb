/*
 * Drives the real windows the way a user would and reads the outcome from what they show. A global
 * test environment builds the QApplication before the first test, since widgets cannot exist
 * without one. StartedProgram creates the windows on a ProgramFolder, the press helpers turn
 * record points into mouse events through the canvas's own geometry, and the pixel helpers read
 * back the picture that was drawn. Widgets and actions are looked up by object name, so renaming
 * one in a window breaks the helpers here.
 */
#include "tests/ui/ui_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "platform/file_io.h"
#include "ui/common/board_image.h"
#include "ui/common/language.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// One application object for all tests of a program, in Japanese whatever the desktop's language
// (the tests that look at the English windows ask for them).
class QtApplication final : public ::testing::Environment {
 public:
  void SetUp() override {
    // QApplication keeps referring to argc and argv for as long as it lives, so they are static
    // and outlast this call.
    static int argc = 1;
    static char name[] = "velmora-ui-tests";
    static char* argv[] = {name, nullptr};
    // A screen of a desktop, as the program meets it: the offscreen platform's own is 800 x 600,
    // narrower than the search window.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
      qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELMORA_UI_SCREEN);
    // The platform plugin is loaded by this constructor, so the screen configuration must already
    // be in the environment.
    app_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    InstallLanguage(Language::Japanese);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

// Registered during static initialisation, which is before the tests run; the test framework owns
// and deletes the object.
[[maybe_unused]] const ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace

ProgramFolder::ProgramFolder() { EXPECT_TRUE(dir_.isValid()); }

std::string ProgramFolder::Path() const { return ToUtf8(dir_.path()); }

std::string ProgramFolder::PathOf(const std::string& name) const {
  return ToUtf8(QDir(dir_.path()).filePath(FromUtf8(name)));
}

std::string ProgramFolder::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = PathOf(name);
  QFile file(FromUtf8(path));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return path;
}

// Dialogs is declared before Windows in the class, so it already exists when it is passed on here
// and is destroyed after the windows.
StartedProgram::StartedProgram(const ProgramFolder& folder, bool runTimer,
                               std::optional<std::string> engine)
    : Windows(
          CreateVelmoraWindows(folder.Path(), Dialogs, {}, StartOptions{std::move(engine), {}})) {
  if (runTimer) Board().CompleteStartUp();
}

StartedProgram::~StartedProgram() = default;

QAction* StartedProgram::Action(const char* name) const {
  return Board().findChild<QAction*>(QString::fromLatin1(name));
}

QString StartedProgram::Caption() const { return Board().windowTitle(); }

QString StartedProgram::StatusLine() const {
  return Board().findChild<QLabel*>(QStringLiteral("lblUnder"))->text();
}

std::string QuietSgf(int moves, const std::string& properties) {
  std::string sgf = "(;SZ[19]" + properties;
  for (int k = 0; k < moves; ++k) {
    // Black fills the board from the top row down, White from the bottom row up; the two never
    // meet before move 342, so nothing is captured.
    const int j = k / 2;
    // Move k = 38 has j = 19, which gives column 'a' and row 'b', so ";B[ab]"; k = 39 has the same
    // j and gives ";W[ar]".
    const char column = static_cast<char>('a' + j % 19);
    const char row = static_cast<char>(k % 2 == 0 ? 'a' + j / 19 : 's' - j / 19);
    sgf += std::string(k % 2 == 0 ? ";B[" : ";W[") + column + row + "]";
  }
  return sgf + ")\n";
}

// The two stones are moves 1 and 2, so the passes start at 3 and odd numbers stay Black's. The
// stone at gg is point (7, 7), so size must be at least 7.
std::string FullRecord(int size) {
  std::string sgf = "(;SZ[" + std::to_string(size) + "];B[cc];W[gg]";
  for (int k = 3; k <= MaxMoves; ++k) sgf += k % 2 ? ";B[tt]" : ";W[tt]";
  return sgf + ")\n";
}

// The alpha byte is cleared, so colours compare with plain values such as 0xFF0000.
QRgb PixelAt(const QImage& image, QPoint p) { return image.pixel(p) & 0xFFFFFF; }

std::string FileText(const std::string& path) {
  std::string bytes;
  // A result that converts to true counts as a failure to read.
  EXPECT_FALSE(ReadWholeFile(path, bytes)) << path;
  return bytes;
}

void PressPixel(BoardWindow& board, QPoint pos, Qt::MouseButton button) {
  QTest::mousePress(board.Image(), button, Qt::NoModifier, pos);
  QTest::mouseRelease(board.Image(), button, Qt::NoModifier, pos);
}

void PressPoint(BoardWindow& board, int x, int y, Qt::MouseButton button) {
  PressPixel(board, board.Canvas().PointCentre(board.GameRecord().BoardSize, x, y), button);
}

void PlayMoves(BoardWindow& board, const std::vector<std::string>& pairs) {
  for (const std::string& pair : pairs) {
    // Must be tested before the letters are converted, which would turn "tt" into point (20, 20).
    if (pair == "tt") {
      board.findChild<QAction*>(QStringLiteral("K22"))->trigger();
    } else {
      PressPoint(board, pair[0] - 'a' + 1, pair[1] - 'a' + 1);
    }
  }
}

QRgb PixelNear(BoardWindow& board, int x, int y, int dx, int dy) {
  const QPoint centre = board.Canvas().PointCentre(board.GameRecord().BoardSize, x, y);
  return PixelAt(board.Image()->Canvas(), centre + QPoint(dx, dy));
}

std::vector<BoardPoint> RedMarkedStones(BoardWindow& board) {
  std::vector<BoardPoint> marked;
  const int n = board.GameRecord().BoardSize;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y)
      if (board.GamePosition().Board[x][y] != Empty && PixelNear(board, x, y) == 0xFF0000u)
        marked.push_back({x, y});
  return marked;
}

namespace {

template <typename Widget>
Widget* NamedChild(const InformationWindow& window, const char* name) {
  // A missing widget fails the test without stopping it, and the caller then receives null.
  auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << "the information window has no " << name;
  return widget;
}

}  // namespace

QListWidget* RecordList(const InformationWindow& window) {
  return NamedChild<QListWidget>(window, "ListBox1");
}
QListWidget* SecondList(const InformationWindow& window) {
  return NamedChild<QListWidget>(window, "ListBox2");
}
QPlainTextEdit* CopiedText(const InformationWindow& window) {
  return NamedChild<QPlainTextEdit>(window, "Memo2");
}
QPlainTextEdit* CommentBox(const InformationWindow& window) {
  return NamedChild<QPlainTextEdit>(window, "memComment");
}

}  // namespace velmora
