/*
 * Cuts a line of moves into numbered figures and gathers the comments and heading printed with
 * them. SplitIntoFigures replays the record beside its loop, so that each new figure can copy the
 * board as it stands between two moves. CommentsOfLine builds the list it takes, indexed by move
 * number, and HeadingOfTree reads the root's game information.
 */
#include "records/figures.h"

#include <algorithm>
#include <memory>

#include "core/position.h"
#include "core/replay.h"
#include "records/game_info_fields.h"

namespace velmora {
namespace {

bool HasText(const std::vector<std::string>& comments, int k) {
  return k >= 0 && static_cast<std::size_t>(k) < comments.size() &&
         !comments[static_cast<std::size_t>(k)].empty();
}

// LastMove starts one below FirstMove, which marks a figure without moves: after move 50 they are
// 51 and 50.
Figure StartFigure(const Record& record, const Position& position) {
  Figure figure;
  figure.FirstMove = position.CurrentMove + 1;
  figure.LastMove = position.CurrentMove;
  for (int x = 1; x <= record.BoardSize; ++x)
    for (int y = 1; y <= record.BoardSize; ++y) {
      const Int16 colour = position.Board[x][y];
      figure.Start[x][y] = colour == Black || colour == White ? colour : Empty;
    }
  return figure;
}

}  // namespace

std::vector<Figure> SplitIntoFigures(const Record& record, const std::vector<std::string>& comments,
                                     const FigureOptions& options) {
  // A limit of zero or less would count as one move per figure.
  const int perFigure = std::max(1, options.MovesPerFigure);
  auto position = std::make_unique<Position>();
  ReplayTo(record, *position, 0);
  std::vector<Figure> figures;
  figures.push_back(StartFigure(record, *position));
  if (HasText(comments, 0)) figures.back().Comments.push_back({0, comments[0]});
  // The number each point shows in the figure being made; 0 where it shows none.
  BoardGrid numbers{};
  for (int k = 1; k <= record.MoveCount; ++k) {
    // Fetched anew for each move, since the push_back below may reallocate the vector and leave an
    // older reference dangling.
    Figure& figure = figures.back();
    const std::size_t i = static_cast<std::size_t>(k);
    const Int16 x = record.MoveX[i];
    const Int16 y = record.MoveY[i];
    const Int16 colour = ColorOfMove(record, k);
    // Must come first: the branches below index the grids with x and y.
    if (y == 0 || !OnBoard(record.BoardSize, x, y)) {
      figure.Notes.push_back({FigureNoteKind::Pass, k, colour, 0, 0, 0});
    } else if (numbers[x][y] != 0) {
      // Captures never clear numbers or Start. If move 3 is captured and moves 7 and 9 are played
      // on its point, the notes read 7 at 3 and 9 at 3.
      figure.Notes.push_back({FigureNoteKind::AtMove, k, colour, numbers[x][y], x, y});
    } else if (figure.Start[x][y] != Empty) {
      figure.Notes.push_back({FigureNoteKind::AtStone, k, colour, 0, x, y});
    } else {
      numbers[x][y] = static_cast<Int16>(k);
      figure.Stones.push_back({x, y, colour, k});
    }
    if (HasText(comments, k)) figure.Comments.push_back({k, comments[i]});
    figure.LastMove = k;
    StepForward(record, *position);
    // Passes and noted moves count too. With 50 per figure and FirstMove 51, move 100 fills the
    // figure: 100 - 51 + 1 = 50.
    const bool full = k - figure.FirstMove + 1 >= perFigure;
    const bool commented = options.NewFigureAtComment && HasText(comments, k);
    // The last move opens no new figure, so 100 moves give two figures and not an empty third.
    if ((full || commented) && k < record.MoveCount) {
      figures.push_back(StartFigure(record, *position));
      numbers = {};
    }
  }
  return figures;
}

std::vector<std::string> CommentsOfLine(const GameTree& tree, const std::vector<NodeId>& line,
                                        Int16 boardSize) {
  // Entry 0 is the start's. Each later node with a move appends one, so back() is the entry of the
  // latest move; a move in the root opens none.
  std::vector<std::string> comments(1);
  for (NodeId node : line) {
    if (node >= tree.Size()) break;
    if (node != RootNode && MoveOfNode(tree, node, boardSize)) comments.emplace_back();
    const std::string text = CommentOfNode(tree, node);
    if (text.empty()) continue;
    std::string& into = comments.back();
    if (!into.empty()) into += '\n';
    into += text;
  }
  return comments;
}

GameHeading HeadingOfTree(const GameTree& tree) {
  GameHeading heading;
  if (tree.Nodes.empty()) return heading;
  const GameInfoValues values = ReadGameInfo(tree[RootNode].Properties);
  const auto value = [&](std::string_view id) {
    const std::optional<std::string>& v = values[GameInfoFieldIndex(id)];
    return v ? *v : std::string();
  };
  heading.GameName = value("GN");
  heading.Event = value("EV");
  heading.Round = value("RO");
  heading.Date = value("DT");
  heading.Place = value("PC");
  heading.Black = value("PB");
  heading.BlackRank = value("BR");
  heading.White = value("PW");
  heading.WhiteRank = value("WR");
  heading.Komi = value("KM");
  heading.Handicap = value("HA");
  heading.Result = value("RE");
  return heading;
}

}  // namespace velmora
