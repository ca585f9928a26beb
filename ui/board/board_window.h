// BoardWindow: the board window, the program's main window. It holds the record shown (Record),
// the position reached in it (Position), its modes (BoardModes) and, in its canvas, the view
// (BoardView); the state it shares with the other windows is the program's (ProgramState). Its
// commands live in board_window_*.cpp, one file for each part of the window, named after it;
// which of them are enabled follows the window's modes (RefreshActions).
#pragma once

#include <QMainWindow>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board_marks.h"
#include "core/position.h"
#include "core/record.h"
#include "core/scoring.h"
#include "gtp/client.h"
#include "records/game_walk.h"
#include "records/reader.h"
#include "render/board_picture.h"
#include "render/printed_game.h"
#include "settings/recent_files.h"
#include "ui/board/board_canvas.h"
#include "ui/board/board_modes.h"
#include "ui/board/new_game_target.h"
#include "ui/common/hit_viewer.h"
#include "ui/common/language.h"
#include "ui/common/print_host.h"
#include "ui/common/window_reader_hooks.h"

class QAction;
class QDockWidget;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTimer;
class QToolButton;

namespace velmora {

class BoardImage;
class Dialogs;
class EngineHost;
class FittedLabel;
class HelpViewer;
struct ProgramState;
class AboutBox;
class NewGameDialog;
class InformationWindow;
class GameInfoDialog;
class GameTreePanel;

inline constexpr int ToolPanelHeight = 43;
// The key of 手数表示's check in the second settings file.
inline constexpr std::string_view MoveNumbersKey = "view.moveNumbers";
// The status panel's height in a font whose line fits it; a larger font's line makes it higher.
inline constexpr int StatusPanelHeight = 40;

// The keys of the game tree's view settings in the second settings file: the panel shown or
// hidden by choice (no line: shown for a record with variations), and how the next moves of the
// variations are shown.
inline constexpr std::string_view GameTreePanelKey = "view.gameTree";
inline constexpr std::string_view NextMovesKey = "view.nextMoves";
// The keys of the printed figures in the second settings file: the moves of a figure (50 without
// a line), and a new figure after every commented move ("1"; "0" or no line: not).
inline constexpr std::string_view MovesPerFigureKey = "print.movesPerFigure";
inline constexpr std::string_view FigureAtCommentsKey = "print.figureAtComments";

// What a left press on the board does: play a move, or edit the node shown (a stone set up or
// a point emptied, a mark).
enum class EditTool {
  Play,
  BlackStone,
  WhiteStone,
  EmptyPoint,
  Triangle,
  Square,
  Circle,
  Cross,
  Letter,
  Number
};
inline constexpr int EditToolCount = 10;

// Where the save command writes (RecordSaveTarget): the record's own file name, or the record
// that a replacing command is about to drop (CurrentFileName, emptied by the save).
enum class SaveTarget { RecordFile, CurrentFile };

class BoardWindow final : public QMainWindow, public NewGameTarget, public HitViewer {
  Q_OBJECT
 public:
  // Creates the window and loads the settings file of the program's folder into the program's
  // state.
  BoardWindow(ProgramState& program, Dialogs& dialogs, HelpViewer& help);
  ~BoardWindow() override;

  // The windows created after this one, in start-up order.
  void SetInformationWindow(InformationWindow* window);
  void SetGameSettingsDialog(NewGameDialog* dialog) { newGameDialog_ = dialog; }
  void SetAboutBox(AboutBox* box) { aboutBox_ = box; }
  // The search window that 検索 shows and the folder chooser that the font reaches.
  void SetSearchWindow(QWidget* window) { searchWindow_ = window; }
  void SetFolderChooser(QWidget* window) { folderChooser_ = window; }
  // The engine of the computer player; the window answers its signals from now on.
  void SetEngineHost(EngineHost* engine);

