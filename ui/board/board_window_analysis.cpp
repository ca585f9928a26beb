// 検討: the engine of analysis judges the position shown (検討モード), the whole line shown
// (対局全体を検討) and the judgements go into the record (検討結果を棋譜に書き込む). The candidates
// of the node shown are drawn on the board and listed beside it; the line's values are drawn as
// a graph under the board, which a record holding them shows at once. Every request is
// numbered: a report that comes after the node changed, or after a newer request, is dropped.
#include <QAction>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/notation.h"
#include "gtp/review_marks.h"
#include "records/judgement_line.h"
#include "settings/engine_choices.h"
#include "ui/board/board_press.h"
#include "ui/board/board_window.h"
#include "ui/board/engine_host.h"
#include "ui/board/engine_messages.h"
#include "ui/board/game_texts.h"
#include "ui/board/game_tree_panel.h"
#include "ui/board/win_rate_graph.h"
#include "ui/common/board_image.h"
#include "ui/common/dialogs.h"
#include "ui/common/fitted_label.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// Widths and heights in pixels. ShowDockBesideBoard asks for them each time a hidden dock opens,
// so a size the user dragged does not outlast hiding the dock.
constexpr int CandidateListWidth = 260;
constexpr int GraphDockHeight = 130;
// The moves marked as losing most, and the least drop that counts (percent points, or points).
constexpr std::size_t MarkedMoves = 5;
// The unit follows what the nodes hold: BlackWinPercent runs from 0 to 100, so 5 there means a
// fall such as 60 to 55, not a share of 0.05.
constexpr double LeastDrop = 5;

// Takes a share from 0 to 1: 0.534 becomes "53.4%". NodeJudgement's BlackWinPercent is already
// multiplied by 100 and must not be passed here.
QString Percent(double share) { return QString::number(share * 100, 'f', 1) + QLatin1Char('%'); }
// Writes the plus sign itself because QString::number writes only the minus: 3.5 becomes "+3.5"
// and -2 becomes "-2.0".
QString Lead(double points) {
  return (points >= 0 ? QStringLiteral("+") : QString()) + QString::number(points, 'f', 1);
}

// A move named as the board's labels and the tree panel name it.
QString PointName(BoardPoint move) {
  // A y of 0 stands for a pass, so the coordinates are turned into text only for a move on the
  // board.
  return move.y == 0 ? BoardWindow::tr("パス") : FromUtf8(PointDisplayText(move.x, move.y));
}

// One change of every node's judgement, so that one undo takes them all back.
std::optional<TreeChange> Joined(std::vector<TreeChange> changes) {
  // No changes gives an empty optional, which KeepAnalysis hands to ApplyEdit as it is.
  if (changes.empty()) return std::nullopt;
  // The first change is the base, so whatever is not touched in the loop below keeps the first
  // change's value.
  TreeChange joined = std::move(changes.front());
  for (std::size_t i = 1; i < changes.size(); ++i) {
    TreeChange& c = changes[i];
    joined.Before.insert(joined.Before.end(), c.Before.begin(), c.Before.end());
    joined.After.insert(joined.After.end(), c.After.begin(), c.After.end());
    // The state after the joined edit is the one the last change leaves, so these two are
    // overwritten on each pass while Before and After grow.
    joined.SizeAfter = c.SizeAfter;
    joined.CurrentAfter = c.CurrentAfter;
  }
  return joined;
}

}  // namespace

