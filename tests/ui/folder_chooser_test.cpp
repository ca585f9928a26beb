// The directory chooser: its controls, where it starts, the folder list that goes up and down,
// the places box, and what confirming and closing change.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "base/paths.h"
#include "platform/file_io.h"
#include "settings/more_settings.h"
#include "settings/settings_file.h"
#include "tests/ui/search_support.h"
#include "ui/common/path_label.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// Drives the chooser through child widgets found by object name and through its own SetDirectory
// and Directory. Tests of starting up prepare a ProgramFolder first and then build a
// StartedProgram on it, since what lies in that folder decides where the chooser opens. The others
// use a SearchProgram with record files below its TreeRoot. Where the chooser runs as a dialog,
// the script passed to ThenExec must be queued before btnDir is clicked, and it acts on the open
// dialog during that click. ListedFolders flattens the folder tree to names, each parent before
// its children.
QStringList ListedFolders(FolderChooser& chooser) {
  QStringList names;
  auto* list = chooser.findChild<QTreeWidget*>(QStringLiteral("DirectoryListBox1"));
  for (QTreeWidgetItemIterator it(list); *it; ++it) names << (*it)->text(0);
  return names;
}

TEST(DirChooser, ControlsAndTheFolderWithoutASettingsFile) {
  ProgramFolder folder;
  StartedProgram fresh(folder, /*runTimer=*/false);
  FolderChooser& chooser = *fresh.Windows->Chooser;
  EXPECT_EQ(chooser.windowTitle(), QStringLiteral("frmDir"));
  EXPECT_EQ(chooser.pos(), QPoint(20, 20));
  EXPECT_EQ(chooser.size(), QSize(435, 268));
  // No settings file was written here, so the start is the working directory of the process;
  // asking Qt for it keeps the check independent of where the tests are run.
  EXPECT_EQ(chooser.Directory(), ToUtf8(QDir::current().absolutePath()));
  const std::pair<const char*, QRect> places[] = {{"Panel2", {64, 16, 297, 33}},
                                                  {"Label1", {104, 64, 201, 20}},
                                                  {"DirectoryListBox1", {24, 96, 177, 129}},
                                                  {"DriveComboBox1", {224, 96, 169, 24}},
                                                  {"CheckBox1", {224, 136, 169, 25}},
                                                  {"Button1", {240, 184, 137, 33}}};
  for (const auto& [name, place] : places) {
    auto* w = chooser.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr) << name;
    EXPECT_EQ(w->geometry(), place) << name;
  }
  EXPECT_EQ(chooser.findChild<QLabel*>(QStringLiteral("Panel2"))->text(),
            QStringLiteral("検索ディレクトリの設定"));
  EXPECT_EQ(chooser.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->text(),
            QStringLiteral("階層下も検索する"));
  EXPECT_TRUE(chooser.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isChecked());
  EXPECT_EQ(chooser.findChild<QPushButton*>(QStringLiteral("Button1"))->text(),
            QStringLiteral("設定"));
  // geometry() counts from the parent and rect() starts at 0,0, so this holds only if Panel1
  // covers the whole 435 by 268 client area.
  EXPECT_EQ(chooser.findChild<QWidget*>(QStringLiteral("Panel1"))->geometry(), chooser.rect());
}

