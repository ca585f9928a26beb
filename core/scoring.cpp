/*
 * Scores a position on a copy of its board. A count clears the region data, joins empty points
 * into labelled regions while noting which colours they touch, then gives a region that touches
 * one colour to that colour. Marking or reviving a chain edits the copy and the prisoner counts
 * but not the territory, which is stale until the count is run again. Totals, result lines and
 * komi margins are worked out from the stored counts. Komi is held in whole hundredths, so no
 * rounding enters a result.
 */
#include "core/scoring.h"

#include <cstdlib>

namespace velmora {

void PrepareScoreBoard(const Record& r, const Position& pos, Scoring& s) {
  // The whole work area, not only lines 1..N: nothing of a larger board scored before can match.
  s.ScoreRegions = {};
  if (s.DeadStonesMarked) return;  // the board with its dead chains removed, and the counts, stay
  const int n = r.BoardSize;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) s.ScoreBoard[x][y] = pos.Board[x][y];
  s.ScoreBlackPrisoners = pos.BlackPrisoners;
  s.ScoreWhitePrisoners = pos.WhitePrisoners;
}

void MergeRegion(Scoring& s, int n, int x, int y, int dx, int dy, Int16 label) {
  // Copied, not referenced: the neighbour is itself relabelled in the loop, which would change the
  // value being searched for. It must not be 0, or every unlabelled point would be drawn in;
  // LabelEmptyRegions checks that.
  const Int16 merged = s.ScoreRegions[x + dx][y + dy].RegionLabel;
  ScoreRegion& here = s.ScoreRegions[x][y];
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      ScoreRegion& p = s.ScoreRegions[i][j];
      if (p.RegionLabel != merged) continue;
      p.RegionLabel = label;
      if (p.TouchesBlack == 1) here.TouchesBlack = 1;
      if (p.TouchesWhite == 1) here.TouchesWhite = 1;
    }
  }
}

void SpreadRegionFlags(Scoring& s, int n, int x, int y, Int16 label) {
  const ScoreRegion here = s.ScoreRegions[x][y];
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      ScoreRegion& p = s.ScoreRegions[i][j];
      if (p.RegionLabel != label) continue;
      if (here.TouchesBlack == 1) p.TouchesBlack = 1;
      if (here.TouchesWhite == 1) p.TouchesWhite = 1;
    }
  }
}

// Every pair of neighbouring empty points is seen when the later of the two is visited, so the
// labels end up as the 4-connected empty regions, each point carrying its region's flags.
void LabelEmptyRegions(const Record& r, Scoring& s) {
  const int n = r.BoardSize;
  Int16 counter = 0;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      // The counter numbers the points in scan order, so a label is never 0 nor one given to an
      // earlier point: with 9 lines, (2, 1) gets 10.
      ++counter;  // at stones too
      if (s.ScoreBoard[x][y] != Empty) continue;
      ScoreRegion& here = s.ScoreRegions[x][y];
      for (const Direction& d : Neighbours) {
        const int nx = x + d.dx;
        const int ny = y + d.dy;
        if (OnBoard(n, nx, ny)) {
          const Int16 c = s.ScoreBoard[nx][ny];
          if (c == Black) {
            here.TouchesBlack = 1;
          } else if (c == White) {
            here.TouchesWhite = 1;
          } else if (s.ScoreRegions[nx][ny].RegionLabel != 0) {
            // A neighbour not yet visited has label 0 and is skipped; it does the joining on its
            // own turn. With (1, 1) and (1, 2) both empty, the first takes label 1, and the visit
            // to the second turns both to 2.
            MergeRegion(s, n, x, y, d.dx, d.dy, counter);
          }
        }
        here.RegionLabel = counter;
      }
      // Flags gathered here must reach the points visited earlier: where this point joins a region
      // touching Black to one touching White, both halves now carry both flags and belong to
      // nobody.
      SpreadRegionFlags(s, n, x, y, counter);
    }
  }
}