void BoardWindow::createAnalysisMenu(QMenuBar* bar) {
  QMenu* menu = bar->addMenu(tr("検討"));
  menu->setObjectName(QStringLiteral("mnuReview"));
  analyzeAction_ = menu->addAction(tr("検討モード"));
  analyzeAction_->setObjectName(QStringLiteral("mnuAnalyze"));
  analyzeAction_->setCheckable(true);
  analyzeAction_->setShortcut(QKeySequence(Qt::Key_Space));
  // QAction emits triggered when the user activates it but not on setChecked, so ShowAnalysis can
  // set the check mark itself without being called again.
  connect(analyzeAction_, &QAction::triggered, this, &BoardWindow::ShowAnalysis);
  analyzeGameAction_ = menu->addAction(tr("対局全体を検討"));
  analyzeGameAction_->setObjectName(QStringLiteral("mnuAnalyzeGame"));
  connect(analyzeGameAction_, &QAction::triggered, this, &BoardWindow::AnalyzeGame);
  keepAnalysisAction_ = menu->addAction(tr("検討結果を棋譜に書き込む"));
  keepAnalysisAction_->setObjectName(QStringLiteral("mnuKeepAnalysis"));
  keepAnalysisAction_->setEnabled(false);  // until an analysis gives something to keep
  connect(keepAnalysisAction_, &QAction::triggered, this, &BoardWindow::KeepAnalysis);
}

// Builds both docks hidden; ShowGraph and ShowAnalysis open them later. boardImage_ must exist by
// now, since its Hovered signal is connected here. FollowNodeWithAnalysis takes a null graph_ to
// mean that this has not run yet.
void BoardWindow::createAnalysisPanels() {
  graphDock_ = new QDockWidget(tr("形勢グラフ"), this);
  graphDock_->setObjectName(QStringLiteral("graphDock"));
  // The graph may be closed by hand, but the next ShowGraph that has a line to draw opens it
  // again.
  graphDock_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  auto* graphPanel = new QWidget(graphDock_);
  graph_ = new WinRateGraph(graphPanel);
  lineProgress_ = new QProgressBar(graphPanel);
  lineProgress_->setObjectName(QStringLiteral("prgAnalysis"));
  cancelLineButton_ = new QPushButton(tr("中止"), graphPanel);
  cancelLineButton_->setObjectName(QStringLiteral("btnCancelAnalysis"));
  auto* row = new QHBoxLayout;
  row->addWidget(lineProgress_, 1);
  row->addWidget(cancelLineButton_);
  auto* column = new QVBoxLayout(graphPanel);
  column->setContentsMargins(2, 2, 2, 2);
  column->addWidget(graph_);
  column->addLayout(row);
  lineProgress_->hide();
  cancelLineButton_->hide();
  graphDock_->setWidget(graphPanel);
  addDockWidget(Qt::BottomDockWidgetArea, graphDock_);
  graphDock_->hide();
  // The graph reports a position's index, which is looked up in GraphNodes to find the node. The
  // range check covers an index with no entry there, and moving about is refused while scoring.
  connect(graph_, &WinRateGraph::MoveChosen, this, [this](int k) {
    if (modes_.ScoringMode || k < 0 || static_cast<std::size_t>(k) >= review_.GraphNodes.size())
      return;
    GoToNode(review_.GraphNodes[static_cast<std::size_t>(k)]);
  });
  connect(cancelLineButton_, &QPushButton::clicked, this, &BoardWindow::CancelGameAnalysis);

  candidateDock_ = new QDockWidget(tr("候補手"), this);
  candidateDock_->setObjectName(QStringLiteral("candidateDock"));
  // There is no close button here: the dock opens and closes with the analysis mode, in
  // ShowAnalysis.
  candidateDock_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  candidateTable_ = new QTableWidget(0, 4, candidateDock_);
  candidateTable_->setObjectName(QStringLiteral("tblCandidates"));
  candidateTable_->setHorizontalHeaderLabels(
      {tr("着手", "candidate list"), tr("勝率"), tr("目数"), tr("探索数")});
  candidateTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  candidateTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
  candidateTable_->verticalHeader()->hide();
  candidateTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  candidateDock_->setWidget(candidateTable_);
  addDockWidget(Qt::RightDockWidgetArea, candidateDock_);
  candidateDock_->hide();
  connect(boardImage_, &BoardImage::Hovered, this, &BoardWindow::HoverBoard);
  // A row chosen in the list shows its candidate's variation, as the pointer over it does.
  connect(candidateTable_, &QTableWidget::cellClicked, this, [this](int clicked, int) {
    // The row number serves as the candidate's index because ShowCandidates fills the rows in the
    // report's order. A click on the row already shown needs no redraw.
    if (!review_.On || clicked == review_.Hovered) return;
    review_.Hovered = clicked;
    ShowCandidates();
  });
}