TEST(DirChooser, TheListGoesUpAndDownAndThePlacesBoxFollows) {
  SearchProgram s;
  s.Record("kifu/2019/a.sgf", "(;)");
  s.Record("kifu/2020/b.sgf", "(;)");
  FolderChooser& chooser = s.Chooser();
  ASSERT_TRUE(chooser.SetDirectory(s.TreeRoot() + "/kifu"));
  EXPECT_EQ(chooser.findChild<PathLabel*>(QStringLiteral("Label1"))->Path(),
            FromUtf8(s.TreeRoot() + "/kifu"));
  const QStringList listed = ListedFolders(chooser);
  // The rows between the root and kifu depend on where the tree lies on the machine, so only the
  // first row and the last three are compared; that takes at least four rows.
  ASSERT_GE(listed.size(), 4);
  EXPECT_EQ(listed.front(), QStringLiteral("/"));
  EXPECT_EQ(listed.mid(listed.size() - 3).join(u' '), QStringLiteral("kifu 2019 2020"));
  // Down into a subfolder, as a double click does.
  auto* list = chooser.findChild<QTreeWidget*>(QStringLiteral("DirectoryListBox1"));
  // MatchRecursive also looks below the top-level items, and the text must still match exactly
  // because MatchExactly is the zero flag.
  auto* item = list->findItems(QStringLiteral("2020"), Qt::MatchRecursive).front();
  emit list->itemActivated(item, 0);
  EXPECT_EQ(chooser.Directory(), s.TreeRoot() + "/kifu/2020");
  // Up to the root through the first item.
  emit list->itemActivated(list->topLevelItem(0), 0);
  EXPECT_EQ(chooser.Directory(), "/");
  // The places: the root and the home folder first; choosing one goes there.
  auto* box = chooser.findChild<QComboBox*>(QStringLiteral("DriveComboBox1"));
  ASSERT_GE(box->count(), 2);
  EXPECT_EQ(box->itemText(0), QStringLiteral("/"));
  EXPECT_TRUE(box->itemText(1).contains(QDir::homePath()));
  EXPECT_EQ(box->currentIndex(), 0);
  // Qt sends activated only for a user's choice, not for setCurrentIndex, so the signal is emitted
  // by hand after the index is set.
  box->setCurrentIndex(1);
  emit box->activated(1);
  EXPECT_EQ(chooser.Directory(), ToUtf8(QDir(QDir::homePath()).absolutePath()));
  EXPECT_FALSE(chooser.SetDirectory(s.TreeRoot() + "/no such folder"));
  EXPECT_EQ(chooser.Directory(), ToUtf8(QDir(QDir::homePath()).absolutePath()));
}

TEST(DirChooser, ConfirmingSetsTheSearchFolderTheSubfolderOptionAndTheOpenFolder) {
  SearchProgram s;
  s.Record("kifu/a.sgf", "(;)");
  const std::string kifu = s.TreeRoot() + "/kifu";
  // The chooser's own box starts ticked, so only an unticked box here lets the script tell a
  // copied option from the default.
  s.Subfolders()->setChecked(false);
  s.Dialogs().ThenExec([&](QDialog& d) {
    auto& chooser = static_cast<FolderChooser&>(d);
    // Shown, it takes the search window's option.
    EXPECT_FALSE(chooser.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isChecked());
    chooser.SetDirectory(kifu);
    // Ticked against the search window's unticked box, so that its tick afterwards can only come
    // from confirming.
    chooser.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);
    chooser.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    return d.result();
  });
  s.Button("btnDir")->click();
  EXPECT_EQ(s.Dialogs().Trace(), QStringLiteral("Exec"));
  EXPECT_EQ(s.Search().findChild<PathLabel*>(QStringLiteral("Label2"))->Path(), FromUtf8(kifu));
  EXPECT_TRUE(s.Subfolders()->isChecked());
  EXPECT_EQ(s.State().OpenDialogFolder, kifu);
  EXPECT_FALSE(s.Chooser().isVisible());
  EXPECT_EQ(s.Chooser().result(), QDialog::Accepted);
}

TEST(DirChooser, ClosingChangesNothingButTheFolderOfTheListWhichTheNextRunWalks) {
  SearchProgram s;
  // Both records hold the same moves, one beside kifu and one inside it, so the hits tell which
  // folder was walked.
  s.Record("top.sgf", Sgf("pdddpp"));
  s.Record("kifu/a.sgf", Sgf("pdddpp"));
  const std::string kifu = s.TreeRoot() + "/kifu";
  s.State().OpenDialogFolder = "/before";
  s.Search().RefreshWindow();
  s.Dialogs().ThenExec([&](QDialog& d) {
    static_cast<FolderChooser&>(d).SetDirectory(kifu);
    // Differs from the search window's ticked box, which must stay ticked after a reject.
    d.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(false);
    d.reject();  // the close box
    return d.result();
  });
  s.Button("btnDir")->click();
  // The search window's folder label names the folder that the next run walks.
  EXPECT_EQ(s.Search().findChild<PathLabel*>(QStringLiteral("Label2"))->Path(), FromUtf8(kifu));
  EXPECT_TRUE(s.Subfolders()->isChecked());
  EXPECT_EQ(s.State().OpenDialogFolder, "/before");
  EXPECT_EQ(s.Chooser().Directory(), kifu);
  s.EnterPattern("pdddpp");
  s.Button("cmdKensaku")->click();
  // top.sgf would match as well, so its absence shows that the walk started at kifu and not at the
  // tree root.
  EXPECT_EQ(s.HitTexts(), QStringLiteral("a.sgf,0,1,3,"));
  // The chooser opens again at the folder it shows.
  std::string shown;
  s.Dialogs().ThenExec([&](QDialog& d) {
    shown = static_cast<FolderChooser&>(d).Directory();
    d.reject();
    return d.result();
  });
  s.Button("btnDir")->click();
  EXPECT_EQ(shown, kifu);
}

