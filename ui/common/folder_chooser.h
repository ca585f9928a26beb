// FolderChooser: the modal chooser of the folder a pattern search walks, and of whether the walk
// goes into subfolders. Its folder list shows the folders from the root down to the chosen one and
// the chosen one's subfolders (a double click or Enter goes there); the box of places beside it
// goes to the file system root, the home folder or mounted media. The folder of the list is the
// root of the next run, whether or not the choice was confirmed, and is kept across restarts.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmora {

class PathLabel;
struct ProgramState;

// The folder of the list, in Velmora.conf: where the chooser starts after a restart.
inline constexpr std::string_view SearchFolderKey = "search.folder";

// The search window as the chooser sees it: its subfolder option and its folder label.
class SearchFolderTarget {
 public:
  virtual ~SearchFolderTarget() = default;
  // 階層下も検索 of the search window, which the chooser's own option takes when it is shown.
  virtual bool SearchSubfolders() const = 0;
  // Confirming: the search window's folder label and its 階層下も検索.
  virtual void SetSearchFolder(const QString& folder, bool subfolders) = 0;
};

// The places of the box: the file system root, the home folder, and the folders of mounted
// media under /media (also /media/<user>) and /mnt, as (caption, folder) pairs.
std::vector<std::pair<QString, std::string>> ChooserPlaces();

class FolderChooser final : public QDialog {
  Q_OBJECT
 public:
  // With a settings file the chooser takes its line's place, without one it opens
  // at 20, 20 with 435 x 268 pixels. Its list starts at the folder it showed when the program
  // last closed (SearchFolderKey); without one, with a settings file, at the folder of the
  // board window's open dialog (the home folder when that folder is gone), else at the current
  // folder. Confirming sets the open dialog's folder of the program's state.
  explicit FolderChooser(ProgramState& program);
  void SetSearchFolderTarget(SearchFolderTarget* search) { search_ = search; }

  // The folder of the list: the root of the next run.
  const std::string& Directory() const { return directory_; }
  // Goes to folder, and keeps it in the program's second settings; false (nothing changes) when
  // it is not a folder that can be listed.
  bool SetDirectory(const std::string& folder);

  void OnActivated();
  void Confirm();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // SetDirectory without keeping the folder.
  bool GoTo(const std::string& folder);
  void FillList();
  void SelectPlace();
  void PlaceChosen(int index);

  ProgramState& program_;
  SearchFolderTarget* search_ = nullptr;
  std::string directory_;
  std::vector<std::pair<QString, std::string>> places_;
  QFrame* panel_ = nullptr;
  PathLabel* folderLabel_ = nullptr;
  QTreeWidget* folderList_ = nullptr;
  QComboBox* placeBox_ = nullptr;
  QCheckBox* subfoldersBox_ = nullptr;
  QPushButton* confirmButton_ = nullptr;
};

}  // namespace velmora