// The board keeps its size: the window grows by a dock shown, or gives its room back.
void BoardWindow::ShowDockBesideBoard(QDockWidget* dock, bool show) {
  // Returns when the dock is already as wanted. isHidden tells whether the dock itself was hidden,
  // whereas isVisible would also be false while the main window is not yet on screen.
  if (dock->isHidden() != show) return;
  // Read before the dock changes, because the same size is asked for again once the layout has
  // another dock in it or one fewer.
  const QSize client = ClientSize();
  dock->setVisible(show);
  if (show && dock == graphDock_) resizeDocks({dock}, {GraphDockHeight}, Qt::Vertical);
  if (show && dock == candidateDock_) resizeDocks({dock}, {CandidateListWidth}, Qt::Horizontal);
  // A maximized or full-screen window cannot grow, so there the dock takes its room from the
  // board.
  if (!isMaximized() && !isFullScreen()) SetClientSize(client.width(), client.height());
}

// Picks the host that analyses: the playing engine when the run fixed it or when both choices name
// the same command, otherwise a second host made on first need. Callers ask anew each time instead
// of keeping the pointer, since a changed choice destroys the second host and makes another. Null
// means there is no playing engine, and then no analysis either.
EngineHost* BoardWindow::AnalysisEngine() {
  if (!engine_) return nullptr;
  // An engine given for this run (--engine, the environment) plays and analyses.
  const EngineCommandSource source = engine_->ChosenSource();
  if (source == EngineCommandSource::Option || source == EngineCommandSource::Environment)
    return engine_;
  const EngineChoices choices = LoadEngineChoices(program_.More);
  const std::string& command = CommandOf(choices, choices.Analysis);
  if (command == engine_->ChosenCommand()) return engine_;
  if (!analysisHost_ || analysisHost_->ChosenCommand() != command) {
    analysisHost_ = std::make_unique<EngineHost>(program_.More, command);
    EngineHost* host = analysisHost_.get();
    connect(host, &EngineHost::AnalysisReported, this, &BoardWindow::OnAnalysisReport);
    connect(host, &EngineHost::AnalysisAnswered, this, &BoardWindow::OnAnalysisAnswer);
    connect(host, &EngineHost::EstimateAnswered, this, &BoardWindow::OnEstimate);
    connect(host, &EngineHost::LineJudged, this, &BoardWindow::OnLineJudged);
    connect(host, &EngineHost::LineAnswered, this, &BoardWindow::OnLineAnswered);
    // The pending requests were put to another host, so they are forgotten; 0 means none.
    // EstimateOnly was learnt from the former engine, so the new one is tried with a streamed
    // analysis first.
    review_.Request = 0;
    review_.LineRequest = 0;
    review_.EstimateOnly = false;
  }
  return analysisHost_.get();
}

void BoardWindow::RefreshAnalysisActions() {
  if (!analyzeAction_) return;
  const bool scoring = modes_.ScoringMode;
  analyzeAction_->setEnabled(engine_ != nullptr && !scoring);
  analyzeGameAction_->setEnabled(engine_ != nullptr && !scoring);
  // Writing needs values from an analysis, not just those read from the record, and waits until
  // the line's request is over. A cancelled analysis still counts, with the positions judged so
  // far.
  keepAnalysisAction_->setEnabled(review_.Analysed && review_.LineRequest == 0 && !scoring);
}

