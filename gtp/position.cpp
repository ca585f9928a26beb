/*
 * Builds an EnginePosition from record data, checks whether plays alone can reproduce it, and
 * gives those plays or the resulting board. The check has two stages: PlainProblem tests sizes,
 * counts, colours and points, and only then does WalkPlays act the game out on a PlayBoard, which
 * indexes its grid with those points unchecked. PositionProblem and PlaysOf share both stages, so
 * a position with a problem text gives no plays. BoardOf goes another way: it writes the position
 * back into a Record and steps the replay through it.
 */
#include "gtp/position.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

#include "core/notation.h"
#include "core/position.h"
#include "core/record.h"
#include "core/replay.h"
#include "core/rules.h"
#include "gtp/vertex.h"

namespace velmora::gtp {
namespace {

void AddHandicap(EnginePosition& p, std::string_view stones) {
  // The bound i + 1 drops an odd letter at the end of the list.
  for (std::size_t i = 0; i + 1 < stones.size(); i += 2) {
    // Lines count from 1, so the pair "dp" becomes column 4, row 16.
    const BoardPoint stone{LetterValue(stones[i]) - 64, LetterValue(stones[i + 1]) - 64};
    if (!OnBoard(p.BoardSize, stone.x, stone.y)) continue;
    // PlainProblem refuses a stone given twice, so a repeat in the record has to be dropped here.
    if (std::find(p.Handicap.begin(), p.Handicap.end(), stone) == p.Handicap.end())
      p.Handicap.push_back(stone);
  }
}

// A row of 0 or a point off the board is a pass.
BoardPoint MoveOf(int boardSize, Int16 x, Int16 y) {
  return y != 0 && OnBoard(boardSize, x, y) ? BoardPoint{x, y} : BoardPoint{1, 0};
}

}  // namespace

double KomiFromText(std::string_view km) {
  while (!km.empty() && (km.front() == ' ' || km.front() == '\t')) km.remove_prefix(1);
  while (!km.empty() && (km.back() == ' ' || km.back() == '\t')) km.remove_suffix(1);
  // std::from_chars accepts a minus sign but no plus.
  if (!km.empty() && km.front() == '+') km.remove_prefix(1);
  if (km.empty()) return DefaultKomi;
  double value = 0;
  const auto [end, ec] = std::from_chars(km.data(), km.data() + km.size(), value,
                                         std::chars_format::fixed);
  // The whole text must be used up: "6.5x" stops at the x and gives DefaultKomi, as does "1e2",
  // since the fixed format reads no exponent. The finite test is needed because from_chars also
  // reads "inf" and "nan".
  if (ec != std::errc() || end != km.data() + km.size() || !std::isfinite(value)) return DefaultKomi;
  // "650" becomes 6.5 and "-750" becomes -7.5, while "10000" becomes 100, fails the last test and
  // gives DefaultKomi.
  if (std::fabs(value) >= 100) value /= 100;
  if (value == 0) value = 0;  // "-0" is sent as 0
  return std::fabs(value) < 100 ? value : DefaultKomi;
}

EnginePosition PositionFromRecord(int boardSize, std::string_view handicapStones,
                                  std::string_view komiText, std::span<const Int16> moveX,
                                  std::span<const Int16> moveY, int currentMove) {
  EnginePosition p;
  p.BoardSize = boardSize;
  p.Komi = KomiFromText(komiText);
  AddHandicap(p, handicapStones);
  // The text decides, not p.Handicap: a list whose pairs are all off the board still makes White
  // begin. Colours stays empty here, so ColourOfMove alternates from this colour.
  p.FirstColour = handicapStones.empty() ? Black : White;
  // Entry 0 is unused, so an array of 5 entries holds 4 moves. The shorter array sets the limit,
  // and with empty arrays or a negative currentMove the loop does not run.
  const int last = std::min<int>({currentMove, static_cast<int>(moveX.size()) - 1,
                                  static_cast<int>(moveY.size()) - 1});
  for (int k = 1; k <= last; ++k)
    p.Moves.push_back(
        MoveOf(boardSize, moveX[static_cast<std::size_t>(k)], moveY[static_cast<std::size_t>(k)]));
  return p;
}

EnginePosition PositionFromRecord(const Record& record, std::string_view komiText,
                                  int currentMove) {
  EnginePosition p;
  const int n = record.BoardSize;
  p.BoardSize = n;
  p.Komi = KomiFromText(komiText);
  AddHandicap(p, record.HandicapStones);
  p.FirstColour = static_cast<Int16>(-ColorBeforeFirstMove(record));
  // The clamp also keeps a negative number from turning into a huge size in the reserve calls.
  const int last = std::clamp(currentMove, 0, static_cast<int>(record.MoveCount));
  p.Moves.reserve(static_cast<std::size_t>(last));
  p.Colours.reserve(static_cast<std::size_t>(last));
  for (int k = 1; k <= last; ++k) {
    const auto i = static_cast<std::size_t>(k);
    p.Moves.push_back(MoveOf(n, record.MoveX[i], record.MoveY[i]));
    p.Colours.push_back(ColorOfMove(record, k));
  }
  for (const SetupStone& s : record.Setup) {
    // Relies on the record's setup being in order of AfterMove. Stones set up right after the last
    // move shown are still taken.
    if (s.AfterMove > last) break;
    if (!OnBoard(n, s.X, s.Y)) continue;  // the replay passes it over
    p.Setup.push_back({s.AfterMove, static_cast<Int16>(s.Color), BoardPoint{s.X, s.Y}});
  }
  return p;
}

Int16 ColourOfMove(const EnginePosition& position, std::size_t index) {
  const std::vector<Int16>& given = position.Colours;
  if (index < given.size()) return given[index];
  // With Colours holding Black, Black, index 2 is the first one past the end: it starts from White
  // at distance 0, and index 3 at distance 1 is Black again.
  const Int16 from = given.empty() ? position.FirstColour : static_cast<Int16>(-given.back());
  return static_cast<Int16>((index - given.size()) % 2 == 0 ? from : -from);
}

Int16 SideToMove(const EnginePosition& position) {
  if (position.Moves.empty()) return position.FirstColour;
  return static_cast<Int16>(-ColourOfMove(position, position.Moves.size() - 1));
}

namespace {

bool IsColour(Int16 c) { return c == Black || c == White; }

// What can be checked without playing: sizes, counts, colours and points.
std::string PlainProblem(const EnginePosition& p) {
  const int n = p.BoardSize;
  if (n < MinBoardSize || n > MaxBoardSize) return "a board of " + std::to_string(n) + " lines";
  if (!std::isfinite(p.Komi) || std::fabs(p.Komi) >= 1000) return "a komi that is no number";
  if (!IsColour(p.FirstColour)) return "no colour for the first move";
  if (p.Moves.size() > static_cast<std::size_t>(MaxMoves))
    return "more than " + std::to_string(MaxMoves) + " moves";
  if (p.Setup.size() > static_cast<std::size_t>(MaxSetupStones))
    return "more than " + std::to_string(MaxSetupStones) + " stones set up";
  for (auto s = p.Handicap.begin(); s != p.Handicap.end(); ++s) {
    if (!OnBoard(n, s->x, s->y)) return "a handicap stone off the board";
    // Only the stones before s are searched, so the first of two equal stones passes and the
    // second is reported.
    if (std::find(p.Handicap.begin(), s, *s) != s) return "a handicap stone given twice";
  }
  for (std::size_t k = 0; k < p.Moves.size(); ++k) {
    const BoardPoint m = p.Moves[k];
    // A pass has the one form (1, 0), the one MoveOf writes; another point in row 0 is refused.
    if (!(m.x == 1 && m.y == 0) && !OnBoard(n, m.x, m.y)) return "a move off the board";
    if (!IsColour(ColourOfMove(p, k))) return "move " + std::to_string(k + 1) + " of no colour";
  }
  int after = 0;
  for (const SetupPoint& s : p.Setup) {
    // WalkPlays goes through the setup with a single cursor that would stick at an entry out of
    // order. Since after starts at 0, a negative AfterMove is refused here too.
    if (s.AfterMove < after) return "stones set up out of the order of the moves";
    after = s.AfterMove;
    if (after > static_cast<int>(p.Moves.size()))
      return "a stone set up after move " + std::to_string(after) + ", which the position lacks";
    if (!OnBoard(n, s.Point.x, s.Point.y)) return "a stone set up off the board";
    if (!IsColour(s.Colour) && s.Colour != Empty) return "a stone set up of no colour";
  }
  return {};
}

// The board of our replay rules as the plays build it: a move goes down whatever the point
// held and takes the chains of the other colour that it leaves without a liberty.
class PlayBoard {
 public:
  explicit PlayBoard(int size) {
    // Cells outside the board keep OffBoard, so the neighbours of an edge point need no test of
    // their own.
    for (auto& column : board_) column.fill(OffBoard);
    for (int x = 1; x <= size; ++x)
      for (int y = 1; y <= size; ++y) board_[x][y] = Empty;
  }
  Int16 At(BoardPoint p) const { return board_[p.x][p.y]; }
  void Put(BoardPoint p, Int16 colour) { board_[p.x][p.y] = colour; }
  void Play(Int16 colour, BoardPoint p) {
    if (p.y == 0) return;  // a pass
    // The stone must lie there before liberties are counted, since it may fill the last one. Its
    // own chain is not examined, so a play without liberties stays on the board.
    board_[p.x][p.y] = colour;
    for (const BoardPoint q : Neighbours(p))
      if (board_[q.x][q.y] == -colour && CountLiberties(board_, q.x, q.y) == 0) Remove(q);
  }
  // Why a play of colour at p does not leave the position as a setup of that stone would: it
  // would take stones, or have no liberty itself. Empty when it does.
  std::string SetupByPlay(Int16 colour, BoardPoint p) {
    // The point must be empty, which WalkPlays has checked. The stone stays even when a reason is
    // returned; the walk ends there, so no later step sees that board.
    board_[p.x][p.y] = colour;
    std::string why;
    for (const BoardPoint q : Neighbours(p))
      if (board_[q.x][q.y] == -colour && CountLiberties(board_, q.x, q.y) == 0)
        why = "a stone set up that would take stones as a play";
    // Counts for the whole chain the stone joins: one with no empty neighbour passes if a stone
    // connected to it has a liberty.
    if (why.empty() && CountLiberties(board_, p.x, p.y) == 0)
      why = "a stone set up without a liberty";
    return why;
  }

