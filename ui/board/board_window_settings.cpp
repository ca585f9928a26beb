// The settings file as the board window loads it at creation and writes it at closing.
#include <QDir>
#include <QFontInfo>

#include "ui/board/board_window.h"
#include "ui/common/colours.h"
#include "ui/common/dialogs.h"
#include "ui/common/file_messages.h"
#include "ui/common/japanese.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"
#include "ui/common/window_places.h"
#include "ui/information/information_window.h"

namespace velmora {

void BoardWindow::LoadSettingsFile() {
  SettingsData& settings = program_.Settings;
  settings = LoadSettings(SettingsFilePath(program_.ProgramDir));
  program_.More = LoadMoreSettings(MoreSettingsFilePath(program_.ProgramDir));
  const bool numbers = program_.More.Flag(MoveNumbersKey, false);
  moveNumbersAction_->setChecked(numbers);
  canvas_.SetMoveNumbers(numbers);
  nextMoveActions_[static_cast<std::size_t>(ChosenNextMoveStyle())]->setChecked(true);
  ShowLanguageChoice();
  ApplyPlace(*this, settings.FileExisted ? VisiblePlace(settings.Board, DefaultBoardPlace)
                                         : DefaultBoardPlace);
  fontDialogName_ = DecodeCp932(settings.FontName);
  fontDialogFont_ = FontFromName(fontDialogName_, settings.FontSize);
  program_.BoardColour = ColourFromStored(settings.Colour);
  program_.OpenDialogFolder = settings.Folder;
  RefreshRecentFileMenu();
}

void BoardWindow::SaveSettingsFile() {
  SettingsData out = program_.Settings;
  out.Board = PlaceOf(*this);
  if (informationWindow_) out.Information = PlaceOf(*informationWindow_);
  // Until the search window and the directory chooser exist their lines go back as they came.
  if (searchWindow_) out.Search = PlaceOf(*searchWindow_);
  if (folderChooser_) out.DirChooser = PlaceOf(*folderChooser_);
  bool encoded = false;
  const std::string name = EncodeCp932(fontDialogName_, &encoded);
  // A name without a CP932 form, or one holding the field separator, would not read back.
  const bool storable = encoded && !name.empty() && name.find(',') == std::string::npos;
  out.FontName = storable ? name : std::string(DefaultFontName);
  int points = fontDialogFont_.pointSize();
  if (points <= 0) points = QFontInfo(fontDialogFont_).pointSize();
  out.FontSize = points > 0 ? points : DefaultFontSize;
  out.Folder = FolderLineAtClose(recordFileName_, ToUtf8(QDir::currentPath()));
  const std::string path = SettingsFilePath(program_.ProgramDir);
  if (const FileError error = SaveSettings(path, out))
    dialogs_.Error(this, CannotSaveMessage(path, error));
  const std::string morePath = MoreSettingsFilePath(program_.ProgramDir);
  if (const FileError error = SaveMoreSettings(morePath, program_.More))
    dialogs_.Error(this, CannotSaveMessage(morePath, error));
}

}  // namespace velmora
