// Which engine is the computer player: the game settings dialog's computer boxes follow it, the
// engine dialog keeps its command line and time limit in the settings and starts it, and the
// --engine option and VELMORA_GTP_ENGINE override the settings.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCheckBox>
#include <QCommandLineParser>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "gtp/command_line.h"
#include "tests/ui/computer_support.h"
#include "ui/board/engine_host.h"
#include "ui/board/new_game_dialog.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// VELMORA_GTP_ENGINE as a test sets it, and unset again afterwards.
class EngineVariable {
 public:
  // Without a value the constructor clears the variable, so a test can rely on its absence even if
  // the shell that runs the tests has set it.
  explicit EngineVariable(const char* value = nullptr) {
    if (value)
      ::setenv(gtp::EngineCommandVariable, value, 1);
    else
      ::unsetenv(gtp::EngineCommandVariable);
  }
  // The earlier value is not put back: once an object goes, the variable is unset for the rest of
  // the process. With two objects alive in one scope, the first to be destroyed already clears the
  // variable for both.
  ~EngineVariable() { ::unsetenv(gtp::EngineCommandVariable); }
};

// The lookup is by object name and gives null for a name the dialog does not have; the tests use
// the result unchecked. CheckBox1 and CheckBox3 are the person's boxes for Black and White,
// CheckBox2 and CheckBox4 the computer's.
QCheckBox* Box(const StartedProgram& program, const char* name) {
  return program.Windows->GameSettings->findChild<QCheckBox*>(QString::fromLatin1(name));
}

// Waits, with events processed, for the state to leave Starting. A failed start counts as settled
// too, so true does not mean that the engine is ready; and a call made before the start was
// triggered returns at once. False means that ten seconds went by.
bool Settled(const StartedProgram& program) {
  return QTest::qWaitFor(
      [&] { return program.Windows->Engine->State() != EngineHost::Status::Starting; }, 10000);
}

TEST(GameSettingsComputer, WithoutAnEngineTheBoxesStayDisabledAndSayWhy) {
  ProgramFolder folder;
  StartedProgram program(folder);  // an engine that is not there
  NewGameDialog& dialog = *program.Windows->GameSettings;
  dialog.show();
  ASSERT_TRUE(Settled(program));
  // Both colours' computer boxes are checked, since each must be disabled and carry the reason in
  // its own tool tip.
  for (const char* name : {"CheckBox2", "CheckBox4"}) {
    QCheckBox* box = Box(program, name);
    EXPECT_FALSE(box->isEnabled()) << name;
    EXPECT_EQ(box->text(), QStringLiteral("Lunetta"));
    EXPECT_TRUE(box->toolTip().startsWith(QStringLiteral("囲碁エンジンを起動できません")));
    EXPECT_TRUE(box->toolTip().contains(QStringLiteral("velmora-test-engine")));
  }
  dialog.hide();
  EXPECT_TRUE(program.Dialogs.Calls().empty());  // no message unless the computer is asked for
}

TEST(GameSettingsComputer, TheBoxesNameTheEngineAndACancelledTickChangesNoPlayer) {
  ComputerProgram c("name = Tesuji\nversion = 2.1\n");
  NewGameDialog& dialog = *c.program.Windows->GameSettings;
  QCheckBox* white = Box(c.program, "CheckBox4");
  QCheckBox* whitePerson = Box(c.program, "CheckBox3");
  auto* whiteName = dialog.findChild<QLineEdit*>(QStringLiteral("WhiteNameEdit"));
  // The engine starts when the dialog is first shown, so until then the box has nothing to offer
  // and is disabled.
  EXPECT_FALSE(white->isEnabled());
  dialog.show();
  // The wait is on the box itself, not on the engine's state, because the caption and tool tip
  // checked next come with its enabling. The caption joins the scripted name and version: Tesuji
  // and 2.1 give "Tesuji 2.1".
  ASSERT_TRUE(QTest::qWaitFor([&] { return white->isEnabled(); }, 10000));
  EXPECT_TRUE(Box(c.program, "CheckBox2")->isEnabled());
  EXPECT_EQ(white->text(), QStringLiteral("Tesuji 2.1"));
  EXPECT_EQ(white->toolTip(), FromUtf8(c.engine.CommandLine()));

  QTest::mouseClick(white, Qt::LeftButton);
  EXPECT_TRUE(white->isChecked());
  EXPECT_FALSE(whitePerson->isChecked());
  EXPECT_EQ(whiteName->text(), QStringLiteral("Tesuji 2.1"));
  // The tick reaches the game's modes at once, before OK is pressed. That is why Cancel has
  // something to undo, and why the modes are read again after it.
  EXPECT_EQ(c.Game().modes.WhitePlayer, Player::Computer);
  dialog.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
  EXPECT_EQ(c.Game().modes.WhitePlayer, Player::Person);
  EXPECT_EQ(c.Game().modes.ComputerSides, 0);
  // Showing the dialog a second time must not bring back the cancelled choice, neither in the
  // boxes nor as the engine's name left in the field.
  dialog.show();
  EXPECT_FALSE(white->isChecked());
  EXPECT_TRUE(whitePerson->isChecked());
  EXPECT_TRUE(whiteName->text().isEmpty());
  dialog.hide();
}