 private:
  static std::array<BoardPoint, 4> Neighbours(BoardPoint p) {
    return {BoardPoint{p.x - 1, p.y}, BoardPoint{p.x + 1, p.y}, BoardPoint{p.x, p.y - 1},
            BoardPoint{p.x, p.y + 1}};
  }
  void Remove(BoardPoint from) {
    const Int16 c = board_[from.x][from.y];
    std::vector<BoardPoint> stack{from};
    // Points are emptied as they are pushed, so none is pushed twice and the loop ends. This holds
    // only if from carries a stone, because emptied points would otherwise match c again.
    board_[from.x][from.y] = Empty;
    while (!stack.empty()) {
      const BoardPoint p = stack.back();
      stack.pop_back();
      for (const BoardPoint q : Neighbours(p))
        if (board_[q.x][q.y] == c) {
          board_[q.x][q.y] = Empty;
          stack.push_back(q);
        }
    }
  }
  BoardGrid board_{};
};

// "D4 at the start", "Q16 after move 12".
std::string SetupPointText(int size, const SetupPoint& s) {
  return VertexText(size, s.Point) +
         (s.AfterMove == 0 ? " at the start" : " after move " + std::to_string(s.AfterMove));
}

// The plays of a position without a plain problem; the problem of the first setup that plays
// cannot give, when there is one.
std::string WalkPlays(const EnginePosition& p, std::vector<EnginePlay>* plays) {
  PlayBoard board(p.BoardSize);
  for (const BoardPoint& s : p.Handicap) board.Put(s, Black);
  std::size_t next = 0;  // the next setup point
  // At the top of the loop k moves have been played, so setup with AfterMove k goes down before
  // move k + 1. The end test sits in the middle so that setup after the last move is still
  // handled: with 2 moves, the round with k = 2 does setup only.
  for (std::size_t k = 0;; ++k) {
    for (; next < p.Setup.size() && p.Setup[next].AfterMove == static_cast<int>(k); ++next) {
      const SetupPoint& s = p.Setup[next];
      const Int16 there = board.At(s.Point);
      if (there == s.Colour) continue;  // nothing changes
      if (s.Colour == Empty) return "a stone taken away (" + SetupPointText(p.BoardSize, s) + ")";
      if (there != Empty)
        return "a stone set up on a stone of the other colour (" + SetupPointText(p.BoardSize, s) +
               ")";
      if (std::string why = board.SetupByPlay(s.Colour, s.Point); !why.empty())
        return why + " (" + SetupPointText(p.BoardSize, s) + ")";
      if (plays) plays->push_back({s.Colour, s.Point, s.AfterMove, true});
    }
    if (k == p.Moves.size()) break;
    const Int16 colour = ColourOfMove(p, k);
    board.Play(colour, p.Moves[k]);
    if (plays) plays->push_back({colour, p.Moves[k], static_cast<int>(k + 1), false});
  }
  return {};
}

}  // namespace

std::vector<EnginePlay> PlaysOf(const EnginePosition& position) {
  std::vector<EnginePlay> plays;
  if (!PlainProblem(position).empty()) return plays;
  plays.reserve(position.Moves.size() + position.Setup.size());
  // The walk may have added plays before it met the problem, and a partial list would build a
  // different position. An empty list can also mean there is nothing to play; PositionProblem
  // tells the two apart.
  if (!WalkPlays(position, &plays).empty()) plays.clear();
  return plays;
}

std::string PositionProblem(const EnginePosition& p) {
  if (std::string problem = PlainProblem(p); !problem.empty()) return problem;
  return WalkPlays(p, nullptr);
}

BoardGrid BoardOf(const EnginePosition& p) {
  auto record = std::make_unique<Record>();
  auto position = std::make_unique<Position>();
  Record& r = *record;
  r.BoardSize = static_cast<Int16>(p.BoardSize);
  for (const BoardPoint& s : p.Handicap) {
    // The reverse of AddHandicap: column 4, row 16 is written as "dp".
    r.HandicapStones += static_cast<char>('a' + s.x - 1);
    r.HandicapStones += static_cast<char>('a' + s.y - 1);
  }
  r.FirstPlayer = p.FirstColour;
  r.MoveCount = static_cast<Int16>(p.Moves.size());
  for (std::size_t k = 0; k < p.Moves.size(); ++k) {
    // Moves counts from 0 and the record from 1, hence k + 1 in all three arrays.
    r.MoveX[k + 1] = static_cast<Int16>(p.Moves[k].x);
    r.MoveY[k + 1] = static_cast<Int16>(p.Moves[k].y);
    r.MoveColor[k + 1] = static_cast<std::int8_t>(ColourOfMove(p, k));
  }
  for (const SetupPoint& s : p.Setup)
    r.Setup.push_back({static_cast<Int16>(s.AfterMove), static_cast<std::int8_t>(s.Colour),
                       static_cast<std::int8_t>(s.Point.x), static_cast<std::int8_t>(s.Point.y)});
  // The order matters: the board is reset to its size, then given its start stones, and only then
  // stepped through the moves.
  ResetPosition(*position, r.BoardSize);
  SetStartPosition(r, *position);
  while (position->CurrentMove < r.MoveCount) StepForward(r, *position);
  return position->Board;
}

}  // namespace velmora::gtp
