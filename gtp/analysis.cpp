/*
 * Turns the text a Go engine answers into numbers and board points, and picks which analysis
 * command to use from the engine's features. Each parser cuts its text into words first, then
 * reads them through the same strict helpers, so a malformed number or move gives no value instead
 * of a partial one. Win rates and score leads come out from Black's side whoever is to move, while
 * the prior and the lower bound stay as the engine gave them for the mover. The parsers share no
 * state and can be called in any order.
 */
#include "gtp/analysis.h"

#include <charconv>
#include <cmath>

#include "gtp/vertex.h"

namespace velmora::gtp {
namespace {

// The words are views into text, so they are valid only as long as its characters are.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\r') ++j;
    if (j > i) words.push_back(text.substr(i, j - i));
    i = j;
  }
  return words;
}

// The whole word must be one finite number: "3.5x", "nan" and "inf" give nothing. The leading plus
// is dropped because from_chars does not accept one.
std::optional<double> Number(std::string_view word) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return {};
  return value;
}

// A pass becomes (1, 0), the form that moves have in the records, so row 0 tells it from a point.
std::optional<BoardPoint> MoveOf(std::string_view word, int size) {
  const ParsedVertex v = ParseVertex(word, size);
  if (v.What == ParsedVertex::Kind::Point) return v.Point;
  if (v.What == ParsedVertex::Kind::Pass) return BoardPoint{1, 0};
  return {};
}

double Clamped(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

}  // namespace

AnalysisMode BestAnalysisMode(const EngineFeatures& features) {
  if (features.KataAnalyze) return AnalysisMode::KataAnalyze;
  if (features.LzAnalyze) return AnalysisMode::LzAnalyze;
  if (features.EstimateScore) return AnalysisMode::Estimate;
  return AnalysisMode::None;
}

std::string_view AnalysisModeName(AnalysisMode mode) {
  switch (mode) {
    case AnalysisMode::KataAnalyze:
      return "kata-analyze";
    case AnalysisMode::LzAnalyze:
      return "lz-analyze";
    case AnalysisMode::Estimate:
      return "estimate_score";
    case AnalysisMode::None:
      break;
  }
  return "none";
}

// Summed in a wider type and capped, so that many candidates with large counts still fit the int
// returned.
int AnalysisReport::TotalVisits() const {
  long total = 0;
  for (const AnalysisCandidate& c : Candidates) total += c.Visits;
  return total > 2000000000 ? 2000000000 : static_cast<int>(total);
}

// Falls back to the first candidate listed when none has order 0. The pointer is into Candidates
// and is null when that is empty.
const AnalysisCandidate* AnalysisReport::Best() const {
  for (const AnalysisCandidate& c : Candidates)
    if (c.Order == 0) return &c;
  return Candidates.empty() ? nullptr : &Candidates.front();
}

