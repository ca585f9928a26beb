// Fuzz target of the record reader. The first byte picks the form and what the read records;
// the rest is the file. After the read: the record converts, replays to the end and back with
// the invariants intact, and comes back the same from the writer's SGF and IG1 outputs; a read
// that records less (a search run, no views) gives the same record as one with the views. An
// SGF record read to be shown keeps its game tree: written, the tree reads back the same; saved
// unchanged or changed, the file reads back as the record; as the tree the board window edits,
// its main line is the record, and a variation added reads back with the tree.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/notation.h"
#include "core/replay.h"
#include "records/edited_record.h"
#include "records/game_line.h"
#include "records/game_tree.h"
#include "records/reader.h"
#include "records/writer.h"
#include "tests/records/record_essence.h"

namespace velmora {
namespace {

using testing::AsStoneSet;
using testing::EssenceOf;
using testing::RecordEssence;

void Require(bool ok, const char* what, const std::string& detail = {}) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_reader: %s %s\n", what, detail.c_str());
  std::abort();
}

void RequireInvariants(const Record& r, const Position& g, const char* where) {
  const std::string broken = CheckInvariants(r, g);
  Require(broken.empty(), where, broken);
}

LoadResult Read(std::string_view bytes, RecordForm form, Record& r, RecordViews* views,
                bool searchActive, ReadMode mode = ReadMode::Search) {
  ReaderContext context;
  context.Views = views;
  context.SearchActive = searchActive;
  return ReadRecordBytes(bytes, form, "/fuzz/record", r, mode, context);
}

void Replay(const Record& r) {
  Position g;
  ResetPosition(g, r.BoardSize);
  SetStartPosition(r, g);
  RequireInvariants(r, g, "start position");
  // A move onto an occupied point covers a stone that taking it back cannot restore; only
  // records without such a move must come back to their start position exactly, but every
  // record keeps the invariants both ways.
  bool ontoEmptyPoints = true;
  while (g.CurrentMove < r.MoveCount) {
    const int k = g.CurrentMove + 1;
    if (r.MoveY[k] != 0 && g.Board[r.MoveX[k]][r.MoveY[k]] != Empty) ontoEmptyPoints = false;
    StepForward(r, g);
  }
  RequireInvariants(r, g, "after the last move");
  const Position atEnd = g;
  ResetPosition(g, r.BoardSize);
  SetStartPosition(r, g);
  JumpToLastMove(r, g);
  RequireInvariants(r, g, "after the jump");
  Require(g.Board == atEnd.Board && g.BlackPrisoners == atEnd.BlackPrisoners &&
              g.WhitePrisoners == atEnd.WhitePrisoners,
          "the jump and single steps disagree");
  // Each check scans the board: on the way back every 16th step is checked, and the start
  // that the walk reaches is compared exactly below.
  while (g.CurrentMove > 0) {
    StepBack(r, g);
    if (g.CurrentMove % 16 == 0) RequireInvariants(r, g, "stepping back");
  }
  Require(g.CaptureLogLength == 0 && g.BlackPrisoners == 0 && g.WhitePrisoners == 0,
          "captures left at the start");
  if (!ontoEmptyPoints) return;
  Position start;
  ResetPosition(start, r.BoardSize);
  SetStartPosition(r, start);
  Require(g.Board == start.Board, "the start position did not come back");
}

// The writer's output read back gives the same record.
void RoundTrip(const Record& read, const RecordViews& views) {
  const RecordEssence original = EssenceOf(read);
  Record g = read;
  RecountHandicap(g.HandicapStones, g.HandicapCount, g.BoardSize);
  Record sgf;
  RecordViews sgfViews;
  const std::string sgfBytes = SgfOutput(g, views);
  Require(Read(sgfBytes, RecordForm::SGF, sgf, &sgfViews, false).State == LoadResult::Status::Read,
          "SGF output does not read");
  DecodeMoves(sgf);
  Require(EssenceOf(sgf) == original, "SGF round trip changed the record", sgfBytes);

  // IG1 holds neither colours that do not alternate nor stones set up on the way.
  if (g.HandicapCount == NotExpressibleInIg1 || !g.Setup.empty() ||
      !ColorsAlternateAsIg1ReadsThem(g))
    return;
  Record ig1;
  const std::string ig1Bytes = Ig1Output(g, views);
  Require(Read(ig1Bytes, RecordForm::IG1, ig1, nullptr, false).State == LoadResult::Status::Read,
          "IG1 output does not read", ig1Bytes);
  DecodeMoves(ig1);
  // IG1 keeps a standard set as its count (the order of the stones may change) and drops the
  // stones on other board sizes, whose count is 0.
  RecordEssence expected = original;
  if (g.HandicapCount == 0) expected.Stones.clear();
  Require(AsStoneSet(EssenceOf(ig1)) == AsStoneSet(expected), "IG1 round trip changed the record",
          ig1Bytes);
}

RecordEssence ReadBackEssence(const std::string& bytes, const char* what) {
  Record back;
  Require(Read(bytes, RecordForm::SGF, back, nullptr, false).State == LoadResult::Status::Read,
          what, bytes);
  DecodeMoves(back);
  return EssenceOf(back);
}

// The game tree the board window walks: its main line is the record read; a variation added at
// a node, the tree written into the file's and read again is the tree edited, its main line the
// same record as the tree's own.
void GameTreeChecks(const Record& read, const RecordTree& held, std::uint8_t cut) {
  std::optional<GameTree> tree = ReadGameTree(held.Tree, held.Game);
  Require(tree.has_value(), "the record's game has no tree");
  Require(EssenceOf(MainLineRecord(*tree)) == EssenceOf(read),
          "the tree's main line is not the record");
  const std::vector<NodeId> line = LineThrough(*tree, RootNode);
  const NodeId at = line[cut % line.size()];
  const Int16 size = TreeBoardSize(*tree) == 0 ? Int16{19} : TreeBoardSize(*tree);
  PlayMove(*tree, at, {Black, 1, 1}, size);
  PlayMove(*tree, at, {White, 1, 0}, size);
  const SgfTree written = WithGameTree(held.Tree, held.Game, *tree);
  const std::optional<GameTree> back = ReadGameTree(written, held.Game);
  Require(back.has_value(), "the edited tree is gone");
  SgfTree a;
  SgfTree b;
  AppendGameTree(a, *tree);
  AppendGameTree(b, *back);
  Require(a == b, "the edited tree does not read back the same");
  Record reread;
  ReadGameLine(written, held.Game, reread, {});
  DecodeMoves(reread);
  Require(EssenceOf(reread) == EssenceOf(MainLineRecord(*tree)),
          "the edited tree's main line reads otherwise");
}

// The tree of a record read to be shown. cut picks the move after which a change is played.
void TreeChecks(const Record& read, const RecordViews& views, std::uint8_t cut) {
  if (!views.Tree) return;
  const RecordTree& held = *views.Tree;
  GameTreeChecks(read, held, cut);
  SgfTree again;
  ParseSgfTree(SgfText(held.Tree, views.Charset), views.Charset, again);
  Require(again == held.Tree, "the tree written does not read back the same");
  std::optional<RecordTree> written;
  const std::string same = SgfSaveOutput(read, views, written);
  Require(ReadBackEssence(same, "unchanged save does not read") == EssenceOf(read),
          "unchanged save changed the record", same);
  // A change: the record cut after move k, what the old line set up after it dropped, then a
  // stone on the first point and a pass, each by the side after the one before.
  Record changed = read;
  changed.MoveCount = static_cast<Int16>(cut % (read.MoveCount + 1));
  const int kept = changed.MoveCount;
  std::erase_if(changed.Setup, [kept](const SetupStone& s) { return s.AfterMove > kept; });
  for (const auto& [x, y] : {std::pair<Int16, Int16>{1, 1}, {1, 0}}) {
    if (changed.MoveCount == MaxMoves) break;
    const Int16 before = changed.MoveCount == 0 ? ColorBeforeFirstMove(changed)
                                                : ColorOfMove(changed, changed.MoveCount);
    const auto k = static_cast<std::size_t>(++changed.MoveCount);
    changed.MoveX[k] = x;
    changed.MoveY[k] = y;
    changed.MoveColor[k] = static_cast<std::int8_t>(-before);
  }
  if (FirstChangedMove(held, changed) == 0) return;  // the same moves again
  const std::string saved = SgfSaveOutput(changed, views, written);
  Require(ReadBackEssence(saved, "changed save does not read") == EssenceOf(changed),
          "changed save lost the change", saved);
  Require(written && written->InStep && FirstChangedMove(*written, changed) == 0,
          "the tree written is not the record");
}

}  // namespace
}  // namespace velmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace velmora;
  if (size == 0) return 0;
  static constexpr RecordForm Forms[] = {RecordForm::SGF, RecordForm::IG1, RecordForm::UGF};
  const RecordForm form = Forms[data[0] % 3];
  const int recording = data[0] / 3 % 3;  // 0: views, 1: a search run, 2: no views
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  Record g;
  RecordViews views;
  const LoadResult result = Read(bytes, form, g, recording == 2 ? nullptr : &views, recording == 1,
                                 recording == 0 ? ReadMode::Board : ReadMode::Search);
  Require(result.State != LoadResult::Status::CannotOpen, "bytes cannot fail to open");
  Require(g.BoardSize >= MinBoardSize && g.BoardSize <= MaxBoardSize, "board size");
  Require(g.MoveCount >= 0 && g.MoveCount <= MaxMoves, "move count");
  if (result.State == LoadResult::Status::Failed) Require(g.MoveCount == 0, "failed with moves");

  DecodeMoves(g);
  Require(g.MoveCount >= 0 && g.MoveCount <= MaxMoves, "move count after DecodeMoves");
  if (recording != 0) {
    // What a read records never changes the record: read with the views, the same bytes give
    // the same record, which the replay and the round trip of that read then test.
    Record recorded;
    RecordViews all;
    const LoadResult withViews = Read(bytes, form, recorded, &all, false);
    DecodeMoves(recorded);
    Require(withViews.State == result.State && withViews.StreamRanOut == result.StreamRanOut &&
                EssenceOf(recorded) == EssenceOf(g) && recorded.HandicapCount == g.HandicapCount,
            "the views changed the record");
    return 0;
  }
  Replay(g);
  RoundTrip(g, views);
  TreeChecks(g, views, bytes.empty() ? 0 : static_cast<std::uint8_t>(bytes.back()));
  return 0;
}