TEST(DirChooser, WithASettingsFileItStartsAtTheSavedFolderOrAtHome) {
  ProgramFolder folder;
  const std::string kept = folder.PathOf("kept");
  QDir().mkpath(FromUtf8(kept));
  const std::string lines =
      "frmGOBAN,48,61,428,534,\r\nfrmKensaku,75,94,541,460,\r\n"
      "frmZyouhou,48,489,321,462,\r\nFont,System,10,\r\nColor,65535,\r\n"
      "frmDir,33,44,450,280,\r\n";
  folder.Write("Velmo348.ini", lines + kept + "\r\n");
  {
    StartedProgram program(folder, /*runTimer=*/false);
    // The line gives top before left: frmDir,33,44,450,280 means x 44, y 33, width 450 and height
    // 280.
    EXPECT_EQ(program.Windows->Chooser->pos(), QPoint(44, 33));
    EXPECT_EQ(program.Windows->Chooser->size(), QSize(450, 280));
    EXPECT_EQ(program.Windows->Chooser->Directory(), kept);
  }
  // The folder gone is never created, so the saved path fails and home is taken, not the working
  // directory as when there is no settings file. The first program has ended with its scope before
  // the file is rewritten.
  folder.Write("Velmo348.ini", lines + folder.PathOf("gone") + "\r\n");
  StartedProgram program(folder, /*runTimer=*/false);
  EXPECT_EQ(program.Windows->Chooser->Directory(), ToUtf8(QDir(QDir::homePath()).absolutePath()));
}

TEST(DirChooser, TheSearchFolderAndItsSubfolderOptionComeBackAfterARestart) {
  ProgramFolder folder;
  // The comma and the blank would break a value split like the comma-separated lines of
  // Velmo348.ini; the path must come back whole.
  const std::string kifu = folder.PathOf("kifu, old");
  QDir().mkpath(FromUtf8(kifu));
  {
    StartedProgram first(folder);
    first.Windows->Chooser->SetDirectory(kifu);
    first.Windows->Search->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(false);
    ASSERT_TRUE(first.Board().close());
  }
  std::string ini;
  ASSERT_FALSE(ReadWholeFile(SettingsFilePath(folder.Path()), ini));
  // The chosen folder and the option go to the second file, so the count here must not grow with
  // them.
  EXPECT_EQ(std::count(ini.begin(), ini.end(), '\n'), 17) << "Velmo348.ini keeps its 17 lines";
  EXPECT_EQ(FileText(MoreSettingsFilePath(folder.Path())),
            "search.folder=" + kifu + "\r\nsearch.subfolders=0\r\n");
  {
    StartedProgram second(folder);
    SearchWindow& search = *second.Windows->Search;
    EXPECT_EQ(second.Windows->Chooser->Directory(), kifu);
    search.RefreshWindow();
    EXPECT_EQ(search.findChild<PathLabel*>(QStringLiteral("Label2"))->Path(), FromUtf8(kifu));
    EXPECT_FALSE(search.findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isChecked());
  }
  // A kept folder that is gone (media not mounted): the chooser starts at the folder of the
  // settings file, as before, and the folder stays kept for the next start.
  QDir(FromUtf8(kifu)).removeRecursively();
  StartedProgram third(folder);
  EXPECT_EQ(third.Windows->Chooser->Directory(), third.State().OpenDialogFolder);
  EXPECT_EQ(third.State().More.Text(SearchFolderKey), kifu);
}

}  // namespace
}  // namespace velmora