void BoardWindow::ShowAnalysis(bool on) {
  // Set before the early return, so the check mark also follows when the mode is switched off from
  // code, as AnalysisFault does.
  if (analyzeAction_) analyzeAction_->setChecked(on);
  if (review_.On == on) return;
  review_.On = on;
  // Without mouse tracking Qt sends move events only while a button is held, and the pointer could
  // not pick out a candidate.
  boardImage_->setMouseTracking(on);
  if (!on) {
    // The request is given up before its results are cleared, so no late report can fill them
    // again.
    StopNodeAnalysis();
    review_.Report = {};
    review_.EstimateLead.reset();
    review_.Hovered = -1;
    marks_.Candidates.clear();
    marks_.Variation.clear();
    candidateTable_->setRowCount(0);
    ShowDockBesideBoard(candidateDock_, false);
    PaintBoard(false);
    RestoreStatusLine();
    ShowCurrentMove();
    return;
  }
  if (!engine_) return;
  ShowDockBesideBoard(candidateDock_, true);
  // Forgets the last position asked about, so FollowNodeWithAnalysis does not take the node shown
  // for one already in hand.
  review_.Asked = {};
  FollowNodeWithAnalysis();
}

void BoardWindow::StopNodeAnalysis() {
  EngineHost* host = review_.Request != 0 ? AnalysisEngine() : nullptr;
  // Cancels only if the host still wants this very request. It may since have taken a move request
  // or the line's analysis, which must go on. The Cancelled answer does no harm: it either fails
  // the number check or is ignored by AnalysisFault.
  if (host && host->WantedRequest() == review_.Request) host->CancelRequest();
  review_.Request = 0;
}

// Brings the graph, the menu and the engine's work into step with the node shown. Requests that
// the host no longer wants are cleared first, then the graph's marker is set, and only then is it
// decided whether to ask anything. It can be called repeatedly: for an unchanged position it keeps
// the running request or redraws the finished report.
void BoardWindow::FollowNodeWithAnalysis() {
  if (!graph_ || walk_.Tree.Nodes.empty()) return;
  EngineHost* host = AnalysisEngine();
  // A line analysis that a request of the player replaced has ended unanswered.
  if (review_.LineRequest != 0 && (!host || host->WantedRequest() != review_.LineRequest)) {
    review_.LineRequest = 0;
    lineProgress_->hide();
    cancelLineButton_->hide();
  }
  // Values from an analysis take precedence: reading the record here would replace results not yet
  // written into it.
  if (!review_.Analysed && review_.LineRequest == 0) TakeRecordJudgements();
  const auto at = std::find(review_.GraphNodes.begin(), review_.GraphNodes.end(), walk_.Current);
  // -1 when the node shown is not one of the graph's positions, such as a node without a move.
  graph_->SetCurrent(
      at == review_.GraphNodes.end() ? -1 : static_cast<int>(at - review_.GraphNodes.begin()));
  RefreshAnalysisActions();
  // A request that the engine dropped (a restart, a request of the player) is over.
  if (review_.Request != 0 && (!host || host->WantedRequest() != review_.Request))
    review_.Request = 0;
  // Scoring stops the request but leaves the mode on, so the analysis is taken up again by the
  // next call after scoring ends.
  if (modes_.ScoringMode) StopNodeAnalysis();
  if (!review_.On || !host || modes_.ScoringMode) return;
  // One request at a time: the game's analysis, or the computer's move, comes first.
  if (review_.LineRequest != 0 || (host == engine_ && AwaitingEngine())) return;
  const gtp::EnginePosition position = PositionShown();
  // The same position is still being searched; asking again would throw away the visits gathered
  // so far.
  if (review_.Request != 0 && position == review_.Asked) return;
  // A report for this position is already held, even one cut short by another request, so it is
  // shown again without asking. An empty report falls through and is asked for anew.
  if (position == review_.Asked && !review_.Report.Candidates.empty()) {
    ShowCandidates();
    return;
  }
  StopNodeAnalysis();
  review_.Asked = position;
  // Must be set before ShowCandidates, which turns Black's values into the mover's with it.
  review_.Mover = gtp::SideToMove(position);
  review_.Report = {};
  review_.EstimateLead.reset();
  review_.Hovered = -1;
  // Drawn with the emptied report, so the former position's candidates do not stand on the new one
  // until the first report comes.
  ShowCandidates();
  if (review_.EstimateOnly) {
    review_.Request = host->RequestEstimate(position);
  } else {
    gtp::AnalysisOptions options;
    // A report every 0.2 seconds.
    options.IntervalCentiseconds = 20;
    review_.Request = host->RequestAnalysis(position, options);
  }
}

