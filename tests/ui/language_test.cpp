// The language of the windows: chosen at start by --lang, the Help menu's choice kept in
// Velmora.conf, or the desktop's languages; the board's lines in Japanese and in English.
#include "ui/common/language.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCommandLineParser>
#include <QDialogButtonBox>
#include <QPushButton>

#include "core/replay.h"
#include "core/scoring.h"
#include "settings/more_settings.h"
#include "tests/ui/search_support.h"
#include "tests/ui/ui_support.h"
#include "ui/board/game_texts.h"
#include "ui/board/new_game_dialog.h"
#include "ui/common/text_codec.h"
#include "ui/search/search_window.h"

namespace velmora {
namespace {

TEST(Language, TheDesktopsFirstLanguageThatTheProgramHas) {
  const struct {
    QStringList UiLanguages;
    Language Expected;
  } cases[] = {
      {{"ja-JP", "ja-Jpan-JP", "ja"}, Language::Japanese},  // LANG=ja_JP.UTF-8
      {{"en-US", "en-Latn-US", "en"}, Language::English},
      {{"C"}, Language::English},  // LANG=C, or nothing set
      {{}, Language::English},
      {{"de-DE", "de"}, Language::English},  // a language without a translation
      {{"fr", "ja", "en"}, Language::Japanese},  // LANGUAGE=fr:ja:en
      {{"fr", "en-GB", "ja"}, Language::English},
      {{"en", "ja"}, Language::English},  // LANGUAGE=en:ja over LANG=ja_JP
      {{"ja_JP"}, Language::Japanese},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LanguageOfDesktop(c.UiLanguages), c.Expected) << c.UiLanguages.join(u',').toStdString();
}

TEST(Language, TheOptionOverTheMenusChoiceOverTheDesktop) {
  MoreSettings follows;
  MoreSettings english;
  english.SetText(LanguageKey, "en");
  MoreSettings japanese;
  japanese.SetText(LanguageKey, "ja");
  MoreSettings unknown;  // a value this version does not know follows the desktop
  unknown.SetText(LanguageKey, "fr");
  const QStringList desktopJa{"ja-JP"};
  const QStringList desktopEn{"en-US"};

  EXPECT_EQ(StartLanguage(std::nullopt, follows, desktopJa), Language::Japanese);
  EXPECT_EQ(StartLanguage(std::nullopt, follows, desktopEn), Language::English);
  EXPECT_EQ(StartLanguage(std::nullopt, english, desktopJa), Language::English);
  EXPECT_EQ(StartLanguage(std::nullopt, japanese, desktopEn), Language::Japanese);
  EXPECT_EQ(StartLanguage(std::nullopt, unknown, desktopJa), Language::Japanese);
  EXPECT_EQ(StartLanguage(Language::Japanese, english, desktopEn), Language::Japanese);
  EXPECT_EQ(StartLanguage(Language::English, japanese, desktopJa), Language::English);
}

TEST(Language, TheLangOptionTakesJaOrEn) {
  const struct {
    QStringList Arguments;
    std::optional<Language> Expected;
    bool Problem;
  } cases[] = {
      {{"velmora"}, std::nullopt, false},
      {{"velmora", "--lang", "en"}, Language::English, false},
      {{"velmora", "--lang=ja", "game.sgf"}, Language::Japanese, false},
      {{"velmora", "--lang", "fr"}, std::nullopt, true},
      {{"velmora", "--lang", "EN"}, std::nullopt, true},
      {{"velmora", "--lang="}, std::nullopt, true},
  };
  for (const auto& c : cases) {
    QCommandLineParser parser;
    AddStartOptions(parser);
    ASSERT_TRUE(parser.parse(c.Arguments));
    QString problem;
    EXPECT_EQ(ReadLanguageOption(parser, problem), c.Expected) << c.Arguments.join(u' ').toStdString();
    EXPECT_EQ(!problem.isEmpty(), c.Problem) << problem.toStdString();
  }
  QCommandLineParser withFile;
  AddStartOptions(withFile);
  ASSERT_TRUE(withFile.parse({"velmora", "--lang", "en", "/tmp/game.sgf"}));
  EXPECT_EQ(ReadStartOptions(withFile).RecordFile, "/tmp/game.sgf");
}

// The program's texts come from its own translation, the standard buttons from the toolkit's.
TEST(Language, EachLanguageBringsTheToolkitsTextsToo) {
  const struct {
    Language Shown;
    const char* Cancel;
    const char* Caption;
  } cases[] = {{Language::English, "Cancel", "Search board"},
               {Language::Japanese, "キャンセル", "検索碁盤"}};
  for (const auto& c : cases) {
    const WindowLanguage shown(c.Shown);
    EXPECT_EQ(ProgramLanguage(), c.Shown);
    EXPECT_TRUE(InstallLanguage(c.Shown));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(c.Cancel));
    ProgramFolder folder;
    StartedProgram program(folder);
    EXPECT_EQ(program.Windows->Search->windowTitle(), QString::fromUtf8(c.Caption));
  }
  EXPECT_EQ(ProgramLanguage(), Language::Japanese);
}

// The menu's choice goes to Velmora.conf when the program closes and is checked at the next
// start; the windows keep their language until then, and say so.
TEST(Language, TheMenusChoiceIsKeptInTheSecondSettingsFile) {
  ProgramFolder folder;
  const std::string conf = MoreSettingsFilePath(folder.Path());
  {
    StartedProgram program(folder);
    EXPECT_TRUE(program.Action("mnuLanguageDesktop")->isChecked());
    EXPECT_EQ(program.Action("mnuLanguageJa")->text(), QStringLiteral("日本語"));
    EXPECT_EQ(program.Action("mnuLanguageEn")->text(), QStringLiteral("English"));
    program.Action("mnuLanguageEn")->trigger();
    ASSERT_EQ(program.Dialogs.Trace(), QStringLiteral("Information"));
    EXPECT_EQ(program.Dialogs.Calls()[0].Text, QStringLiteral("次に起動したときから英語で表示します。"));
    EXPECT_TRUE(program.Action("mnuLanguageEn")->isChecked());
    EXPECT_FALSE(program.Action("mnuLanguageDesktop")->isChecked());
    EXPECT_EQ(program.Board().windowTitle(), QStringLiteral("Velmora"));
    program.Board().close();
  }
  EXPECT_NE(FileText(conf).find("ui.language=en\r\n"), std::string::npos);
  EXPECT_EQ(StartLanguage(std::nullopt, LoadMoreSettings(conf), {"ja-JP"}), Language::English);
  {
    StartedProgram program(folder);
    EXPECT_TRUE(program.Action("mnuLanguageEn")->isChecked());
    // Japanese, the language running: nothing to say.
    program.Action("mnuLanguageJa")->trigger();
    EXPECT_EQ(program.Dialogs.Trace(), QString());
    program.Action("mnuLanguageDesktop")->trigger();
    EXPECT_TRUE(program.Action("mnuLanguageDesktop")->isChecked());
    program.Board().close();
  }
  EXPECT_EQ(FileText(conf).find("ui.language"), std::string::npos);
}

// A name or a typed text that holds "%2" is shown as it is: the numbers of a message go into
// their own places, whatever the text put before them holds.
TEST(Language, APercentSignInANameStaysInTheMessage) {
  QString message;
  EXPECT_FALSE(ParseNewGameChoice(QStringLiteral("19路盤"), QStringLiteral("%2子"), message));
  EXPECT_EQ(message, QStringLiteral("置石「%2子」は選べません。\n19路盤の置石は 0子 か 2子 から 9子 までです。"));

  const WindowLanguage english(Language::English);
  SearchProgram s;
  const std::string broken = s.folder.Write("hits %2 %3.vel", "/k/A.SGF,2,10,14,pdqc\r\n/k/B.SGF,x\r\n");
  s.Dialogs().ThenOpen(FromUtf8(broken));
  s.Search().OpenResults(ResultsOpen::InPlace);
  ASSERT_EQ(s.Dialogs().Trace(), QStringLiteral("Open Error"));
  EXPECT_TRUE(s.Dialogs().Calls()[1].Text.startsWith(
      QStringLiteral("Line 2 of the search results file \"%1\" cannot be read: the reading stopped "
                     "there (hits read: 1).")
          .arg(FromUtf8(broken))));
}

// What the board window writes about the game: in Japanese exactly the game core's texts, in
// English the terms of the English Go world.
TEST(Language, TheStatusLineAndTheCountInBothLanguages) {
  // Black Q16, White D04, Black R17, White passes.
  Record record;
  record.BoardSize = 19;
  record.MoveCount = 4;
  const Int16 moves[5][2] = {{0, 0}, {16, 4}, {4, 16}, {17, 3}, {1, 0}};
  for (int k = 1; k <= 4; ++k) {
    record.MoveX[k] = moves[k][0];
    record.MoveY[k] = moves[k][1];
  }
  Position position;
  ResetPosition(position, record.BoardSize);
  SetStartPosition(record, position);
  StepForward(record, position);
  StepForward(record, position);
  position.WhitePrisoners = 2;  // as if White had taken two stones
  Scoring blackWins;
  blackWins.BlackTerritory = 10;
  blackWins.ScoreBlackPrisoners = 2;
  blackWins.WhiteTerritory = 8;
  blackWins.ScoreWhitePrisoners = 1;
  Scoring even;
  const Komi komi{650};

  EXPECT_EQ(MoveStatusText(record, position), FromUtf8(StatusLineText(record, position)));
  EXPECT_EQ(ScoreLinesText(blackWins).join(u'\n'),
            FromUtf8(ScoreResultLines(blackWins)[0] + "\n" + ScoreResultLines(blackWins)[1] + "\n" +
                     ScoreResultLines(blackWins)[2] + "\n" + ScoreResultLines(blackWins)[3] + "\n" +
                     ScoreResultLines(blackWins)[4] + "\n" + ScoreResultLines(blackWins)[5] + "\n" +
                     ScoreResultLines(blackWins)[6]));
  for (const Scoring* s : {&blackWins, &even}) {
    EXPECT_EQ(BoardResultText(*s), FromUtf8(ScoreResultLine(*s)));
    EXPECT_EQ(KomiResultText(*s, komi), FromUtf8(KomiResultLine(*s, komi)));
    EXPECT_EQ(KomiResultText(*s, Komi{300}), FromUtf8(KomiResultLine(*s, Komi{300})));
  }

  const WindowLanguage english(Language::English);
  EXPECT_EQ(MoveStatusText(record, position), QStringLiteral("White 2 D16  Captures B 0 : W 2"));
  StepForward(record, position);
  StepForward(record, position);
  EXPECT_EQ(MoveStatusText(record, position), QStringLiteral("White 4 pass  Captures B 0 : W 2"));
  EXPECT_EQ(ScoreLinesText(blackWins),
            QStringList({"Black territory 10", "Black captures 2", "Black total 12",
                         "White territory 8", "White captures 1", "White total 9",
                         "B+3 without komi"}));
  EXPECT_EQ(BoardResultText(even), QStringLiteral("Draw without komi"));
  EXPECT_EQ(KomiResultText(blackWins, komi), QStringLiteral("W+3.5 (komi 6.5)"));
  EXPECT_EQ(KomiResultText(blackWins, Komi{-50}), QStringLiteral("B+3.5 (komi -0.5)"));
  EXPECT_EQ(KomiResultText(blackWins, Komi{300}), QStringLiteral("Draw (komi 3)"));
}

}  // namespace
}  // namespace velmora
