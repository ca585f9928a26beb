// WinRateGraph: the judgements of the line shown, one value per position (move 0 the start),
// drawn under the board as a line over the moves: Black's win rate (0..100 %, 50 % across the
// middle) or, without win rates, Black's score lead (0 across the middle). The moves that lost
// most are marked under the line, the move shown by an upright line. A press or a drag goes to
// the move under the pointer.
#pragma once

#include <QWidget>
#include <cstddef>
#include <vector>

#include "records/analysis_values.h"

namespace velmora {

class WinRateGraph final : public QWidget {
  Q_OBJECT
 public:
  explicit WinRateGraph(QWidget* parent = nullptr);

  // The values of the line (as many as its positions) and the moves marked.
  void SetLine(std::vector<NodeJudgement> line, std::vector<std::size_t> marked);
  void SetCurrent(int move);
  const std::vector<NodeJudgement>& Line() const { return line_; }
  const std::vector<std::size_t>& Marked() const { return marked_; }
  // The move whose column holds x, for a line of positions; -1 without a line.
  int MoveAt(int x) const;
  // The x of move k's column.
  int XOf(int move) const;

  QSize sizeHint() const override { return {400, 90}; }

 signals:
  void MoveChosen(int move);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::vector<NodeJudgement> line_;
  std::vector<std::size_t> marked_;
  int current_ = 0;
  int lastChosen_ = -1;
};

}  // namespace velmora