void BoardWindow::OnAnalysisReport(int request, const gtp::AnalysisReport& report) {
  // The number alone is not enough: the mode may be off or scoring may have begun while a report
  // was on its way.
  if (request != review_.Request || !review_.On || modes_.ScoringMode) return;
  review_.Report = report;
  ShowCandidates();
}

// The end of a streamed analysis. An engine without the stream is asked once more for an estimate,
// whose answer comes to OnEstimate; other errors end the mode.
void BoardWindow::OnAnalysisAnswer(int request, const gtp::AnalysisAnswer& answer) {
  if (request != review_.Request) return;
  review_.Request = 0;
  if (answer.Error.Kind == gtp::ErrorKind::Unsupported) {
    // No stream: the engine's estimate and the moves it weighs, once per position.
    review_.EstimateOnly = true;
    if (EngineHost* host = AnalysisEngine(); host && review_.On)
      review_.Request = host->RequestEstimate(review_.Asked);
    return;
  }
  if (answer.Error) {
    AnalysisFault(answer.Error);
    return;
  }
  // A final answer without candidates leaves the last streamed report in place.
  if (!answer.Last.Candidates.empty()) review_.Report = answer.Last;
  ShowCandidates();
}

void BoardWindow::OnEstimate(int request, const EstimateAnswer& answer) {
  if (request != review_.Request) return;
  review_.Request = 0;
  if (answer.Error) {
    AnalysisFault(answer.Error);
    return;
  }
  // The estimate is put into the form of a report, so that the board, the list and the hover work
  // as they do with a stream.
  review_.Report = gtp::ReportOfTopMoves(answer.Top.Moves, review_.Mover);
  review_.EstimateLead = answer.Score.BlackLead;
  ShowCandidates();
}

void BoardWindow::AnalysisFault(const gtp::EngineError& error) {
  // Cancelling is part of normal use, as when the node changes, so it neither shows a message nor
  // ends the mode.
  if (error.Kind == gtp::ErrorKind::Cancelled) return;
  EngineHost* host = AnalysisEngine();
  // Switched off before the message opens, so FollowNodeWithAnalysis does not put the same
  // question to the failing engine again.
  ShowAnalysis(false);
  if (error.Kind == gtp::ErrorKind::Unsupported) {
    dialogs_.Information(this,
                         tr("この囲碁エンジンは局面を判断できません"
                            "（kata-analyze、lz-analyze、estimate_score のどれもありません）。"));
  } else if (host && error.Kind == gtp::ErrorKind::Off && host->Problem()) {
    dialogs_.Error(this, EngineStartMessage(host->Problem(), host->CommandInUse(), false));
  } else if (host) {
    dialogs_.Error(this, EngineFaultMessage(error, host->CommandInUse(), host->TimeLimit()));
  }
}

