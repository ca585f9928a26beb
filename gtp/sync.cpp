/*
 * Works out the commands that bring an engine's board to a wanted position. PlanSync compares the
 * mirrored state with the position and lists steps, CommandText words a step for the engine, and
 * ApplyStep carries its effect into the mirror. Planning leaves the mirror untouched, so accepted
 * steps must be applied in order or the next plan starts from a wrong board.
 */
#include "gtp/sync.h"

#include <charconv>

#include "gtp/vertex.h"

namespace velmora::gtp {
namespace {

// Without a precision, to_chars gives the shortest text that reads back as the same double, and it
// ignores the locale: 6.5 is "6.5", never "6,5". It adds no terminating null, hence the end
// pointer.
std::string KomiText(double komi) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, komi);
  return std::string(buffer, result.ptr);
}

SyncStep Step(SyncStep::Kind kind) {
  SyncStep step;
  step.What = kind;
  return step;
}

bool UsesFreeHandicap(const EnginePosition& p, const EngineFeatures& f) {
  return f.FreeHandicap && p.Handicap.size() >= 2;
}

// Has to agree with the number of steps AddHandicap adds, since PlanSync weighs a replay with it:
// three stones cost 1 or 3.
std::size_t HandicapCommandCount(const EnginePosition& p, const EngineFeatures& f) {
  return UsesFreeHandicap(p, f) ? 1 : p.Handicap.size();
}

void AddHandicap(std::vector<SyncStep>& steps, const EnginePosition& p, const EngineFeatures& f) {
  if (p.Handicap.empty()) return;
  if (UsesFreeHandicap(p, f)) {
    steps.push_back(Step(SyncStep::Kind::FreeHandicap));
    steps.back().Stones = p.Handicap;
    return;
  }
  for (const BoardPoint& stone : p.Handicap) {
    steps.push_back(Step(SyncStep::Kind::HandicapStone));
    steps.back().Stones = {stone};
  }
}

void AddKomi(std::vector<SyncStep>& steps, const EnginePosition& p) {
  steps.push_back(Step(SyncStep::Kind::Komi));
  steps.back().Komi = p.Komi;
}

void AddPlays(std::vector<SyncStep>& steps, const std::vector<EnginePlay>& plays,
              std::size_t from) {
  for (std::size_t k = from; k < plays.size(); ++k) {
    SyncStep step = Step(SyncStep::Kind::Play);
    step.Move = {plays[k].Colour, plays[k].Point};
    step.MoveNumber = plays[k].MoveNumber;
    step.SetUp = plays[k].SetUp;
    steps.push_back(step);
  }
}

// Number of leading plays that the engine holds as the position has them.
std::size_t CommonStart(const EngineState& s, const std::vector<EnginePlay>& plays) {
  // Only colour and point are compared, not move numbers or the set-up flag. Plays A B C against A
  // B D give 2.
  std::size_t k = 0;
  while (k < s.Moves.size() && k < plays.size() &&
         s.Moves[k] == PlayedMove{plays[k].Colour, plays[k].Point})
    ++k;
  return k;
}

}  // namespace

std::string CommandText(const SyncStep& step, int size) {
  switch (step.What) {
    case SyncStep::Kind::BoardSize: return "boardsize " + std::to_string(step.Size);
    case SyncStep::Kind::ClearBoard: return "clear_board";
    case SyncStep::Kind::Komi: return "komi " + KomiText(step.Komi);
    case SyncStep::Kind::FreeHandicap: {
      std::string text = "set_free_handicap";
      for (const BoardPoint& stone : step.Stones) text += " " + VertexText(size, stone);
      return text;
    }
    case SyncStep::Kind::HandicapStone: return "play B " + VertexText(size, step.Stones.front());
    case SyncStep::Kind::Play:
      return "play " + std::string(ColourText(step.Move.Colour)) + " " + VertexText(size, step.Move.Point);
    case SyncStep::Kind::Undo: return "undo";
  }
  return {};
}

std::vector<SyncStep> PlanSync(const EngineState& s, const EnginePosition& p,
                               const EngineFeatures& f) {
  std::vector<SyncStep> steps;
  const std::vector<EnginePlay> plays = PlaysOf(p);
  if (s.BoardSize != p.BoardSize) {
    // Engines may reset the komi with the size, so it is always sent again.
    steps.push_back(Step(SyncStep::Kind::BoardSize));
    steps.back().Size = p.BoardSize;
    steps.push_back(Step(SyncStep::Kind::ClearBoard));
    AddKomi(steps, p);
    AddHandicap(steps, p, f);
    AddPlays(steps, plays, 0);
    return steps;
  }
  const bool komiDiffers = !s.Komi || *s.Komi != p.Komi;
  // The stones are compared in order, so the same handicap listed differently takes the clearing
  // route below.
  if (s.BoardKnown && s.Handicap == p.Handicap) {
    const std::size_t keep = CommonStart(s, plays);
    const std::size_t back = s.Moves.size() - keep;
    // One clear_board, the handicap and the shared plays; later plays cost the same either way and
    // are left out. Without handicap, 100 plays held and 98 shared make 2 undos against 99
    // commands, so undo wins; 6 held and 1 shared make 5 against 2, so the board is replayed. A
    // tie also replays.
    const std::size_t replayCost = 1 + HandicapCommandCount(p, f) + keep;
    if (back == 0 || (f.Undo && back < replayCost)) {
      if (komiDiffers) AddKomi(steps, p);
      for (std::size_t i = 0; i < back; ++i) steps.push_back(Step(SyncStep::Kind::Undo));
      AddPlays(steps, plays, keep);
      return steps;
    }
  }
  // A board known to be empty takes a new handicap without being cleared first.
  const bool boardEmpty = s.BoardKnown && s.Handicap.empty() && s.Moves.empty();
  if (!boardEmpty) steps.push_back(Step(SyncStep::Kind::ClearBoard));
  if (komiDiffers) AddKomi(steps, p);
  AddHandicap(steps, p, f);
  AddPlays(steps, plays, 0);
  return steps;
}

void ApplyStep(EngineState& s, const SyncStep& step) {
  switch (step.What) {
    case SyncStep::Kind::BoardSize:
      // Drops the komi and the board knowledge as well, so the board counts as unknown until a
      // ClearBoard step is applied.
      s = EngineState{};
      s.BoardSize = step.Size;
      break;
    case SyncStep::Kind::ClearBoard:
      s.BoardKnown = true;
      s.Handicap.clear();
      s.Moves.clear();
      break;
    case SyncStep::Kind::Komi: s.Komi = step.Komi; break;
    case SyncStep::Kind::FreeHandicap: s.Handicap = step.Stones; break;
    // Appending keeps the order in which the stones were sent, which the handicap comparison in
    // PlanSync relies on.
    case SyncStep::Kind::HandicapStone: s.Handicap.push_back(step.Stones.front()); break;
    case SyncStep::Kind::Play: s.Moves.push_back(step.Move); break;
    case SyncStep::Kind::Undo:
      // Calling pop_back on an empty vector is undefined, so an undo with no plays recorded
      // changes nothing.
      if (!s.Moves.empty()) s.Moves.pop_back();
      break;
  }
}

}  // namespace velmora::gtp