// Stones carry no flags, since labelling skips them, so a stone's point has no owner either.
Int16 TerritoryOwner(const Scoring& s, int x, int y) {
  const ScoreRegion& r = s.ScoreRegions[x][y];
  if (r.TouchesBlack == 1 && r.TouchesWhite == 0) return Black;
  if (r.TouchesBlack == 0 && r.TouchesWhite == 1) return White;
  return Empty;  // both colours, or no stone at all
}

void CountTerritory(const Record& r, const Position& pos, Scoring& s, ScoreMarkPainter& painter) {
  s.BlackTerritory = 0;
  s.WhiteTerritory = 0;
  const int n = r.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const Int16 owner = TerritoryOwner(s, x, y);
      if (owner == Empty) continue;
      ++(owner == Black ? s.BlackTerritory : s.WhiteTerritory);
      painter.DrawScoreMark(r, pos, static_cast<Int16>(x), static_cast<Int16>(y),
                            ScoreMarkTerritory, owner);
    }
  }
}

void RunScoring(const Record& r, const Position& pos, Scoring& s, ScoreMarkPainter& painter) {
  PrepareScoreBoard(r, pos, s);
  LabelEmptyRegions(r, s);
  CountTerritory(r, pos, s, painter);
}

void DrawTerritoryMarks(const Record& r, const Position& pos, const Scoring& s,
                        ScoreMarkPainter& painter) {
  const int n = r.BoardSize;
  for (int x = 1; x <= n; ++x) {
    for (int y = 1; y <= n; ++y) {
      const Int16 owner = TerritoryOwner(s, x, y);
      if (owner != Empty)
        painter.DrawScoreMark(r, pos, static_cast<Int16>(x), static_cast<Int16>(y),
                              ScoreMarkTerritory, owner);
    }
  }
}

bool MarkDeadChain(const Record& r, const Position& pos, Scoring& s, int x, int y,
                   ScoreMarkPainter& painter) {
  const int n = r.BoardSize;
  if (!OnBoard(n, x, y) || s.ScoreBoard[x][y] == Empty) return false;
  // A chain is the set of stones sharing a label. Label 0 is no chain: it means the game's board
  // no longer holds the stone scored here (a step was taken during scoring).
  const Int16 label = pos.BoardMoveNo[x][y];
  if (label == 0) return false;
  // Keeps the next PrepareScoreBoard from copying the game's board over the marks.
  s.DeadStonesMarked = true;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      // Labels, not adjacency, decide what goes: neighbouring handicap stones have separate labels
      // until a move joins them, and are marked one at a time. Points already empty in ScoreBoard
      // are passed over so that no stone is counted twice as a prisoner.
      if (pos.BoardMoveNo[i][j] != label || s.ScoreBoard[i][j] == Empty) continue;
      s.ScoreBoard[i][j] = Empty;
      painter.DrawScoreMark(r, pos, static_cast<Int16>(i), static_cast<Int16>(j), ScoreMarkErase,
                            0);
      // The colour is read from the game's board because ScoreBoard was emptied just above. A dead
      // White stone is Black's prisoner.
      if (pos.Board[i][j] == White) ++s.ScoreBlackPrisoners;
      if (pos.Board[i][j] == Black) ++s.ScoreWhitePrisoners;
    }
  }
  return true;
}

bool ReviveDeadChain(const Record& r, const Position& pos, Scoring& s, int x, int y) {
  const int n = r.BoardSize;
  if (!OnBoard(n, x, y) || pos.Board[x][y] == Empty || s.ScoreBoard[x][y] != Empty) return false;
  const Int16 label = pos.BoardMoveNo[x][y];
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      if (pos.BoardMoveNo[i][j] != label || s.ScoreBoard[i][j] != Empty) continue;
      // The colour comes back from the game's board, which marking never touched. DeadStonesMarked
      // stays set, so other dead chains survive the next count.
      s.ScoreBoard[i][j] = pos.Board[i][j];
      if (pos.Board[i][j] == White) --s.ScoreBlackPrisoners;
      if (pos.Board[i][j] == Black) --s.ScoreWhitePrisoners;
    }
  }
  return true;
}

ScoreTotals TotalsOf(const Scoring& s) {
  // A dead stone can be worth two points: one as a prisoner and one for the point it leaves, if
  // that becomes territory.
  return {s.BlackTerritory + s.ScoreBlackPrisoners, s.WhiteTerritory + s.ScoreWhitePrisoners};
}

