/*
 * Draws a game tree as a grid of cells in a scrolled viewport and finds the node under the mouse.
 * Refresh turns the tree into a layout of columns and rows, which painting, hit testing and
 * scrolling all read; pixels come from multiplying by cell_ and taking off the scroll values.
 * SetCurrent only marks the line and scrolls, so after a change of the tree Refresh has to come
 * first. A click just emits NodeChosen: the ring moves when SetCurrent is called.
 */
#include "ui/board/game_tree_panel.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "core/notation.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// a / b rounded down, for cells above or left of the view.
int FloorDivide(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

const QColor FaintLine(170, 170, 170);
const QColor StrongLine(40, 40, 40);
const QColor CommentMark(30, 110, 230);
const QColor LosingMark(220, 40, 40);  // a move that lost most by the engine's judgement
const QColor MarkupMark(235, 135, 20);
const QColor CurrentRing(215, 40, 40);

}  // namespace

GameTreePanel::GameTreePanel(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName(QStringLiteral("gameTreePanel"));
  viewport()->setObjectName(QStringLiteral("gameTreeCanvas"));
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(false);
  // With this attribute Qt does not clear the viewport before a paint, so paintEvent must fill the
  // whole exposed part itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  UpdateMetrics();
}

void GameTreePanel::SetTree(const GameTree* tree, Int16 boardSize) {
  tree_ = tree;
  boardSize_ = boardSize;
  // Node ids belong to one tree: the old current node and line are cleared before Refresh, whose
  // MarkLine would otherwise mark them in the new one.
  current_ = NoNodeId;
  line_.clear();
  horizontalScrollBar()->setValue(0);
  verticalScrollBar()->setValue(0);
  Refresh();
}

// The order matters: MarkLine and the scroll ranges work from the new layout. line_ and current_
// are kept, so their ids must still mean the same nodes.
void GameTreePanel::Refresh() {
  layout_ = tree_ != nullptr ? LayOutGameTree(*tree_) : GameTreeLayout{};
  MarkLine();
  UpdateScrollBars();
  viewport()->update();
}

void GameTreePanel::SetCurrent(NodeId node, const std::vector<NodeId>& line) {
  current_ = node;
  line_ = line;
  MarkLine();
  ScrollTo(node);
  viewport()->update();
}

// onLine_ is sized to the layout's cells, so that paintEvent can index it by node id.
// lineVariations_ takes the nodes in another row than their parent, which need a strong vertical
// stroke besides the one into their cell.
void GameTreePanel::MarkLine() {
  onLine_.assign(layout_.Cells.size(), 0);
  lineVariations_.clear();
  if (tree_ == nullptr) return;
  for (const NodeId node : line_) {
    if (node >= layout_.Cells.size() || layout_.Cells[node].Row < 0) continue;
    onLine_[node] = 1;
    const NodeId parent = tree_->Nodes[node].Parent;
    if (parent != NoNodeId && layout_.Cells[parent].Row != layout_.Cells[node].Row)
      lineVariations_.push_back(node);
  }
}

QPoint GameTreePanel::CellOf(NodeId node) const {
  if (node >= layout_.Cells.size() || layout_.Cells[node].Row < 0) return {-1, -1};
  return {layout_.Cells[node].Column, layout_.Cells[node].Row};
}

QRect GameTreePanel::CellRect(NodeId node) const {
  const QPoint cell = CellOf(node);
  if (cell.y() < 0) return {};
  return {CellCorner(cell.x(), cell.y()), QSize(cell_, cell_)};
}

// With cells of 22 pixels, a header of 14 and no scrolling, cell (3, 2) starts at (66, 58).
QPoint GameTreePanel::CellCorner(int column, int row) const {
  return {column * cell_ - horizontalScrollBar()->value(),
          header_ + row * cell_ - verticalScrollBar()->value()};
}