  // State other windows and the tests read: the record shown, the position reached in it, the
  // window's modes and the view of the picture.
  Record& GameRecord() { return record_; }
  Position& GamePosition() { return position_; }
  BoardModes& Modes() override { return modes_; }
  BoardView& View() { return canvas_.View(); }
  RecordViews& Views() { return views_; }
  // The comment of the node of move k on the line shown (the root's for 0), for display; empty
  // when it has none.
  QString MoveComment(int k) const;
  // The game tree walked: the current node, the line shown, the history of edits.
  const GameWalk& Walk() const { return walk_; }
  GameTreePanel* TreePanel() const { return treePanel_; }
  QDockWidget* TreeDock() const { return treeDock_; }
  EditTool Tool() const { return tool_; }
  const std::string& RecordFileName() const { return recordFileName_; }
  const std::string& CurrentFileName() const { return currentFileName_; }
  bool BoardReady() const { return boardReady_; }
  BoardCanvas& Canvas() { return canvas_; }
  BoardImage* Image() const { return boardImage_; }
  QSize ClientSize() const;

  // Start-up and window events.
  void CompleteStartUp();
  void ApplyFont();
  void OnActivated();
  // Lays the board out for the window, empties the status line and paints the picture.
  void DrawBoard();
  // Lays the board out and paints the picture with the status line of the move shown (empty
  // at move 0), the scoring's picture and result during scoring: after a resize, a font, a
  // board colour, a view or a screen of another pixel ratio.
  void RedrawBoard();
  // The whole picture from the state: the position shown with the last move's mark and the
  // marks over the board (during scoring the scoring's picture instead, with its result on the
  // status line); with moveStatus the status line of the move shown (MoveStatusText), otherwise
  // the line stays. Every change of the position ends with it.
  void PaintBoard(bool moveStatus = true);
  // What the board shows over the stones besides the last-move mark.
  const BoardMarks& Marks() const { return marks_; }

  // ﾌｧｲﾙ: 開く, 上書き保存 (true when it was written), 名前をつけて保存, 新規 (also 対局 → 設定:
  // both ask about a modified record and show the game settings dialog), フォント, 碁盤の色,
  // 終了, and the recent files (index 0..4).
  void OpenRecord();
  bool Save(SaveTarget target = SaveTarget::RecordFile);
  bool SaveAs();
  void NewGame();
  void ChooseFont();
  void ChooseBoardColour();
  void Quit();
  void OpenRecentFile(int index);
  // A record from outside (board_window_outside.cpp): the file of the command line, opened when
  // start-up completes, and a file dropped on the window; both as the open command opens
  // its dialog's file, a modified record asked about first.
  void OpenAtStartUp(const std::string& fileName);
  void OpenRecordFromOutside(const std::string& fileName);
  // Game `game` of fileName (1 for the first; a file of one game has only that), as the open
  // command opens a file, a modified record asked about first: for other windows.
  void OpenRecordFile(const std::string& fileName, int game = 1);
  // ﾌｧｲﾙ → 前の対局, 次の対局: the game before or after the one shown in the file it came from,
  // read anew, a modified record asked about first; nothing when there is no such game.
  void PreviousGame();
  void NextGame();
  // The game of its file that the record shown is (1 for the first), and the games in that file:
  // 1 and 1 for a file of one game and a new record.
  int Game() const { return game_; }
  int GameCount() const { return gameCount_; }
  // 検索, and ヘルプ: ヘルプ, 作者紹介, アンケート用紙, ﾊﾞｰｼﾞｮﾝ.
  void ShowSearchWindow();
  void ShowHelpContents();
  void ShowAuthorHelp();
  void ShowQuestionnaire();
  void ShowAboutBox();
  // ヘルプ → 表示言語: the language of the windows from the next start on, kept in the second
  // settings file; nothing follows the desktop's language.
  void ChooseLanguage(std::optional<Language> choice);
  // 鑑賞 and the tool buttons: replay; 回転: the view's symmetry 0..7.
  void NextMove();
  void PreviousMove();
  void TenForward();
  void TenBack();
  void FirstMove();
  void LastMove();
  void SetOrientation(int symmetry);
  // The game tree (board_window_tree.cpp): the node shown (the panel's click, the keys), the
  // variation before or after the one shown (Up and Down), the edits of 編集 and their undo.
  void GoToNode(NodeId node);
  void PreviousVariation();
  void NextVariation();
  void UndoEdit();
  void RedoEdit();
  void DeleteBranch();
  void PromoteVariation();
  void MakeMainLine();
  void EditGameInformation();
  void ChooseTool(EditTool tool);
  void ShowGameTreePanel(bool on);
  void ChooseNextMoveStyle(NextMoveStyle style);
  // How the next moves of variations are shown, as the second settings file keeps it.
  NextMoveStyle ChosenNextMoveStyle() const;
  // The comment edited in the information window becomes the current node's, as an edit.
  void TakeCommentEdit();
  // The wheel over the board: a notch towards the user is the next move, away the previous
  // one; touchpads' small turns add up to notches. Nothing during scoring.
  void TurnWheel(QPoint angleDelta);
  // The keys of the window (createKeys): Left and Right step one move, Page Up and Page Down
  // ten, Home and End go to the start and the last move, through the tool buttons' commands;
  // nothing during scoring, while the way back to the game covers the buttons.
  void StepByKey(void (BoardWindow::*command)());
  // 鑑賞 → 手数表示: the move numbers on the stones, on or off; kept in the second settings file.
  void ShowMoveNumbers(bool on);
  // Shows a search hit: game `game` of record fileName, `moves` moves played, in view symmetry. A
  // modified record is asked about first; once the file is read the window comes to the front
  // from the information window and shows the hit.
  bool ShowHit(const std::string& fileName, Int16 moves, Int16 symmetry, int game = 1) override;
  void ShowRecordInformation() override;
  // The information window shown again if it was closed, beside this one, without taking the
  // focus from the board (鑑賞 → 情報window, and whenever a record is opened or scored).
  void ShowInformationWindow();
  // After every step: the picture on the screen at once, and the comment of the move shown.
  void ShowCurrentMove();

