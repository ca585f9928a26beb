/*
 * Lets the user walk the folder tree and hands the chosen folder to the search. A choice in the
 * list or in the place box goes through SetDirectory, which calls GoTo to check the folder and
 * refresh the label, list and place box, and then keeps it in the settings. directory_ is the
 * state they share, always in the form Clean gives it. The search itself learns of the folder only
 * in Confirm.
 */
#include "ui/common/folder_chooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

#include "ui/common/path_label.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"
#include "ui/common/window_places.h"

namespace velmora {
namespace {

constexpr int ItemHeight = 18;
// The item data under this role is the full path of the folder; the caption is only its last part.
constexpr int FolderRole = Qt::UserRole;

bool IsFolder(const std::string& folder) {
  return !folder.empty() && QFileInfo(FromUtf8(folder)).isDir();
}

// Makes a path absolute and removes "..", doubled separators and a trailing slash:
// "/home/user/../go/" becomes "/home/go". SelectPlace compares paths as text and relies on this
// form.
std::string Clean(const QString& folder) {
  return ToUtf8(QDir::cleanPath(QDir(folder).absolutePath()));
}

// The subfolders of folder that a user looks for: hidden ones (a leading ".") are left out.
QStringList Subfolders(const QString& folder) {
  return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

void AddMediaFolders(const QString& parent, std::vector<std::pair<QString, std::string>>& out) {
  for (const QString& name : Subfolders(parent)) {
    const QString path = QDir(parent).filePath(name);
    out.emplace_back(path, ToUtf8(path));
  }
}

}  // namespace

// Lists the root, the home folder and the folders found under /media and /mnt; a parent that does
// not exist adds nothing. For the home folder /home/user, a medium at /media/user/disk is listed
// itself, while /media/user is not.
std::vector<std::pair<QString, std::string>> ChooserPlaces() {
  std::vector<std::pair<QString, std::string>> places;
  places.emplace_back(QStringLiteral("/"), "/");
  const QString home = QDir::homePath();
  places.emplace_back(FolderChooser::tr("ホーム %1").arg(home), Clean(home));
  const QString user = QDir(home).dirName();
  for (const QString& parent : {QStringLiteral("/media"), QStringLiteral("/mnt")}) {
    for (const QString& name : Subfolders(parent)) {
      const QString path = QDir(parent).filePath(name);
      // /media/<user> holds the user's media rather than being one.
      if (parent == QLatin1String("/media") && name == user) {
        AddMediaFolders(path, places);
      } else {
        places.emplace_back(path, ToUtf8(path));
      }
    }
  }
  return places;
}

FolderChooser::FolderChooser(ProgramState& program)
    : QDialog(nullptr), program_(program), places_(ChooserPlaces()) {
  setObjectName(QStringLiteral("frmDir"));
  setWindowTitle(tr("frmDir"));
  setModal(true);

  panel_ = new QFrame(this);
  QFrame* panel = panel_;
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(4);
  auto* title = new QLabel(tr("検索ディレクトリの設定"), panel);
  title->setObjectName(QStringLiteral("Panel2"));
  title->setGeometry(64, 16, 297, 33);
  title->setFrameStyle(QFrame::Panel | QFrame::Raised);
  title->setLineWidth(3);
  title->setAlignment(Qt::AlignCenter);

  folderLabel_ = new PathLabel(panel);
  folderLabel_->setObjectName(QStringLiteral("Label1"));
  folderLabel_->setGeometry(104, 64, 201, 20);
  folderLabel_->setAlignment(Qt::AlignCenter);

  folderList_ = new QTreeWidget(panel);
  folderList_->setObjectName(QStringLiteral("DirectoryListBox1"));
  folderList_->setGeometry(24, 96, 177, 129);
  folderList_->setHeaderHidden(true);
  folderList_->setRootIsDecorated(false);
  folderList_->setItemsExpandable(false);
  folderList_->setIndentation(8);
  folderList_->setUniformRowHeights(true);
  folderList_->header()->setStretchLastSection(false);
  folderList_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  // Every folder shown is open: no branch marks.
  folderList_->setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"
                                            "QTreeView::item { height: %1px; }")
                                 .arg(ItemHeight));
  // The path is copied out of the item first, because SetDirectory refills the list and that
  // deletes the item.
  connect(folderList_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
    if (item) SetDirectory(ToUtf8(item->data(0, FolderRole).toString()));
  });

  placeBox_ = new QComboBox(panel);
  placeBox_->setObjectName(QStringLiteral("DriveComboBox1"));
  placeBox_->setGeometry(224, 96, 169, 24);
  // The entries follow the order of places_, so an index in the box is also an index into places_.
  // PlaceChosen and SelectPlace depend on that.
  for (const auto& [caption, folder] : places_) placeBox_->addItem(caption);
  // activated is sent for the user's choices only, so the setCurrentIndex in SelectPlace does not
  // come back here as a choice.
  connect(placeBox_, &QComboBox::activated, this, &FolderChooser::PlaceChosen);

  subfoldersBox_ = new QCheckBox(tr("階層下も検索する"), panel);
  subfoldersBox_->setObjectName(QStringLiteral("CheckBox1"));
  subfoldersBox_->setGeometry(224, 136, 169, 25);
  subfoldersBox_->setChecked(true);

  confirmButton_ = new QPushButton(tr("設定"), panel);
  confirmButton_->setObjectName(QStringLiteral("Button1"));
  confirmButton_->setGeometry(240, 184, 137, 33);
  // Without this, Enter in the folder list would also press the button and close the dialog
  // instead of just opening the folder.
  confirmButton_->setAutoDefault(false);
  connect(confirmButton_, &QPushButton::clicked, this, &FolderChooser::Confirm);

  // Its place, and the folder its list starts at.
  const SettingsData& settings = program_.Settings;
  const std::string& openDialogFolder = program_.OpenDialogFolder;
  ApplyPlace(*this, settings.FileExisted ? VisiblePlace(settings.DirChooser, DefaultDirChooserPlace)
                                         : DefaultDirChooserPlace);
  panel_->setGeometry(rect());
  // Without a settings file the list starts at the current directory; with one, at the folder of
  // the open dialog, or at the home folder when that one is gone.
  std::string start = Clean(QDir::currentPath());
  if (settings.FileExisted)
    start = IsFolder(openDialogFolder) ? openDialogFolder : Clean(QDir::homePath());
  // A kept folder that is gone (media not mounted) stays kept until another is chosen.
  const std::string kept = program_.More.Text(SearchFolderKey);
  // GoTo is used here rather than SetDirectory, so falling back to another folder does not
  // overwrite the kept one. An empty kept name fails in IsFolder and leads on to start.
  if (!GoTo(kept) && !GoTo(start)) GoTo("/");
}