// Each colour has exactly one player: a box ticked clears the other, and clearing the one
// ticked gives the colour back to the person. A name typed stays whoever plays.
TEST(GameSettingsComputer, PersonAndComputerAreNeverTickedTogether) {
  ComputerProgram c;
  NewGameDialog& dialog = *c.program.Windows->GameSettings;
  QCheckBox* person = Box(c.program, "CheckBox1");
  QCheckBox* computer = Box(c.program, "CheckBox2");
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("BlackNameEdit"));
  dialog.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return computer->isEnabled(); }, 10000));
  // The caption is also the text the dialog puts into the name field, so it is kept here as the
  // expected name for the steps.
  const QString engine = computer->text();
  struct Step {
    QCheckBox* clicked;
    bool personAfter;
    Player player;
    QString nameAfter;
  };
  // The steps run on one dialog, each starting from the state the last one left, so their order
  // matters. The third clicks the person's box while it is already ticked and expects it to stay
  // so; the fifth clears the computer's box and expects the person's to come back by itself.
  const Step steps[] = {
      {computer, false, Player::Computer, engine},  // the engine's name comes in
      {person, true, Player::Person, QString()},    // and goes with it
      {person, true, Player::Person, QString()},    // the person alone stays ticked
      {computer, false, Player::Computer, engine},
      {computer, true, Player::Person, QString()},  // cleared: the person plays
  };
  for (const Step& step : steps) {
    QTest::mouseClick(step.clicked, Qt::LeftButton);
    SCOPED_TRACE(step.clicked->objectName().toStdString());
    EXPECT_EQ(person->isChecked(), step.personAfter);
    EXPECT_NE(computer->isChecked(), person->isChecked());
    EXPECT_EQ(c.Game().modes.BlackPlayer, step.player);
    EXPECT_EQ(name->text(), step.nameAfter);
  }
  // The last step left the person ticked, so the next click ticks the computer. The typed name
  // differs from the engine's, and must therefore survive both the change to the computer and the
  // change back.
  name->setText(QStringLiteral("本因坊"));
  QTest::mouseClick(computer, Qt::LeftButton);
  EXPECT_EQ(name->text(), QStringLiteral("本因坊"));
  QTest::mouseClick(person, Qt::LeftButton);
  EXPECT_EQ(name->text(), QStringLiteral("本因坊"));
  dialog.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
}