  // Seam of play mode: the first change of a record marks the caption with "*".
  void MarkRecordModified();
  // ResetPosition on the board window: the position reset for the record's board size, and the end
  // of scoring (ClearScoringModes).
  void ResetBoard();
  // Leaves end-of-game scoring without the way back (a record read, a reset of the game): the
  // commands that scoring disables come back, and 対局画面に戻る stays offered until chosen.
  void ClearScoringModes();
  void RefreshRecentFileMenu();

  // Play mode (board_window_play.cpp): presses on the board and 対局 → パス; 対局 → 開始 lets the
  // computer play its move (board_window_computer.cpp).
  void PressBoard(Qt::MouseButton button, QPoint pos);
  // Plays (x, y) after the node shown, by the side to move: the variation that plays it when
  // there is one, else a new variation (the record marked modified). False, with nothing
  // changed, when the record is full.
  bool AppendMove(Int16 x, Int16 y);
  void Pass();
  void LetComputerMove();
  // The computer player (board_window_computer.cpp): the engine dialog of the menu 対局, and
  // whether the engine is thinking about a move.
  void ShowEngineDialog();
  bool ComputerThinking() const { return asked_.What == ComputerRequest::Kind::Move; }
  // The engine is asked something: a move, or the dead stones of the position scored.
  bool AwaitingEngine() const { return asked_.What != ComputerRequest::Kind::None; }
  // End-of-game scoring (board_window_scoring.cpp): 終局処理 counts the position shown (again
  // after each marking of a dead chain); 対局画面に戻る leaves scoring.
  void ScorePosition();
  void LeaveScoring();
  const Scoring& ScoringState() const { return scoring_; }
  // ｸﾘｯﾌﾟﾎﾞｰﾄﾞ (board_window_clipboard.cpp): 棋譜コピー and 盤コピー(Text).
  void CopyMoveList();
  void CopyDiagram();
  // Pictures and printing (board_window_pictures.cpp): ﾌｧｲﾙ → 画像を保存... (SVG or PNG by the
  // name's extension, 800 pixels), ｸﾘｯﾌﾟﾎﾞｰﾄﾞ → クリップボードに画像をコピー, and ﾌｧｲﾙ → 印刷...,
  // 印刷プレビュー..., PDFに書き出す... of the line shown as figures.
  void SavePicture();
  void CopyPicture();
  void PrintGame();
  void PreviewPrint();
  void ExportPdf();
  // The picture of the board shown: the position, its markup and last move, the numbers when
  // 手数表示 is on, in the board's colour and view.
  BoardPicture CurrentPicture() const;
  PictureStyle CurrentPictureStyle() const;
  // The line shown as the figures that print.
  PrintedGame GameToPrint() const;
  // The printer's dialogs; null for the toolkit's own.
  void SetPrintHost(PrintHost* host);

