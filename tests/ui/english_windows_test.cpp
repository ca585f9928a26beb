// The windows in English: every text a user meets (captions, menus, tool hints, buttons, labels,
// lists, status and result lines, messages and the titles of the file dialogs) holds no
// Japanese, record data and the names of files and folders aside; and what the program writes
// (the clipboard, records, results and settings files) is the same in both languages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextBrowser>
#include <functional>

#include "records/reader.h"
#include "tests/ui/search_support.h"
#include "ui/board/about_box.h"
#include "ui/board/new_game_dialog.h"
#include "ui/common/help_viewer.h"
#include "ui/common/text_codec.h"
#include "ui/information/information_window.h"

namespace velmora {
namespace {

// Kana, kanji, the CJK punctuation (「」、。 and the ideographic space) and the full-width and
// half-width forms (（）, ＯＫ, ｸﾘｱ).
bool HoldsJapanese(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x4DBF) ||
        (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
        (u >= 0xFF00 && u <= 0xFFEF))
      return true;
  }
  return false;
}

// Widgets that show what comes from outside: the record's information and comment, the
// clipboard buffer, folder names. Each is window/widget by objectName.
const QStringList OutsideData{"frmZyouhou/ListBox1", "frmZyouhou/memComment", "frmZyouhou/Memo2",
                              "frmDir/DirectoryListBox1", "frmDir/DriveComboBox1"};
// Each language's item is named in that language.
const QStringList OwnNames{"frmGOBAN/mnuLanguageJa"};

class JapaneseFinder {
 public:
  // Every text of window and of its children: the failures say where each one is.
  void Walk(const QWidget& window) {
    const QString top = window.objectName();
    Check(top, QStringLiteral("caption"), window.windowTitle());
    QList<const QWidget*> widgets{&window};
    for (const QWidget* w : window.findChildren<QWidget*>()) widgets << w;
    for (const QWidget* w : widgets) {
      const QString where = top + u'/' + w->objectName();
      if (OutsideData.contains(where)) continue;
      Check(where, QStringLiteral("tool tip"), w->toolTip());
      Check(where, QStringLiteral("status tip"), w->statusTip());
      if (const auto* l = qobject_cast<const QLabel*>(w)) Check(where, QStringLiteral("text"), l->text());
      if (const auto* b = qobject_cast<const QAbstractButton*>(w)) Check(where, QStringLiteral("text"), b->text());
      if (const auto* g = qobject_cast<const QGroupBox*>(w)) Check(where, QStringLiteral("title"), g->title());
      if (const auto* m = qobject_cast<const QMenu*>(w)) Check(where, QStringLiteral("title"), m->title());
      if (const auto* e = qobject_cast<const QLineEdit*>(w)) Check(where, QStringLiteral("text"), e->text());
      if (const auto* s = qobject_cast<const QSpinBox*>(w)) Check(where, QStringLiteral("suffix"), s->suffix());
      if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
        Check(where, QStringLiteral("text"), p->toPlainText());
      if (const auto* c = qobject_cast<const QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i) Check(where, QStringLiteral("item"), c->itemText(i));
      if (const auto* list = qobject_cast<const QListWidget*>(w))
        for (int i = 0; i < list->count(); ++i) Check(where, QStringLiteral("item"), list->item(i)->text());
    }
    for (const QAction* a : window.findChildren<QAction*>()) {
      const QString where = top + u'/' + a->objectName();
      if (OwnNames.contains(where)) continue;
      Check(where, QStringLiteral("text"), a->text());
      Check(where, QStringLiteral("tool tip"), a->toolTip());
    }
  }
  void Check(const QString& where, const QString& what, const QString& text) {
    if (!HoldsJapanese(text)) return;
    // The line that holds it, for a text of many lines (a page of the help).
    QString line = text;
    for (const QString& l : text.split(u'\n'))
      if (HoldsJapanese(l)) line = l;
    found_ << where + u' ' + what + QStringLiteral(": ") + line;
  }
  // Every message, question and file dialog the windows asked the scripted dialogs for.
  void CheckDialogs(const ScriptedDialogs& dialogs) {
    for (const ScriptedDialogs::Call& call : dialogs.Calls()) {
      Check(call.Kind, QStringLiteral("text"), call.Text);
      Check(call.Kind, QStringLiteral("filter"), call.File.Filter);
    }
  }
  QString Found() const { return found_.join(u'\n'); }

 private:
  QStringList found_;
};

// A record whose information and comment are Japanese: record data, shown as it is.
const std::string JapaneseRecord =
    "(;GM[1]CA[UTF-8]SZ[19]PB[本因坊秀策]PW[井上幻庵]RE[B+2]KM[6.5]C[耳赤の一局]"
    ";B[qd];W[dc];B[pq];W[oc];B[cp];W[qo])\n";