// Redraws everything that depends on review_: marks, variation, list, board and status line. Code
// that changes the report, the mover or the hovered index calls it afterwards.
void BoardWindow::ShowCandidates() {
  if (modes_.ScoringMode) return;  // the scoring's picture and result stay
  const gtp::AnalysisReport& report = review_.Report;
  marks_.Candidates = gtp::CandidateMarksOf(report, review_.Mover);
  marks_.Variation.clear();
  // Without any visits the win rates are left blank rather than printed as if they had been
  // searched.
  const bool rates = report.TotalVisits() > 0;
  // Hovered outlives the report it was chosen in, and a newer report may hold fewer candidates.
  if (review_.Hovered >= 0 && static_cast<std::size_t>(review_.Hovered) < report.Candidates.size())
    marks_.Variation = gtp::VariationStonesOf(
        report.Candidates[static_cast<std::size_t>(review_.Hovered)], review_.Mover);
  const int rows = static_cast<int>(std::min(report.Candidates.size(), gtp::ShownCandidates));
  candidateTable_->setRowCount(rows);
  for (int i = 0; i < rows; ++i) {
    const gtp::AnalysisCandidate& c = report.Candidates[static_cast<std::size_t>(i)];
    const bool white = review_.Mover == White;
    // The report holds Black's view and the list shows the mover's. With White to move, a
    // BlackWinRate of 0.62 reads "38.0%" and a lead of +3.5 reads "-3.5".
    const QString cells[4] = {
        PointName(c.Move), rates ? Percent(white ? 1 - c.BlackWinRate : c.BlackWinRate) : QString(),
        c.BlackScoreLead ? Lead(white ? -*c.BlackScoreLead : *c.BlackScoreLead) : QString(),
        c.Visits > 0 ? QString::number(c.Visits) : QString()};
    for (int j = 0; j < 4; ++j) {
      // Cells are reused between reports, which come several times a second; the table owns them
      // and deletes those of the rows it drops.
      QTableWidgetItem* item = candidateTable_->item(i, j);
      if (!item) {
        item = new QTableWidgetItem;
        candidateTable_->setItem(i, j, item);
      }
      item->setText(cells[j]);
    }
  }
  PaintBoard(false);
  // The engine's estimate of the position, Black's view, after the move's line.
  QString estimate;
  // Unlike the list, the status line keeps Black's view whoever is to move. The lead from an
  // estimate serves only when the report has no win rates.
  if (const gtp::AnalysisCandidate* best = report.Best(); best && rates) {
    estimate = tr("黒の勝率 %1").arg(Percent(best->BlackWinRate));
    if (best->BlackScoreLead) estimate += tr("　黒 %1目").arg(Lead(*best->BlackScoreLead));
  } else if (review_.EstimateLead) {
    estimate = tr("形勢 黒 %1目").arg(Lead(*review_.EstimateLead));
  }
  const QString move = position_.CurrentMove > 0 ? MoveStatusText(record_, position_) : QString();
  ShowStatusLine(estimate.isEmpty() ? move
                 : move.isEmpty()   ? estimate
                                    : move + QStringLiteral("　") + estimate);
  boardImage_->update();
}

void BoardWindow::HoverBoard(QPoint pos) {
  if (!review_.On) return;
  // Stays -1 when the pointer is off the board or on a point without a candidate, which also takes
  // away a variation chosen by a click in the list.
  int hovered = -1;
  if (pos.x() >= 0) {
    if (const std::optional<BoardPoint> point =
            PressedPoint(canvas_.View(), record_.BoardSize, pos.x(), pos.y())) {
      const auto& candidates = review_.Report.Candidates;
      // Limited to the candidates that the list shows, so the hovered index matches a row.
      for (std::size_t i = 0; i < candidates.size() && i < gtp::ShownCandidates; ++i)
        if (candidates[i].Move == *point) {
          hovered = static_cast<int>(i);
          break;
        }
    }
  }
  // The pointer moves far more often than the candidate under it changes, so the redraw is kept
  // for a change.
  if (hovered == review_.Hovered) return;
  review_.Hovered = hovered;
  ShowCandidates();
}

