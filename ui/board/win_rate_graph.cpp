/*
 * Keeps a line of judgements, paints it as a curve with one column per position, and turns presses
 * and drags into move numbers. SetLine and SetCurrent store their values and ask for a repaint.
 * XOf and MoveAt are the two directions of one mapping, so painting and pointer agree on the
 * columns. MoveChosen only reports a choice: the upright line moves when SetCurrent is called.
 */
#include "ui/board/win_rate_graph.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "records/judgement_line.h"

namespace velmora {
namespace {

constexpr int Margin = 4;

}  // namespace

WinRateGraph::WinRateGraph(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("grpWinRate"));
  setMinimumHeight(60);
  setMouseTracking(false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(90);
}

void WinRateGraph::SetLine(std::vector<NodeJudgement> line, std::vector<std::size_t> marked) {
  line_ = std::move(line);
  marked_ = std::move(marked);
  update();
}

void WinRateGraph::SetCurrent(int move) {
  if (current_ == move) return;
  current_ = move;
  update();
}

int WinRateGraph::XOf(int move) const {
  const int n = static_cast<int>(line_.size());
  const int w = width() - 2 * Margin;
  if (n <= 1) return Margin;
  return Margin + move * w / (n - 1);
}

// Inverts XOf to the nearest column: 50 positions on a width of 400 lie 8 pixels apart, so x = 207
// gives 203 * 49 / 392 = 25.4, move 25. The clamp covers the margins and a drag that leaves the
// widget.
int WinRateGraph::MoveAt(int x) const {
  const int n = static_cast<int>(line_.size());
  if (n == 0) return -1;
  if (n == 1) return 0;
  const double w = std::max(1, width() - 2 * Margin);
  const int k = static_cast<int>(std::lround((x - Margin) * (n - 1) / w));
  return std::clamp(k, 0, n - 1);
}

void WinRateGraph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(250, 250, 245));
  const int top = Margin;
  const int bottom = height() - Margin;
  const int middle = (top + bottom) / 2;
  p.setPen(QColor(200, 200, 200));
  p.drawLine(Margin, middle, width() - Margin, middle);
  if (line_.empty()) return;
  const JudgementScale scale = ScaleOfLine(line_);
  double range = 100;
  // The range is the lead that spans the full height, at least 10 (5 either way). A largest lead
  // of 12 makes it 24, and 0.5 + 12 / 24 = 1 puts that move on the top edge.
  if (scale == JudgementScale::ScoreLead) {
    range = 10;
    for (const NodeJudgement& j : line_)
      if (j.BlackScoreLead) range = std::max(range, 2 * std::abs(*j.BlackScoreLead));
  }
  const auto yOf = [&](double value) {
    const double share = scale == JudgementScale::WinPercent ? value / 100 : 0.5 + value / range;
    return bottom - std::clamp(share, 0.0, 1.0) * (bottom - top);
  };
  // The move shown.
  p.setPen(QColor(120, 160, 220));
  p.drawLine(XOf(current_), top, XOf(current_), bottom);
  // Black's share filled below the line, the line itself in black.
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  bool open = false;
  for (std::size_t k = 0; k < line_.size(); ++k) {
    const std::optional<double> v = ValueOn(line_[k], scale);
    if (!v) {
      // A position without a value breaks the curve; the next value starts a new piece with
      // moveTo.
      open = false;
      continue;
    }
    const QPointF point(XOf(static_cast<int>(k)), yOf(*v));
    if (open)
      path.lineTo(point);
    else
      path.moveTo(point);
    open = true;
  }
  p.setPen(QPen(Qt::black, 1.5));
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(220, 40, 40));
  for (const std::size_t k : marked_) {
    const int x = XOf(static_cast<int>(k));
    const QPointF mark[3] = {
        {x - 4.0, bottom + 0.0}, {x + 4.0, bottom + 0.0}, {x + 0.0, bottom - 7.0}};
    p.drawPolygon(mark, 3);
  }
}

void WinRateGraph::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  lastChosen_ = MoveAt(event->position().toPoint().x());
  if (lastChosen_ >= 0) emit MoveChosen(lastChosen_);
}

// A drag reports a move only when the pointer reaches another column than lastChosen_, which the
// press has set.
void WinRateGraph::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const int k = MoveAt(event->position().toPoint().x());
  if (k < 0 || k == lastChosen_) return;
  lastChosen_ = k;
  emit MoveChosen(k);
}

}  // namespace velmora