TEST(EnglishWindows, NoJapaneseTextOutsideRecordData) {
  const WindowLanguage english(Language::English);
  SearchProgram s;
  JapaneseFinder finder;
  BoardWindow& board = s.Board();
  const std::string game = s.Record("game.sgf", JapaneseRecord);
  s.Record("other.sgf", Sgf("pdqcdpdd"));
  const std::string notRecord = s.Record("notes.sgf", "no record here\n");
  const std::string cut = s.Record("cut.sgf", "(;SZ[19];B[pd];W[dp]");

  // The board window with a record, stepped, modified, counted; the messages of files that
  // cannot be opened or held or end early, and of a modified record about to be replaced.
  board.OpenRecordFromOutside(game);
  board.PreviousMove();
  EXPECT_TRUE(board.findChild<QLabel*>(QStringLiteral("lblUnder"))->text().startsWith("Black 5 "));
  board.OpenRecordFromOutside(s.TreeRoot() + "/missing.sgf");
  board.OpenRecordFromOutside(notRecord);
  board.OpenRecordFromOutside(cut);
  PlayMoves(board, {"qq"});
  s.Dialogs().ThenAnswer(Answer::No);
  board.OpenRecordFromOutside(game);
  s.program.Action("mnuSyukyoku")->trigger();
  EXPECT_EQ(SecondList(*s.program.Windows->Information)->count(), 8);  // with the komi's line
  finder.Walk(board);
  finder.Walk(*s.program.Windows->Information);
  s.program.Action("mnuTaikyokuGamen")->trigger();
  s.program.Action("K29")->trigger();  // this program has no help file

  // The dialogs, each walked while it is shown: a new game with a handicap it cannot have, the
  // engine's settings with a command it cannot read, the folder chooser, the version box.
  auto walkShown = [&](const std::function<void(QDialog&)>& act, const std::function<void()>& open) {
    s.Dialogs().ThenExec([&](QDialog& d) {
      act(d);
      finder.Walk(d);
      return 0;
    });
    open();
  };
  walkShown(
      [](QDialog& d) {
        d.findChild<QComboBox*>(QStringLiteral("ComboBox2"))->setEditText(QStringLiteral("1"));
        d.findChild<QAbstractButton*>(QStringLiteral("OKBtn"))->click();
      },
      [&] { board.NewGame(); });
  walkShown(
      [](QDialog& d) {
        d.findChild<QLineEdit*>(QStringLiteral("EditEngine"))->setText(QStringLiteral("gnugo \"--mode"));
        d.findChild<QAbstractButton*>(QStringLiteral("OKBtn"))->click();
      },
      [&] { board.ShowEngineDialog(); });
  walkShown([](QDialog&) {}, [&] { s.Button("btnDir")->click(); });
  walkShown([](QDialog&) {}, [&] { board.ShowAboutBox(); });

  // The search window: a pattern, a run with its hits, a hit shown, its deletion asked about,
  // a results file refused for its name.
  // The run is paused at its first file and resumed.
  s.EnterPattern("pdqc");
  QString running;
  s.Search().SetFileObserver([&](std::size_t i) {
    if (i != 0) return;
    running = s.Label("Label1")->text();
    finder.Walk(s.Search());
    QMetaObject::invokeMethod(
        &s.Search(), [&] { s.Button("cmdCyudan")->click(); }, Qt::QueuedConnection);
  });
  s.Button("cmdKensaku")->click();
  EXPECT_TRUE(running.startsWith(QStringLiteral("Searching ")));
  EXPECT_TRUE(s.Label("Label1")->text().startsWith(QStringLiteral("Search paused")));
  EXPECT_EQ(s.Button("cmdKensaku")->text(), QStringLiteral("Resume"));
  finder.Walk(s.Search());
  s.Search().SetFileObserver({});
  s.Button("cmdKensaku")->click();
  ASSERT_EQ(s.Search().Hits().size(), 1u);
  EXPECT_TRUE(s.Label("Label1")->text().startsWith(QStringLiteral("Search finished")));
  s.ClickHit(0);
  EXPECT_EQ(s.Button("cmdAny")->text(), QStringLiteral("Pattern"));
  s.Dialogs().ThenAnswerYesNo(false);
  s.Search().DeleteSelectedHit();
  s.Dialogs().ThenOpen(FromUtf8(s.TreeRoot() + "/hits.txt")).ThenAnswer(Answer::No);
  s.Item("nmuOpen1")->trigger();
  finder.Walk(s.Search());
  finder.Walk(board);

  // The help, in English.
  HelpViewer help(HelpFileCandidates());
  ASSERT_TRUE(help.ShowTopic(HelpSearch, s.Dialogs(), nullptr));
  finder.Walk(help);
  finder.Check(QStringLiteral("help"), QStringLiteral("page"),
               help.Browser()->toPlainText().remove(QStringLiteral("日本語")));

  EXPECT_EQ(s.Dialogs().Trace(),
            QStringLiteral("Error Error Information YesNoCancel Error Exec Information Exec "
                           "Information Exec Exec YesNo Open YesNoCancel Information"));
  finder.CheckDialogs(s.Dialogs());
  EXPECT_EQ(finder.Found(), QString());
}