NodeId GameTreePanel::NodeAt(QPoint point) const {
  // Rows scrolled up run on beneath the header strip, and a click there must not reach them.
  if (point.y() < header_) return NoNodeId;
  // The inverse of CellCorner: at the sizes given there, (70, 60) falls in column 3, row 2. Plain
  // division would take -1, just left of the grid, for column 0; FloorDivide gives -1.
  const int column = FloorDivide(point.x() + horizontalScrollBar()->value(), cell_);
  const int row = FloorDivide(point.y() - header_ + verticalScrollBar()->value(), cell_);
  return NodeAtCell(layout_, column, row);
}

void GameTreePanel::UpdateMetrics() {
  const QFontMetrics metrics(font());
  cell_ = std::clamp(static_cast<int>(std::lround(metrics.height() * 1.35)), 20, 48);
  headerFont_ = font();
  // A font sized in pixels reports a point size of -1; the lower bound of 6 keeps the size valid
  // then.
  headerFont_.setPointSizeF(std::max(6.0, font().pointSizeF() * 0.8));
  header_ = QFontMetrics(headerFont_).height() + 2;
  horizontalScrollBar()->setSingleStep(cell_);
  verticalScrollBar()->setSingleStep(cell_);
}

// Has to run again whenever the layout, the cell size or the viewport's size changes. 100 columns
// of 22 pixels in a view 600 wide give a range of 0 to 1600.
void GameTreePanel::UpdateScrollBars() {
  const QSize view = viewport()->size();
  horizontalScrollBar()->setPageStep(view.width());
  horizontalScrollBar()->setRange(0, std::max(0, layout_.Columns * cell_ - view.width()));
  const int height = view.height() - header_;
  // height turns negative when the viewport is lower than the header, so a page is at least one
  // cell.
  verticalScrollBar()->setPageStep(std::max(cell_, height));
  verticalScrollBar()->setRange(0, std::max(0, layout_.RowCount() * cell_ - height));
}

void GameTreePanel::ScrollTo(NodeId node) {
  const QPoint cell = CellOf(node);
  if (cell.y() < 0) return;
  // Moves the bar only as far as the cell and a margin need. The margin is one cell, or less in a
  // tight view: 14 for a cell of 22 in a length of 50. In a length of 600 at value 0, a cell at
  // 660 ends with its margin at 704, so the bar goes to 104.
  const auto bring = [this](QScrollBar* bar, int from, int length) {
    const int margin = std::min(cell_, std::max(0, (length - cell_) / 2));
    const int value = bar->value();
    if (from - margin < value)
      bar->setValue(from - margin);
    else if (from + cell_ + margin > value + length)
      bar->setValue(from + cell_ + margin - length);
  };
  bring(horizontalScrollBar(), cell.x() * cell_, viewport()->width());
  bring(verticalScrollBar(), cell.y() * cell_, viewport()->height() - header_);
}

QSize GameTreePanel::sizeHint() const { return {cell_ * 12, header_ + cell_ * 6}; }

void GameTreePanel::SetLosingMoves(std::vector<NodeId> nodes) {
  if (nodes == losing_) return;
  losing_ = std::move(nodes);
  viewport()->update();
}