// The nodes of the line shown that the graph's positions are: the root, then each node of a move.
void BoardWindow::TakeRecordJudgements() {
  std::vector<NodeId> nodes;
  std::vector<NodeJudgement> line;
  bool any = false;
  for (const NodeId node : walk_.Line) {
    // The first node is taken even without a move, later ones only with one, so the index equals
    // the number of moves played. Root, move, node without a move, move gives indexes 0, 1 and 2.
    if (!nodes.empty() && !MoveOfNode(walk_.Tree, node, record_.BoardSize)) continue;
    nodes.push_back(node);
    line.push_back(JudgementOfNode(walk_.Tree, node));
    any = any || line.back().BlackWinPercent || line.back().BlackScoreLead;
  }
  if (!any) {
    review_.Line.clear();
    review_.GraphNodes.clear();
    // Redraws only if something is there to clear, since this runs at each change of node.
    if (!graph_->Line().empty() || !graphDock_->isHidden()) ShowGraph();
    return;
  }
  // Stepping along the same line finds the same values, and the graph need not be drawn again.
  if (line == review_.Line && nodes == review_.GraphNodes) return;
  review_.Line = std::move(line);
  review_.GraphNodes = std::move(nodes);
  ShowGraph();
}

void BoardWindow::ShowGraph() {
  // Entry 0 stays Empty because no move led to the start position.
  std::vector<Int16> movers(review_.GraphNodes.size(), Empty);
  std::vector<NodeId> losing;
  for (std::size_t k = 1; k < review_.GraphNodes.size(); ++k) {
    if (review_.GraphNodes[k] >= walk_.Tree.Size()) continue;  // a node an undo took away
    if (const auto move = MoveOfNode(walk_.Tree, review_.GraphNodes[k], record_.BoardSize))
      movers[k] = move->Color;
  }
  // Each drop is the index of the position after the losing move, so GraphNodes gives that move's
  // node. The losing list is built before drops is moved into the graph.
  std::vector<std::size_t> drops = LargestDrops(review_.Line, movers, MarkedMoves, LeastDrop);
  for (const std::size_t k : drops) losing.push_back(review_.GraphNodes[k]);
  graph_->SetLine(review_.Line, std::move(drops));
  if (treePanel_) treePanel_->SetLosingMoves(std::move(losing));
  // Kept open while a line is being analysed, even before there are values, as it holds the
  // progress bar and the cancel button.
  ShowDockBesideBoard(graphDock_, !review_.Line.empty() || review_.LineRequest != 0);
}

void BoardWindow::AnalyzeGame() {
  EngineHost* host = AnalysisEngine();
  if (!host || modes_.ScoringMode || walk_.Tree.Nodes.empty()) return;
  // The order matters: CancelGameAnalysis ends in FollowNodeWithAnalysis, which may start a
  // request for the node shown, and StopNodeAnalysis then ends that one.
  CancelGameAnalysis();
  StopNodeAnalysis();
  // The positions of the line shown: the start, then after each move.
  std::vector<NodeId> nodes;
  // Chooses the same nodes as TakeRecordJudgements, so an index means the same position in both.
  for (const NodeId node : walk_.Line)
    if (nodes.empty() || MoveOfNode(walk_.Tree, node, record_.BoardSize)) nodes.push_back(node);
  std::vector<gtp::EnginePosition> positions;
  // k is passed as the number of moves played, which holds because each node after the first has
  // one move.
  for (std::size_t k = 0; k < nodes.size(); ++k)
    positions.push_back(
        gtp::PositionFromRecord(record_, views_.GameInfo[GameInfoIndex::KM], static_cast<int>(k)));
  gtp::AnalysisOptions options;
  options.IntervalCentiseconds = 10;
  const int visits = program_.More.Number(LineVisitsKey, DefaultPositionVisits, 0, MaxLineVisits);
  const int seconds = program_.More.Number(LineSecondsKey, DefaultLineSeconds, 1, MaxLineSeconds);
  // Visits rule the budget when given; 0 visits means a time limit for each position instead. With
  // 0 visits and 2 seconds Time is 2 s, while with 200 visits Time is left unset.
  options.Budget.Visits = visits;
  if (visits == 0) options.Budget.Time = std::chrono::seconds(seconds);
  review_.GraphNodes = std::move(nodes);
  // One blank judgement for each position, so OnLineJudged can fill them by index and those not
  // reached stay empty.
  review_.Line.assign(review_.GraphNodes.size(), NodeJudgement{});
  review_.Analysed = true;
  review_.LineRequest = host->RequestLineAnalysis(std::move(positions), options);
  lineProgress_->setRange(0, static_cast<int>(review_.GraphNodes.size()));
  lineProgress_->setValue(0);
  lineProgress_->show();
  cancelLineButton_->show();
  ShowGraph();
  // Starts no node analysis while the line's request is pending; it sets the graph's marker and
  // the menu.
  FollowNodeWithAnalysis();
}