QLineEdit* Command(QDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("EditEngine")); }
QSpinBox* Seconds(QDialog& d) { return d.findChild<QSpinBox*>(QStringLiteral("SpinTimeLimit")); }
void Click(QDialog& d, const char* name) {
  d.findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

TEST(EngineDialog, KeepsTheEngineInTheSettingsAndStartsItAtOnce) {
  // The environment overrides the settings, so it has to be empty here for the command typed into
  // the dialog to take effect.
  const EngineVariable none;
  // Declared before the program so that it is destroyed after it: the scripted engine outlasts the
  // program that runs it.
  testing::ScriptedEngine engine;
  ProgramFolder folder;
  StartedProgram program(folder, true, std::nullopt);  // no --engine
  // The function is queued before the action is triggered and runs while the dialog is open,
  // inside trigger(). Its captures by reference are therefore still alive when it is called.
  program.Dialogs.ThenExec([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("囲碁エンジンの設定"));
    EXPECT_EQ(Command(d)->text(), QStringLiteral("gnugo --mode gtp --level 10"));
    EXPECT_EQ(Seconds(d)->value(), 30);
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LabelEngineState"))->text(),
              QStringLiteral("まだ起動していません。"));
    Command(d)->setText(FromUtf8(engine.CommandLine()));
    Seconds(d)->setValue(5);
    Click(d, "OKBtn");
    return d.result();
  });
  program.Action("mnuEngine")->trigger();
  EXPECT_EQ(program.State().More.Text(EngineCommandKey), engine.CommandLine());
  EXPECT_EQ(program.Windows->Engine->TimeLimit(), std::chrono::seconds(5));
  ASSERT_TRUE(Settled(program));
  // The success message comes only after the engine has answered, hence the wait before the trace
  // is compared.
  EXPECT_EQ(program.Dialogs.Trace(), QStringLiteral("Exec Information"));
  EXPECT_EQ(LastMessage(program.Dialogs),
            QStringLiteral("囲碁エンジン「Scripted Engine 1.0」と対局できます。"));

  // A command that names no program is reported at once, with the command.
  program.Dialogs.ThenExec([](QDialog& d) {
    Command(d)->setText(QStringLiteral("/nonexistent/engine --gtp"));
    Click(d, "OKBtn");
    return d.result();
  });
  program.Action("mnuEngine")->trigger();
  ASSERT_TRUE(Settled(program));
  // The trace grows over the whole test and still begins with the first dialog's calls, so only
  // its end is compared.
  EXPECT_TRUE(program.Dialogs.Trace().endsWith(QStringLiteral("Exec Error")));
  // Only the first two lines have a fixed text; the message may go on after them, so the size is
  // checked as a minimum.
  const QStringList message = LastMessage(program.Dialogs).split(u'\n');
  ASSERT_GE(message.size(), 2);
  EXPECT_EQ(message[0], QStringLiteral("囲碁エンジンを起動できません。"));
  EXPECT_EQ(message[1], QStringLiteral("コマンド: /nonexistent/engine --gtp"));

  // An unclosed quote is refused and the dialog stays; the defaults are not written.
  program.Dialogs.ThenExec([&](QDialog& d) {
    Command(d)->setText(QStringLiteral("gnugo 'x"));
    Click(d, "OKBtn");
    EXPECT_TRUE(d.isVisible());
    // Read inside the function, while the dialog is still open, because the refusal is shown
    // during the click on OK.
    EXPECT_EQ(LastMessage(program.Dialogs),
              QStringLiteral("コマンドが読めません。引用符が閉じていないか、改行があります。"));
    // The default button fills the two fields and nothing more: after Cancel the stored command is
    // still the one from the second dialog.
    Click(d, "DefaultBtn");
    EXPECT_EQ(Command(d)->text(), QStringLiteral("gnugo --mode gtp --level 10"));
    EXPECT_EQ(Seconds(d)->value(), 30);
    Click(d, "CancelBtn");
    return d.result();
  });
  program.Action("mnuEngine")->trigger();
  EXPECT_EQ(program.State().More.Text(EngineCommandKey), "/nonexistent/engine --gtp");

  // Written with the settings at closing.
  program.Board().close();
  // The limit in the file is the 5 from the first dialog. The second one changed the command
  // alone, and the third was cancelled with 30 in its field.
  QFile conf(FromUtf8(folder.PathOf("Velmora.conf")));
  ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
  const QByteArray bytes = conf.readAll();
  EXPECT_TRUE(bytes.contains("gtp.command=/nonexistent/engine --gtp\r\n"));
  EXPECT_TRUE(bytes.contains("gtp.timeLimit=5\r\n"));
}