// Paints in layers: background, faint lines, strong lines, nodes over the line ends, and last the
// header strip over rows scrolled beneath it.
void GameTreePanel::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect exposed = event->rect();
  painter.fillRect(exposed, palette().color(QPalette::Base));
  painter.setRenderHint(QPainter::Antialiasing);
  nodesDrawn_ = 0;
  const int h = horizontalScrollBar()->value();
  const int v = verticalScrollBar()->value();
  // The cells the exposed part touches, and one more around them for the lines into them.
  const int firstColumn = std::max(0, FloorDivide(exposed.left() + h, cell_) - 1);
  const int lastColumn = std::min(layout_.Columns - 1, FloorDivide(exposed.right() + h, cell_) + 1);
  const int firstRow = std::max(0, FloorDivide(exposed.top() - header_ + v, cell_) - 1);
  const int lastRow =
      std::min(layout_.RowCount() - 1, FloorDivide(exposed.bottom() - header_ + v, cell_) + 1);
  const double half = cell_ / 2.0;
  const auto centre = [&](int column, int row) {
    return QPointF(column * cell_ - h + half, header_ + row * cell_ - v + half);
  };
  // Pen widths are given for a cell of 22 pixels and grow with it.
  const double scale = cell_ / 22.0;

  if (tree_ != nullptr) {
    std::vector<QLineF> faint;
    std::vector<QLineF> strong;
    for (int column = firstColumn; column <= lastColumn; ++column) {
      for (const VariationDrop& drop : layout_.Drops[static_cast<std::size_t>(column)])
        if (drop.FromRow <= lastRow && drop.ToRow >= firstRow)
          faint.emplace_back(centre(column, drop.FromRow), centre(column, drop.ToRow));
    }
    // A parent at (4, 0) with its child at (5, 3) gets the vertical stroke from (4, 0) to (4, 2)
    // here and the slanting one on to (5, 3) in the loop below. A child just one row down needs no
    // vertical part.
    for (const NodeId node : lineVariations_) {
      const TreeCell cell = layout_.Cells[node];
      const TreeCell from = layout_.Cells[tree_->Nodes[node].Parent];
      if (from.Column < firstColumn || from.Column > lastColumn || from.Row > lastRow ||
          cell.Row - 1 < firstRow || cell.Row - 1 == from.Row)
        continue;
      strong.emplace_back(centre(from.Column, from.Row), centre(from.Column, cell.Row - 1));
    }
    for (int row = firstRow; row <= lastRow; ++row) {
      const RowSpan span = NodesOfRowIn(layout_, row, firstColumn, lastColumn);
      for (auto it = span.Begin; it != span.End; ++it) {
        const NodeId node = *it;
        const NodeId parent = node < tree_->Size() ? tree_->Nodes[node].Parent : NoNodeId;
        if (parent == NoNodeId || parent >= layout_.Cells.size()) continue;
        const TreeCell cell = layout_.Cells[node];
        const TreeCell from = layout_.Cells[parent];
        const QPointF start = from.Row == cell.Row ? centre(from.Column, from.Row)
                                                   : centre(cell.Column - 1, cell.Row - 1);
        (onLine_[node] != 0 ? strong : faint).emplace_back(start, centre(cell.Column, cell.Row));
      }
    }
    painter.setPen(QPen(FaintLine, 1.0 * scale));
    painter.drawLines(faint.data(), static_cast<int>(faint.size()));
    painter.setPen(QPen(StrongLine, 2.2 * scale, Qt::SolidLine, Qt::RoundCap));
    painter.drawLines(strong.data(), static_cast<int>(strong.size()));

    const double radius = cell_ * 0.36;
    const double dot = std::max(1.5, cell_ * 0.09);
    for (int row = firstRow; row <= lastRow; ++row) {
      const RowSpan span = NodesOfRowIn(layout_, row, firstColumn, lastColumn);
      for (auto it = span.Begin; it != span.End; ++it) {
        const NodeId node = *it;
        if (node >= tree_->Size()) continue;
        const QPointF at = centre(layout_.Cells[node].Column, row);
        const std::optional<NodeMove> move = MoveOfNode(*tree_, node, boardSize_);
        // A pass counts as a move and is drawn as a stone too.
        if (move) {
          const bool black = move->Color == Black;
          painter.setPen(QPen(black ? QColor(0, 0, 0) : QColor(60, 60, 60), 1.0 * scale));
          painter.setBrush(black ? QColor(25, 25, 25) : QColor(255, 255, 255));
          painter.drawEllipse(at, radius, radius);
        } else {
          const double d = radius * 0.75;
          const QPointF diamond[] = {at + QPointF(0, -d), at + QPointF(d, 0), at + QPointF(0, d),
                                     at + QPointF(-d, 0)};
          painter.setPen(QPen(QColor(110, 110, 110), 1.0 * scale));
          painter.setBrush(QColor(185, 185, 185));
          painter.drawPolygon(diamond, 4);
        }
        // Comment, markup and losing move each have a corner of their own, so one node can show
        // them all.
        painter.setPen(Qt::NoPen);
        if (HasComment(*tree_, node)) {
          painter.setBrush(CommentMark);
          painter.drawEllipse(at + QPointF(radius * 0.85, -radius * 0.85), dot, dot);
        }
        if (HasMarkup(*tree_, node)) {
          painter.setBrush(MarkupMark);
          painter.drawEllipse(at + QPointF(radius * 0.85, radius * 0.85), dot, dot);
        }
        if (std::find(losing_.begin(), losing_.end(), node) != losing_.end()) {
          painter.setBrush(LosingMark);
          const double d = dot * 1.6;
          const QPointF wedge[] = {at + QPointF(-radius * 0.85 - d, -radius * 0.85 - d),
                                   at + QPointF(-radius * 0.85 + d, -radius * 0.85 - d),
                                   at + QPointF(-radius * 0.85, -radius * 0.85 + d)};
          painter.drawPolygon(wedge, 3);
        }
        if (node == current_) {
          painter.setPen(QPen(CurrentRing, 2.0 * scale));
          painter.setBrush(Qt::NoBrush);
          // Keeps the stroke inside the cell: at 22 pixels r is 9.5 and the pen 2 wide, so the
          // outer edge is 10.5 from the centre.
          const double r = half - 1.5 * scale;
          painter.drawRoundedRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), 3 * scale,
                                  3 * scale);
        }
        ++nodesDrawn_;
      }
    }
  }

  // The move numbers of every tenth column, above the rows whatever the vertical scroll.
  if (exposed.top() < header_) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(exposed.left(), 0, exposed.width(), header_),
                     palette().color(QPalette::Window));
    painter.setFont(headerFont_);
    painter.setPen(palette().color(QPalette::WindowText));
    // Rounds firstColumn up to a multiple of ten: 12 gives 20. One column past the last is
    // included because a number's box is three cells wide and reaches back over the column before.
    for (int column = (firstColumn + 9) / 10 * 10; column <= lastColumn + 1; column += 10) {
      if (column == 0) continue;
      const QRectF box(column * cell_ - h - cell_, 0, cell_ * 3, header_);
      painter.drawText(box, Qt::AlignCenter, QString::number(column));
    }
  }
}

