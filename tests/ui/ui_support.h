// Shared pieces of the window tests: the application object, a program folder of its own for
// every test, record files written on the spot, and the windows of a started program answered
// by a script.
#pragma once

#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/velmora_windows.h"
#include "ui/board/board_window.h"
#include "ui/information/information_window.h"
#include "ui/common/language.h"
#include "ui/common/scripted_dialogs.h"

// Waits (processing events, up to five seconds) until cond holds, and fails the test when it
// never does. QTest's own QTRY_ macros report to QTest, not to the test framework used here.
#define VELMORA_WAIT_FOR(cond) \
  ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(cond); }, 5000)) << "never: " #cond

class QAction;

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace velmora {

// Failures name the player.
inline void PrintTo(Player player, std::ostream* out) {
  *out << (player == Player::Computer ? "Player::Computer" : "Player::Person");
}

// The board window's game as the tests read it.
struct BoardGame {
  explicit BoardGame(BoardWindow& board)
      : record(board.GameRecord()),
        position(board.GamePosition()),
        modes(board.Modes()),
        view(board.View()) {}
  Record& record;
  Position& position;
  BoardModes& modes;
  BoardView& view;
};

// A folder standing for the start directory, with record files written into it.
class ProgramFolder {
 public:
  ProgramFolder();
  std::string Path() const;
  // Writes bytes to name inside the folder; the full path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  std::string PathOf(const std::string& name) const;

 private:
  QTemporaryDir dir_;
};

// The windows created while it lives speak language; those created after it Japanese again, as
// every test's windows do unless they ask.
class WindowLanguage {
 public:
  explicit WindowLanguage(Language language) { InstallLanguage(language); }
  ~WindowLanguage() { InstallLanguage(Language::Japanese); }
  WindowLanguage(const WindowLanguage&) = delete;
  WindowLanguage& operator=(const WindowLanguage&) = delete;
};

// An engine command that names no program: the computer player is not available, quietly.
inline const std::string NoEngine = "/nonexistent/velmora-test-engine";

// The program as started from a folder: the windows created, the start-up timer run. engine is
// the --engine option; the tests' programs have no computer player unless they ask for one.
struct StartedProgram {
  explicit StartedProgram(const ProgramFolder& folder, bool runTimer = true,
                          std::optional<std::string> engine = NoEngine);
  ~StartedProgram();
  BoardWindow& Board() const { return *Windows->Board; }
  ProgramState& State() const { return Windows->State; }
  QAction* Action(const char* name) const;
  QString Caption() const;
  QString StatusLine() const;

  ScriptedDialogs Dialogs;
  std::unique_ptr<VelmoraWindows> Windows;
};

// A record of n moves in SGF in which no stone is ever captured: Black fills the rows from the
// top, White from the bottom.
std::string QuietSgf(int moves, const std::string& properties = "");
// An SGF record of MaxMoves moves, the most a record holds, on size lines: two stones, then passes.
std::string FullRecord(int size);
QRgb PixelAt(const QImage& image, QPoint p);
// The bytes of a file, and a test failure when it cannot be read.
std::string FileText(const std::string& path);

// A mouse press on imgGOBAN at the centre of record point (x, y) as the current view shows it.
void PressPoint(BoardWindow& board, int x, int y, Qt::MouseButton button = Qt::LeftButton);
// A mouse press at pixel pos of imgGOBAN.
void PressPixel(BoardWindow& board, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
// Plays letter pairs ("dd" is (4, 4)) by presses on the board; "tt" chooses パス.
void PlayMoves(BoardWindow& board, const std::vector<std::string>& pairs);
// The colour of the board picture at record point (x, y) shifted by (dx, dy) pixels.
QRgb PixelNear(BoardWindow& board, int x, int y, int dx = 0, int dy = 0);
// The stones of the position whose centre shows the red last-move mark on the picture.
std::vector<BoardPoint> RedMarkedStones(BoardWindow& board);

// The information window's widgets, found by their names: the record list (ListBox1), the
// second list of the scoring result and the hits (ListBox2), the hidden text of the last
// clipboard export (Memo2) and the comment of the move shown (memComment).
QListWidget* RecordList(const InformationWindow& window);
QListWidget* SecondList(const InformationWindow& window);
QPlainTextEdit* CopiedText(const InformationWindow& window);
QPlainTextEdit* CommentBox(const InformationWindow& window);

}  // namespace velmora
