// Keeping the engine in step with the record. The client mirrors what the engine holds; the plan
// from that mirror to the position wanted is computed here without any engine, so that the
// choice of commands can be tested on its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gtp/position.h"

namespace velmora::gtp {

struct PlayedMove {
  Int16 Colour = Black;
  BoardPoint Point{1, 0};  // a pass is (1, 0)
  friend bool operator==(const PlayedMove&, const PlayedMove&) = default;
};

// What the engine holds, as far as its answers tell.
struct EngineState {
  int BoardSize = 0;           // 0: unknown, nothing has been set up yet
  std::optional<double> Komi;  // unknown until a komi has been accepted since the last boardsize
  bool BoardKnown = false;     // Handicap and Moves are what the engine's board holds
  std::vector<BoardPoint> Handicap;
  std::vector<PlayedMove> Moves;  // the plays since the handicap: moves and stones set up
};

// The optional commands the engine knows.
struct EngineFeatures {
  bool Undo = false;
  bool FreeHandicap = false;     // set_free_handicap
  bool FinalStatusList = false;  // final_status_list
  // The commands that tell how a position stands (see gtp/analysis.h).
  bool KataAnalyze = false;
  bool LzAnalyze = false;
  bool EstimateScore = false;
  bool TopMoves = false;    // top_moves, which answers only after reg_genmove
  bool RegGenmove = false;  // reg_genmove: a move without playing it
};

struct SyncStep {
  enum class Kind { BoardSize, ClearBoard, Komi, FreeHandicap, HandicapStone, Play, Undo };
  Kind What = Kind::ClearBoard;
  int Size = 0;                     // BoardSize
  double Komi = 0;                  // Komi
  std::vector<BoardPoint> Stones;   // FreeHandicap: all stones; HandicapStone: one
  PlayedMove Move;                  // Play
  // Play: the move's number in the position, for messages; for a stone set up (SetUp), the
  // move after which it is set up.
  int MoveNumber = 0;
  bool SetUp = false;
};

// The GTP command of a step on a board of size lines ("play B D4", "set_free_handicap D4 Q16").
std::string CommandText(const SyncStep& step, int size);

// The commands that take the engine from state to position, fewest first; the moves below are
// the position's plays (PlaysOf: its moves and the stones it sets up, in order):
// - an unknown or different board size: boardsize, clear_board, komi, the handicap, all moves;
// - other handicap stones (or a board not known): clear_board, the komi if it differs, the
//   handicap, all moves;
// - otherwise the komi if it differs, then undo back to the longest common start of the moves
//   when the engine knows undo and that is cheaper than clearing and replaying it, else
//   clear_board and the replay; then play for the moves beyond the common start.
// Handicap stones go in one set_free_handicap when the engine knows it and there are two or
// more (engines refuse a single one), else as play B per stone.
std::vector<SyncStep> PlanSync(const EngineState& state, const EnginePosition& position,
                               const EngineFeatures& features);

// What an accepted step changed in the engine.
void ApplyStep(EngineState& state, const SyncStep& step);

}  // namespace velmora::gtp