  void SetUpNewGame(const NewGameSetUp& game) override;
  // A new game of boardSize lines with the standard handicap stones and no game information.
  void SetUpNewGame(Int16 boardSize, Int16 handicapCount);
  void ShowInFront() override;
  // The game against the computer (board_window_game.cpp): 対局 → 投了, the person resigns; the
  // result goes into the record's RE and the computer plays no more.
  void Resign();
  // The rules of the record's RU: Chinese rules count by area, all others by territory.
  GameRules RulesOfRecord() const;

 signals:
  // The window closed for good: the program ends.
  void Closed();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Only a drag of one record file is accepted.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void createMenus();
  void createLanguageMenu(QMenu* help);
  void ShowLanguageChoice();
  void createToolBar();
  void createStatusLine();
  void createKeys();
  void createEditMenu(QMenuBar* bar);
  void createGameTreePanel();
  // Shows or hides the tree panel's dock; the window grows or shrinks by its width.
  void SetTreeDockShown(bool show);
  // The tree of the record just taken (its file's game, or one of its own), walked from its
  // root; the panel shown or hidden for it.
  void TakeTree();
  // The record, position, marks, picture, comment, panel and commands of the node shown.
  void ShowTreePosition();
  // The record (the line shown), the position (of the path to the node shown) and the marks.
  void SetUpTreePosition();
  // An edit of the tree made part of its history, the record marked modified, the node shown.
  void ApplyEdit(std::optional<TreeChange> change, bool byHand = false);
  // The information window's lines and comment of the tree shown.
  void ShowTreeInformation();
  // A press on the board with an editing tool.
  void EditAt(int x, int y);
  // Enables the window's commands after its state (modes_, asked_, the engine, the position),
  // all of them at every call; called wherever that state changes, and before the menu 対局
  // shows, since whether the computer has the move changes with every step through the record.
  // - Replay and play: 上書き保存 while the record has unsaved changes, 開始 while the computer
  //   has the move (ComputerMayMove); the rest enabled.
  // - The computer thinking about its move: no パス, 終局処理 or 開始, the move being the
  //   computer's. Its judgement of the dead stones, asked for during scoring, takes nothing more.
  // - Scoring: no 終局処理, パス, 開始, 検索, nor the menus 鑑賞, 回転 and ｸﾘｯﾌﾟﾎﾞｰﾄﾞ.
  // - 投了 while the computer plays one colour in a game not ended, outside scoring.
  // - The way back (BackToGame): 対局画面に戻る until it is chosen, and its button over the tool
  //   buttons while a scoring offers it.
  // The save tool button is no part of it: it stays enabled.
  void RefreshActions();
  void LayoutPanels();
  // StatusPanelHeight, or more where the status line's font needs it.
  int StatusHeight() const;
  // The board's geometry for the client area (the view's margin, radius and cell), the window
  // fitted to a 19-line board.
  void LayOutBoard();
  void SetClientSize(int width, int height);