// One program's outputs: the clipboard's two texts, a record saved as SGF and as IG1, the hits
// saved, and the settings files it leaves.
std::vector<std::string> Outputs(Language language) {
  const WindowLanguage shown(language);
  std::vector<std::string> out;
  {
    SearchProgram s;
    BoardWindow& board = s.Board();
    board.OpenRecordFromOutside(s.Record("game.sgf", JapaneseRecord));
    s.program.Action("K25")->trigger();
    out.push_back(ToUtf8(QGuiApplication::clipboard()->text()));
    s.program.Action("K27")->trigger();
    out.push_back(ToUtf8(QGuiApplication::clipboard()->text()));
    for (const char* name : {"saved.sgf", "saved.ig1"}) {
      s.Dialogs().ThenSave(FromUtf8(s.folder.PathOf(name)));
      board.SaveAs();
      out.push_back(FileText(s.folder.PathOf(name)));
    }
    s.EnterPattern("qddc");
    s.Button("cmdKensaku")->click();
    s.Dialogs().ThenSave(FromUtf8(s.folder.PathOf("hits.vel")));
    s.Item("nmuSave2")->trigger();
    out.push_back(FileText(s.folder.PathOf("hits.vel")));
    EXPECT_TRUE(s.Dialogs().Unexpected().isEmpty()) << s.Dialogs().Unexpected().join(u'\n').toStdString();
    board.close();
    out.push_back(FileText(MoreSettingsFilePath(s.folder.Path())));
    // Of Velmo348.ini all but the board window's place: the window fits its board and its menu
    // bar, whose height follows the font of the menus' texts.
    const std::string settings = FileText(SettingsFilePath(s.folder.Path()));
    out.push_back(settings.substr(settings.find("\r\n")));
    // The hits (and any setting that names a folder) hold the program's folder, which differs
    // from program to program.
    for (std::string& text : out)
      for (std::size_t at; (at = text.find(s.folder.Path())) != std::string::npos;)
        text.replace(at, s.folder.Path().size(), "FOLDER");
  }
  return out;
}

TEST(EnglishWindows, TheClipboardAndTheFilesAreTheSameInBothLanguages) {
  const std::vector<std::string> japanese = Outputs(Language::Japanese);
  const std::vector<std::string> english = Outputs(Language::English);
  ASSERT_EQ(japanese.size(), 7u);
  EXPECT_EQ(japanese, english);
  EXPECT_EQ(japanese[1].rfind("白6手", 0), 0u);
  EXPECT_NE(japanese[2].find("PB[本因坊秀策]"), std::string::npos);
}

// The English help has the topics of the Japanese one, and no Japanese but the name of the
// Japanese language as the menu shows it.
TEST(EnglishWindows, TheEnglishHelpHasEveryTopicOfTheJapanese) {
  auto read = [](Language language) {
    const QString path = FindHelpFile(HelpFileCandidates(language));
    EXPECT_FALSE(path.isEmpty());
    return QString::fromUtf8(FileText(ToUtf8(path)));
  };
  auto anchors = [](const QString& html) {
    QStringList names;
    static const QRegularExpression name(QStringLiteral("(?:name|href)=\"#?([^\"]+)\""));
    for (auto m = name.globalMatch(html); m.hasNext();) names << m.next().captured(1);
    names.sort();
    return names;
  };
  const QString japanese = read(Language::Japanese);
  QString english = read(Language::English);
  EXPECT_EQ(anchors(english), anchors(japanese));
  EXPECT_TRUE(english.contains(QStringLiteral("<html lang=\"en\">")));
  english.remove(QStringLiteral("日本語"));
  EXPECT_FALSE(HoldsJapanese(english));
  EXPECT_EQ(HelpFileName(Language::English), QStringLiteral("VEL348_en.html"));
  EXPECT_EQ(HelpFileName(Language::Japanese), QStringLiteral("VEL348.html"));
}

}  // namespace
}  // namespace velmora