// For a folder the user has chosen: unlike GoTo, it also writes the folder to the settings, at
// once and without waiting for Confirm. When the folder cannot be opened, it returns false and the
// settings stay as they were.
bool FolderChooser::SetDirectory(const std::string& folder) {
  if (!GoTo(folder)) return false;
  // A name that a settings line cannot hold is not kept: the next start then goes by the rule
  // for a first start.
  if (!program_.More.SetText(SearchFolderKey, directory_)) program_.More.Remove(SearchFolderKey);
  return true;
}

// The checks come before any change, so a folder that is missing or unreadable leaves the label,
// list and place box as they were. directory_ is set before FillList and SelectPlace, which both
// read it.
bool FolderChooser::GoTo(const std::string& folder) {
  if (!IsFolder(folder) || !QDir(FromUtf8(folder)).isReadable()) return false;
  directory_ = Clean(FromUtf8(folder));
  folderLabel_->SetPath(FromUtf8(directory_));
  FillList();
  SelectPlace();
  return true;
}

// Rebuilds the whole list from directory_. For /home/user it nests "/", "home" and "user", each
// with an open icon and its path so far, and hangs the subfolders of /home/user below "user" with
// closed icons.
void FolderChooser::FillList() {
  folderList_->clear();
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  auto add = [this](QTreeWidgetItem* parent, const QString& caption, const QString& path,
                    const QIcon& icon) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(folderList_);
    item->setText(0, caption);
    item->setIcon(0, icon);
    item->setData(0, FolderRole, path);
    return item;
  };
  // The folders from the root down to the chosen one, then its subfolders.
  const QString path = FromUtf8(directory_);
  QTreeWidgetItem* item = add(nullptr, QStringLiteral("/"), QStringLiteral("/"), open);
  QString walked;
  // The root has no parts, so item stays the "/" entry and the subfolders hang directly below it.
  for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
    walked += u'/' + part;
    item = add(item, part, walked, open);
  }
  folderList_->setCurrentItem(item);
  for (const QString& name : Subfolders(path)) add(item, name, QDir(path).filePath(name), closed);
  folderList_->expandAll();
  // Scrolls only after expandAll, when the rows above the chosen folder are in place.
  folderList_->scrollToItem(item);
}

void FolderChooser::SelectPlace() {
  // The place that holds the folder: the longest of them that begins it.
  int best = -1;
  std::size_t bestLength = 0;
  for (std::size_t i = 0; i < places_.size(); ++i) {
    const std::string& place = places_[i].second;
    // The character after the place must be a slash, or "/mnt/a" would seem to hold "/mnt/ab". "/"
    // needs its own test, since it ends in the slash itself. A folder under /media/user/disk is
    // held by "/" (length 1) and by "/media/user/disk" (length 16), and the longer one wins.
    const bool holds = directory_ == place || place == "/" ||
                       (directory_.starts_with(place) && directory_[place.size()] == '/');
    if (holds && (best < 0 || place.size() > bestLength)) {
      best = static_cast<int>(i);
      bestLength = place.size();
    }
  }
  placeBox_->setCurrentIndex(best);
}

// The places are gathered once, when the dialog is made, so one may be gone by now. The box
// already shows the new entry then, and SelectPlace sets it back to the place of the folder still
// in use.
void FolderChooser::PlaceChosen(int index) {
  if (index < 0 || index >= static_cast<int>(places_.size())) return;
  if (!SetDirectory(places_[static_cast<std::size_t>(index)].second)) SelectPlace();
}

void FolderChooser::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  OnActivated();  // a modal chooser is activated when it is shown
}

void FolderChooser::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  panel_->setGeometry(rect());  // the panel fills the window
}

// Takes the check mark from the search at each showing, so a change left unconfirmed last time is
// dropped. Without a search the box keeps its state.
void FolderChooser::OnActivated() {
  if (search_) subfoldersBox_->setChecked(search_->SearchSubfolders());
}

// Besides the search, the open dialog's folder follows the choice, and the constructor may start
// from that folder when no kept one can be opened.
void FolderChooser::Confirm() {
  if (search_) search_->SetSearchFolder(folderLabel_->Path(), subfoldersBox_->isChecked());
  program_.OpenDialogFolder = directory_;
  accept();
}

}  // namespace velmora