  // A record read in board mode and set up at its start, with the reader's effects on the
  // windows, before it replaces the record shown.
  struct LoadedRecord {
    RecordViews Views;
    Record Read;
    Position Start;
    ReadEffects Effects;
    std::string File;
    LoadResult Result;    // the game read and the games of the file, and whether in part
    bool Partly = false;  // Result.ReadInPart(): the moves read up to where the read stopped
  };

  bool AskAboutModifiedRecord(const QString& text);
  // Reads game `game` of fileName; a file that cannot be opened, or a record the window cannot
  // hold, is reported and changes nothing.
  bool LoadRecordFile(const std::string& fileName, LoadedRecord& record, int game = 1);
  void TakeRecord(LoadedRecord&& record);
  // The record just taken is unmodified and belongs to its file (the caption, the save target),
  // unless it was read only in part.
  void BindRecordFile(bool partly);
  void OpenChosenRecord(const std::string& fileName, int game = 1);
  // Steps `by` games through the file of the record shown (PreviousGame, NextGame).
  void StepGame(int by);
  bool WriteRecord(const std::string& target);
  // "Velmora（name）", with "  2 / 7" after the name when the file holds several games.
  void SetRecordCaption(const std::string& fileName);
  void CheckRotationItem(int symmetry);
  void ShowHelp(int context);

  // What the engine was asked, while its answer is awaited.
  struct ComputerRequest {
    enum class Kind { None, Move, DeadStones };
    Kind What = Kind::None;
    int Number = 0;
    gtp::EnginePosition Asked;
  };
  // The status line shows text, unless the computer's state has something to say: while the
  // engine is asked something (the line is written again when the answer comes), or in place of
  // an empty line when the computer has the first move.
  void ShowStatusLine(const QString& text);
  // Ends a request to the engine, whose answer is then dropped: the position it was asked about
  // is no longer the one shown, or the person takes the move back.
  void StopComputerThinking();
  void ComputerReply();
  bool ComputerHasTurn() const;
  // 開始 can ask the engine for a move: there is one, not thinking, no scoring, the computer has
  // the move and the record room for it.
  bool ComputerMayMove() const;
  gtp::EnginePosition PositionShown() const;
  void BeginThinking(ComputerRequest::Kind kind, int number);
  void EndThinking();
  void OnComputerMove(int request, const gtp::MoveAnswer& answer);
  void PlayComputerMove(const gtp::EngineMove& move, Int16 colour);
  void OnEngineStatus();
  void ComputerFault(const gtp::EngineError& error, std::chrono::milliseconds limit);
  void SwitchComputerOff();
  void RestoreStatusLine();
  void RequestDeadStones();
  void OnDeadStones(int request, const gtp::DeadStonesAnswer& answer);
  void MarkDeadChainAt(int x, int y);
  void DrawScoredPosition();
  void ShowScoreResult();
  // The picture during scoring: the board as scored (DrawScoredPosition), the territory marks
  // and the result on the status line.
  void RestoreScoringPicture();
  void CopyLinesToClipboard(const std::vector<std::string>& lines);
  // The game against the computer (board_window_game.cpp).
  // The root of a new game: names, komi, rules, handicap and date of newGame_, no edit of its
  // own; the game information the other commands read follows.
  void WriteNewGameInformation();
  // A free handicap stone of Black at the press, while stones are left to place.
  void PlaceHandicapStone(int x, int y);
  // After a move of a game against the computer: two passes in a row end it in scoring.
  bool EndedByPasses();
  // The record's RE, as an edit; the computer plays no more.
  void WriteResult(const std::string& result);
  // The komi of the record: the root's, else the one it was read with.
  std::optional<Komi> KomiOfRecord() const;
  // During a scoring that two passes began, each count's result with komi (by the record's
  // rules) as RE: one edit, which the next count replaces.
  void WriteScoredResult();

  void LoadSettingsFile();
  void SaveSettingsFile();

  ProgramState& program_;
  Dialogs& dialogs_;
  HelpViewer& help_;

