/*
 * Lets tests start a game through the settings dialog, wait for the engine and read what came of
 * it. StartNewGame queues a script that fills in the dialog, then calls NewGame, which runs it.
 * After a move that sets the engine thinking, a test calls AnswerCame before it looks at the
 * position. The remaining helpers turn a record's moves into points and find the newest message
 * shown.
 */
#include "tests/ui/computer_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace velmora {

void StartNewGame(StartedProgram& program, const NewGameSetting& setting) {
  // With no unsaved changes, NewGame can go straight to the dialog, the one answer scripted here.
  program.Board().Modes().RecordModified = false;
  program.Dialogs.ThenExec([setting](QDialog& d) {
    auto* size = d.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    // findText needs the exact entry, and the one for 9 lines begins with a space. A miss would
    // give -1 and clear the choice.
    size->setCurrentIndex(size->findText(setting.Size == 9 ? QStringLiteral(" 9路盤")
                                                            : QString::number(setting.Size) +
                                                                  QStringLiteral("路盤")));
    auto* handicap = d.findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    handicap->setCurrentIndex(handicap->findText(QString::number(setting.Handicap) + u'子'));
    auto* black = d.findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
    auto* white = d.findChild<QCheckBox*>(QStringLiteral("CheckBox4"));
    // The colour boxes stay disabled until the engine is ready, so a game with a computer player
    // waits for that.
    if (setting.ComputerBlack || setting.ComputerWhite) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return black->isEnabled(); }, 10000))
          << "the engine never became ready";
    }
    black->setChecked(setting.ComputerBlack);
    white->setChecked(setting.ComputerWhite);
    d.findChild<QComboBox*>(QStringLiteral("PlacementBox"))->setCurrentIndex(setting.FreeHandicap);
    d.findChild<QDoubleSpinBox*>(QStringLiteral("KomiBox"))->setValue(setting.Komi);
    d.findChild<QComboBox*>(QStringLiteral("RulesBox"))->setCurrentIndex(setting.Chinese);
    if (!setting.BlackName.isEmpty())
      d.findChild<QLineEdit*>(QStringLiteral("BlackNameEdit"))->setText(setting.BlackName);
    if (!setting.WhiteName.isEmpty())
      d.findChild<QLineEdit*>(QStringLiteral("WhiteNameEdit"))->setText(setting.WhiteName);
    d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    return d.result();
  });
  program.Board().NewGame();
  // The board window comes back to the front, and its activation redraws the board (and empties
  // the status line) before the test goes on.
  QCoreApplication::processEvents();
}

// Keeps events running while it waits, so the answer can arrive; false means that the time ran
// out.
bool AnswerCame(const BoardWindow& board, int seconds) {
  return QTest::qWaitFor(
      [&] { return !board.AwaitingEngine(); }, seconds * 1000);
}

std::vector<BoardPoint> RecordMoves(const Record& record) {
  std::vector<BoardPoint> moves;
  // Moves are numbered from 1, so index 0 is left out.
  for (int k = 1; k <= record.MoveCount; ++k)
    moves.push_back({record.MoveX[static_cast<std::size_t>(k)], record.MoveY[static_cast<std::size_t>(k)]});
  return moves;
}

// Searches from the newest call back, passing over other kinds; without a message the text is
// empty.
QString LastMessage(const ScriptedDialogs& dialogs) {
  for (auto it = dialogs.Calls().rbegin(); it != dialogs.Calls().rend(); ++it)
    if (it->Kind == QStringLiteral("Information") || it->Kind == QStringLiteral("Error"))
      return it->Text;
  return {};
}

}  // namespace velmora