void BoardWindow::CancelGameAnalysis() {
  if (review_.LineRequest == 0) return;
  EngineHost* host = AnalysisEngine();
  if (host && host->WantedRequest() == review_.LineRequest) host->CancelRequest();
  // The values judged so far stay in Line, so they can still be drawn and written into the record.
  review_.LineRequest = 0;
  lineProgress_->hide();
  cancelLineButton_->hide();
  // The engine is free again, so the node shown gets its analysis if the mode is on.
  FollowNodeWithAnalysis();
}

void BoardWindow::OnLineJudged(int request, std::size_t index,
                               const gtp::PositionJudgement& judgement) {
  if (request != review_.LineRequest || index >= review_.Line.size()) return;
  NodeJudgement& value = review_.Line[index];
  // A share becomes a percentage here: 0.534 is kept as 53.4. A judgement without a win rate
  // leaves the former one, while the lead is always replaced.
  if (judgement.BlackWinRate) value.BlackWinPercent = *judgement.BlackWinRate * 100;
  value.BlackScoreLead = judgement.BlackScoreLead;
  lineProgress_->setValue(static_cast<int>(index + 1));
  ShowGraph();
}

void BoardWindow::OnLineAnswered(int request, const gtp::LineAnswer& answer) {
  if (request != review_.LineRequest) return;
  // Cleared before the message and the calls below, which read 0 as leave to enable the writing
  // and to analyse the node shown again.
  review_.LineRequest = 0;
  lineProgress_->hide();
  cancelLineButton_->hide();
  if (answer.Error && answer.Error.Kind != gtp::ErrorKind::Cancelled) {
    EngineHost* host = AnalysisEngine();
    if (answer.Error.Kind == gtp::ErrorKind::Unsupported)
      dialogs_.Information(this,
                           tr("この囲碁エンジンは局面を判断できません"
                              "（kata-analyze、lz-analyze、estimate_score のどれもありません）。"));
    else if (host)
      dialogs_.Error(this,
                     EngineFaultMessage(answer.Error, host->CommandInUse(), host->TimeLimit()));
  }
  ShowGraph();
  FollowNodeWithAnalysis();
}

void BoardWindow::KeepAnalysis() {
  if (modes_.ScoringMode || !review_.Analysed) return;
  // Done before any change is built, because SetJudgement works from the tree as it stands at that
  // moment.
  TakeCommentEdit();
  std::vector<TreeChange> changes;
  for (std::size_t k = 0; k < review_.Line.size() && k < review_.GraphNodes.size(); ++k) {
    const NodeJudgement& value = review_.Line[k];
    // Positions the analysis did not reach are passed over, so a judgement already in their nodes
    // is not wiped out.
    if (!value.BlackWinPercent && !value.BlackScoreLead) continue;
    if (review_.GraphNodes[k] >= walk_.Tree.Size()) continue;  // a node an undo took away
    NodeJudgement kept = value;
    if (kept.BlackWinPercent) kept.BlackWinPercent = std::clamp(*kept.BlackWinPercent, 0.0, 100.0);
    if (auto change = SetJudgement(walk_.Tree, review_.GraphNodes[k], kept, walk_.Current))
      changes.push_back(std::move(*change));
  }
  // Applied as a single edit only after the loop, so every change was built from the same tree and
  // one undo removes them together.
  ApplyEdit(Joined(std::move(changes)));
}

}  // namespace velmora