  Record record_;
  Position position_;
  BoardMarks marks_;
  GameWalk walk_;
  std::unique_ptr<Record> pathRecord_ = std::make_unique<Record>();  // the path to the node
                                                                     // shown, whose position
                                                                     // position_ is
  std::unique_ptr<Record> loaded_;
  // The line and the edits of the tree that record_ was made of.
  std::vector<NodeId> recordLine_;
  std::uint64_t recordEdits_ = 0;  // the record as read or last saved: what an unedited save
                                   // writes
  EditTool tool_ = EditTool::Play;
  GameTreePanel* treePanel_ = nullptr;
  QDockWidget* treeDock_ = nullptr;
  GameInfoDialog* gameInfoDialog_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  QAction* deleteBranchAction_ = nullptr;
  QAction* promoteAction_ = nullptr;
  QAction* mainLineAction_ = nullptr;
  QAction* gameTreeAction_ = nullptr;
  std::array<QAction*, EditToolCount> toolActions_{};
  std::array<QAction*, 3> nextMoveActions_{};  // the markup and next moves drawn over the position
  BoardModes modes_;
  Scoring scoring_;
  RecordViews views_;
  std::string recordFileName_;   // the file name the open dialog holds
  std::string currentFileName_;  // the record a replacing command is about to drop
  std::string startFile_;        // the command line's file, until start-up opens it
  // The file the record was read from or last saved to, also when read in part (empty for a new
  // record), the game of it that the record is, and the games it holds: what 前の対局 and
  // 次の対局 step through.
  std::string gameFile_;
  int game_ = 1;
  int gameCount_ = 1;
  bool boardReady_ = false;
  bool resizeEnabled_ = false;
  int wheelTurn_ = 0;  // eighths of a degree the wheel turned that made no step yet
  QFont fontDialogFont_;
  QString fontDialogName_;
  EngineHost* engine_ = nullptr;
  ComputerRequest asked_;
  NewGameSetUp newGame_;                 // what the game settings dialog set up last
  bool passesEnded_ = false;             // the scoring shown was begun by two passes
  std::uint64_t resultEdits_ = 0;        // walk_.Edits just after the last RE of a count
  std::vector<Int16> engineDeadLabels_;  // chains the engine marked dead, which a press revives
  bool announceEngine_ = false;          // the engine dialog asked for a start: say how it went

  InformationWindow* informationWindow_ = nullptr;
  NewGameDialog* newGameDialog_ = nullptr;
  AboutBox* aboutBox_ = nullptr;
  QWidget* searchWindow_ = nullptr;
  QWidget* folderChooser_ = nullptr;

  QFrame* statusPanel_ = nullptr;
  QFrame* toolPanel_ = nullptr;
  FittedLabel* statusLabel_ = nullptr;
  BoardImage* boardImage_ = nullptr;
  QPushButton* backToGameButton_ = nullptr;
  QTimer* startUpTimer_ = nullptr;
  BoardCanvas canvas_;

  QAction* saveAction_ = nullptr;
  QAction* previousGameAction_ = nullptr;
  QAction* nextGameAction_ = nullptr;
  QAction* scoringAction_ = nullptr;
  QAction* backToGameAction_ = nullptr;
  QAction* passAction_ = nullptr;
  QAction* resignAction_ = nullptr;
  QAction* computerMoveAction_ = nullptr;
  QMenu* replayMenu_ = nullptr;
  QMenu* rotationMenu_ = nullptr;
  QMenu* clipboardMenu_ = nullptr;
  QAction* searchAction_ = nullptr;
  QAction* moveNumbersAction_ = nullptr;
  std::array<QAction*, RecentFileCount> recentFileActions_{};
  std::array<QAction*, 8> rotationItems_{};
  std::array<QAction*, 3> languageItems_{};  // the desktop's language, 日本語, English
  QActionGroup* rotationGroup_ = nullptr;
  std::unique_ptr<PrintHost> ownPrintHost_ = std::make_unique<QtPrintHost>();
  PrintHost* printHost_ = ownPrintHost_.get();
};

}  // namespace velmora