TEST(EngineDialog, TheOptionOverridesTheEnvironmentWhichOverridesTheSettings) {
  testing::ScriptedEngine fromEnvironment("name = Environment\n");
  testing::ScriptedEngine fromOption("name = Option\n");
  const EngineVariable variable(fromEnvironment.CommandLine().c_str());
  struct Case {
    std::optional<std::string> option;
    const char* caption;
    const char* note;
  };
  // The environment variable is set in both cases, so the second shows the option winning over the
  // environment as well as over the settings.
  const Case cases[] = {
      {std::nullopt, "Environment 1.0", "環境変数 VELMORA_GTP_ENGINE"},
      {fromOption.CommandLine(), "Option 1.0", "起動オプション --engine"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.caption);
    ProgramFolder folder;
    StartedProgram program(folder, true, t.option);
    // The settings name a program that does not exist. An engine started from them could not give
    // the expected caption, so the caption proves which source was used.
    program.State().More.SetText(EngineCommandKey, "/nonexistent/from-settings");
    NewGameDialog& dialog = *program.Windows->GameSettings;
    dialog.show();
    ASSERT_TRUE(Settled(program));
    EXPECT_EQ(Box(program, "CheckBox2")->text(), QString::fromUtf8(t.caption));
    dialog.hide();
    program.Dialogs.ThenExec([&](QDialog& d) {
      EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("LabelEngineState"))
                      ->text()
                      .contains(QString::fromUtf8(t.note)));
      Click(d, "OKBtn");  // the settings change, the engine in force does not
      return d.result();
    });
    program.Action("mnuEngine")->trigger();
    // There is no wait before this check: the state must still be Ready straight after OK. A
    // restart would also have ended in a message, and the trace holds the Exec alone.
    EXPECT_EQ(program.Windows->Engine->State(), EngineHost::Status::Ready);
    EXPECT_EQ(program.Dialogs.Trace(), QStringLiteral("Exec"));
  }
}

TEST(StartOptions, TheEngineOptionAndWhereTheCommandComesFrom) {
  QCommandLineParser parser;
  AddStartOptions(parser);
  // The command with its spaces is a single argument here, and must come out of the parser as one
  // string.
  ASSERT_TRUE(parser.parse({QStringLiteral("velmora"), QStringLiteral("--engine"),
                            QStringLiteral("gnugo --mode gtp --level 1")}));
  EXPECT_EQ(ReadStartOptions(parser).EngineCommand, "gnugo --mode gtp --level 1");
  QCommandLineParser none;
  AddStartOptions(none);
  ASSERT_TRUE(none.parse({QStringLiteral("velmora")}));
  EXPECT_EQ(ReadStartOptions(none).EngineCommand, std::nullopt);

  MoreSettings settings;
  // From here the sources are added from weakest to strongest, with the weaker ones left in place:
  // default, settings, environment, option. Each pair of checks thus shows the new source
  // overriding those before it.
  const EngineVariable unset;
  EXPECT_EQ(ChosenEngineSource(std::nullopt, settings), EngineCommandSource::Default);
  EXPECT_EQ(ChosenEngineCommand(std::nullopt, settings), "gnugo --mode gtp --level 10");
  settings.SetText(EngineCommandKey, "katago gtp");
  EXPECT_EQ(ChosenEngineSource(std::nullopt, settings), EngineCommandSource::Settings);
  EXPECT_EQ(ChosenEngineCommand(std::nullopt, settings), "katago gtp");
  const EngineVariable set("leelaz --gtp");
  EXPECT_EQ(ChosenEngineSource(std::nullopt, settings), EngineCommandSource::Environment);
  EXPECT_EQ(ChosenEngineCommand(std::nullopt, settings), "leelaz --gtp");
  EXPECT_EQ(ChosenEngineSource(std::string("gnugo --mode gtp"), settings), EngineCommandSource::Option);
  EXPECT_EQ(ChosenEngineCommand(std::string("gnugo --mode gtp"), settings), "gnugo --mode gtp");
  // A blank option is no option.
  EXPECT_EQ(ChosenEngineSource(std::string("  "), settings), EngineCommandSource::Environment);

  // The time limit: seconds within 1..3600, else the default of 30.
  EXPECT_EQ(EngineTimeLimit(settings), std::chrono::seconds(30));
  settings.SetText(EngineTimeLimitKey, "90");
  EXPECT_EQ(EngineTimeLimit(settings), std::chrono::seconds(90));
  // With a limit of 90 seconds the dead stones get 360, four times as long.
  EXPECT_EQ(DeadStonesTimeLimit(EngineTimeLimit(settings)), std::chrono::seconds(360));
  // A value out of range is not moved to the nearest bound: 0 gives 30, the same as no entry, and
  // not 1.
  settings.SetText(EngineTimeLimitKey, "0");
  EXPECT_EQ(EngineTimeLimit(settings), std::chrono::seconds(30));
}

}  // namespace
}  // namespace velmora