ScoreTotals AreaTotalsOf(const Scoring& s, int boardSize) {
  ScoreTotals t;
  for (int x = 1; x <= boardSize; ++x) {
    for (int y = 1; y <= boardSize; ++y) {
      const Int16 stone = s.ScoreBoard[x][y];
      const Int16 owner = stone != Empty ? stone : TerritoryOwner(s, x, y);
      if (owner == Black) ++t.Black;
      if (owner == White) ++t.White;
    }
  }
  return t;
}

std::string ScoreResultLine(const Scoring& s) {
  const ScoreTotals t = TotalsOf(s);
  if (t.Black == t.White) return "盤面持碁";
  if (t.White > t.Black) return "盤面白 " + std::to_string(t.White - t.Black) + " 目勝ち";
  return "盤面黒 " + std::to_string(t.Black - t.White) + " 目勝ち";
}

std::vector<std::string> ScoreResultLines(const Scoring& s) {
  const ScoreTotals t = TotalsOf(s);
  return {"黒地 " + std::to_string(s.BlackTerritory),
          "黒ﾊﾏ " + std::to_string(s.ScoreBlackPrisoners),
          "黒   " + std::to_string(t.Black),
          "白地 " + std::to_string(s.WhiteTerritory),
          "白ﾊﾏ " + std::to_string(s.ScoreWhitePrisoners),
          "白   " + std::to_string(t.White),
          ScoreResultLine(s)};
}

std::string PointsText(int hundredths) {
  const int whole = std::abs(hundredths) / 100;
  const int part = std::abs(hundredths) % 100;
  // The sign is taken from the input because the whole part can be 0: -50 gives "-0.5". A part of
  // 5 is written "05", so 605 gives "6.05".
  std::string text = (hundredths < 0 ? "-" : "") + std::to_string(whole);
  if (part != 0) {
    text += '.';
    text += static_cast<char>('0' + part / 10);
    if (part % 10 != 0) text += static_cast<char>('0' + part % 10);
  }
  return text;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<Komi> ParseKomi(std::string_view text, int boardSize) {
  std::size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
  int whole = 0;
  int digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) whole = whole * 10 + (text[i] - '0');
  if (digits == 0 || digits > 4) return std::nullopt;
  int part = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    int decimals = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++decimals) {
      // Two decimals are kept: "6.5" gives part 5, made 50 below, thus 650. "7.500000" passes as
      // 750, since its further digits are zeros; "6.255" is refused.
      if (decimals < 2) {
        part = part * 10 + (text[i] - '0');
      } else if (text[i] != '0') {
        return std::nullopt;
      }
    }
    if (decimals == 0) return std::nullopt;
    if (decimals == 1) part *= 10;
  }
  // Anything left over, such as a trailing space or unit, refuses the whole text.
  if (i != text.size()) return std::nullopt;
  const int hundredths = whole * 100 + part;
  // The size is tested without its sign: on 19 lines the limit is 36100, so "361" passes and
  // "750", or 75000, does not.
  if (hundredths > 100 * boardSize * boardSize) return std::nullopt;
  return Komi{negative ? -hundredths : hundredths};
}

int WhiteLeadWithKomi(const Scoring& s, Komi komi) { return WhiteLeadWithKomi(TotalsOf(s), komi); }

int WhiteLeadWithKomi(ScoreTotals totals, Komi komi) {
  // White 60 and Black 63 with komi 6.5 give -300 + 650 = 350, White by 3.5.
  return (totals.White - totals.Black) * 100 + komi.Hundredths;
}

std::string KomiResultLine(const Scoring& s, Komi komi) {
  const int margin = WhiteLeadWithKomi(s, komi);
  const std::string komiText = "（コミ" + PointsText(komi.Hundredths) + "）";
  if (margin == 0) return "持碁" + komiText;
  if (margin > 0) return "白 " + PointsText(margin) + " 目勝ち" + komiText;
  return "黒 " + PointsText(-margin) + " 目勝ち" + komiText;
}

}  // namespace velmora