ParsedReport ParseAnalysisLine(std::string_view line, int size, Int16 mover, bool lz) {
  ParsedReport out;
  const std::vector<std::string_view> words = Words(line);
  if (words.empty() || words.front() != "info") return out;
  out.IsInfo = true;
  // lz rates run from 0 to 10000: 4750 becomes 0.475, which with White to move is stored as 0.525
  // for Black.
  const double rateScale = lz ? 10000.0 : 1.0;
  // One bad group discards the candidates already read too. IsInfo stays true, which tells a
  // broken report from a line that is no report.
  const auto fail = [&](std::string why) {
    out.Problem = std::move(why);
    out.Report.Candidates.clear();
    return out;
  };
  std::size_t i = 0;
  while (i < words.size()) {
    if (words[i] != "info") return fail("a group does not start with 'info'");
    ++i;
    AnalysisCandidate c;
    bool haveMove = false, haveWinRate = false, haveLead = false;
    std::optional<double> scoreMean;
    while (i < words.size() && words[i] != "info") {
      const std::string_view key = words[i++];
      // The variation has no length given: it ends at the first word that is no move, which is
      // left in place to be read as the next key.
      if (key == "pv") {
        while (i < words.size()) {
          const std::optional<BoardPoint> p = MoveOf(words[i], size);
          if (!p) break;
          c.Variation.push_back(*p);
          ++i;
        }
        continue;
      }
      if (key == "ownership" || key == "movesOwnership" || key == "ownershipStdev") {
        while (i < words.size() && words[i] != "info") ++i;
        break;
      }
      if (i >= words.size()) return fail("the key '" + std::string(key) + "' has no value");
      const std::string_view value = words[i++];
      if (key == "move") {
        const std::optional<BoardPoint> p = MoveOf(value, size);
        if (!p) return fail("'" + std::string(value) + "' is no move of the board");
        c.Move = *p;
        haveMove = true;
        continue;
      }
      // The first count was already taken as the value; the loop takes the others, up to the next
      // key.
      if (key == "pvVisits" || key == "pvEdgeVisits") {  // one count per move of the pv
        while (i < words.size() && Number(words[i])) ++i;
        continue;
      }
      const bool known = key == "visits" || key == "winrate" || key == "prior" || key == "lcb" ||
                         key == "order" || key == "scoreLead" || key == "scoreMean";
      if (!known) continue;  // utility, scoreStdev, edgeVisits, isSymmetryOf...
      const std::optional<double> v = Number(value);
      if (!v) return fail("the " + std::string(key) + " '" + std::string(value) + "' is no number");
      if (key == "visits") {
        // Checked before the cast, since converting a double that int cannot hold is undefined.
        if (*v < 0 || *v > 2e9) return fail("a visit count out of range");
        c.Visits = static_cast<int>(*v);
      } else if (key == "winrate") {
        if (*v < 0 || *v > rateScale) return fail("a win rate out of range");
        const double mine = *v / rateScale;
        c.BlackWinRate = mover == Black ? mine : 1 - mine;
        haveWinRate = true;
      } else if (key == "prior") {
        c.Prior = Clamped(*v / rateScale);
      } else if (key == "lcb") {
        c.MoverLcb = Clamped(*v / rateScale);  // an engine's may fall below 0 on few visits
      } else if (key == "order") {
        c.Order = *v < 0 ? 0 : *v > 1000 ? 1000 : static_cast<int>(*v);
      } else if (key == "scoreLead") {
        c.BlackScoreLead = mover == Black ? *v : -*v;
        haveLead = true;
      } else if (key == "scoreMean") {
        // Held back until the group ends, because a scoreLead may still follow and takes
        // precedence.
        scoreMean = mover == Black ? *v : -*v;
      }
    }
    if (!haveMove) return fail("a group names no move");
    if (!haveWinRate) return fail("a group gives no win rate");
    if (!haveLead && scoreMean) c.BlackScoreLead = scoreMean;
    out.Report.Candidates.push_back(std::move(c));
  }
  return out;
}

// "B+3.5" gives 3.5 and "W+3.5" gives -3.5; words after the first are ignored.
std::optional<double> ParseScoreEstimate(std::string_view answer) {
  const std::vector<std::string_view> words = Words(answer);
  if (words.empty()) return {};
  std::string_view w = words.front();
  if (w == "0") return 0.0;
  if (w.size() < 3 || w[1] != '+') return {};
  const char side = w[0] == 'b' ? 'B' : w[0] == 'w' ? 'W' : w[0];
  if (side != 'B' && side != 'W') return {};
  const std::optional<double> v = Number(w.substr(2));
  if (!v || *v < 0) return {};
  return side == 'B' ? *v : -*v;
}

// Expects move and value in pairs. A pass or one bad pair refuses the whole answer, while an empty
// answer gives an empty list.
std::optional<std::vector<ValuedMove>> ParseTopMoves(std::string_view answer, int size) {
  const std::vector<std::string_view> words = Words(answer);
  if (words.size() % 2 != 0) return {};
  std::vector<ValuedMove> out;
  for (std::size_t i = 0; i < words.size(); i += 2) {
    const ParsedVertex v = ParseVertex(words[i], size);
    const std::optional<double> value = Number(words[i + 1]);
    if (v.What != ParsedVertex::Kind::Point || !value) return {};
    out.push_back({v.Point, *value});
  }
  return out;
}

}  // namespace velmora::gtp