void GameTreePanel::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void GameTreePanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  const NodeId node = NodeAt(event->position().toPoint());
  if (node != NoNodeId) emit NodeChosen(node);
  event->accept();
}

bool GameTreePanel::viewportEvent(QEvent* event) {
  // The viewport's events arrive here. The cell's rectangle goes with the text so that Qt hides
  // the tip once the mouse leaves the cell.
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const NodeId node = NodeAt(help->pos());
    if (node == NoNodeId || tree_ == nullptr || node >= tree_->Size())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), ToolTipOf(node), viewport(), CellRect(node));
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

void GameTreePanel::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    UpdateMetrics();
    UpdateScrollBars();
    viewport()->update();
  }
}

// tree_ must be set and hold node; viewportEvent checks both.
QString GameTreePanel::ToolTipOf(NodeId node) const {
  const std::optional<NodeMove> move = MoveOfNode(*tree_, node, boardSize_);
  if (!move) return tr("着手なし");
  // Nodes without a move are not counted: a path of a root without a move, a move, a node with
  // only a comment and another move gives 2.
  int number = 0;
  for (const NodeId step : PathTo(*tree_, node))
    if (MoveOfNode(*tree_, step, boardSize_)) ++number;
  const QString point = move->IsPass() ? tr("パス") : FromUtf8(PointDisplayText(move->X, move->Y));
  return (move->Color == Black ? tr("黒%1手目 %2") : tr("白%1手目 %2"))
      .arg(QString::number(number), point);
}

}  // namespace velmora
