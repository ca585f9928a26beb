// The settings file as the board window loads it at creation and writes it at closing.
#include <QDir>
#include <QFontInfo>

#include "ui/board/goban_window.h"
#include "ui/board/zyouhou_window.h"
#include "ui/common/colours.h"
#include "ui/common/dialogs.h"
#include "ui/common/file_messages.h"
#include "ui/common/japanese.h"
#include "ui/common/text_codec.h"
#include "ui/common/window_places.h"

namespace velmora {

void TfrmGOBAN::LoadSettingsFile() {
  settings_ = LoadSettings(SettingsFilePath(programDir_));
  ApplyPlace(*this, settings_.FileExisted ? VisiblePlace(settings_.Board, DefaultBoardPlace)
                                          : DefaultBoardPlace);
  fontDialogName_ = DecodeCp932(settings_.FontName);
  fontDialogFont_ = FontFromName(fontDialogName_, settings_.FontSize);
  storedColour_ = settings_.Colour;
  canvas_.SetBoardColour(ColourFromStored(storedColour_));
  openDialogFolder_ = settings_.Folder;
  RefreshRecentFileMenu();
}

void TfrmGOBAN::SaveSettingsFile() {
  SettingsData out = settings_;
  out.Board = PlaceOf(*this);
  if (frmZyouhou_) out.Information = PlaceOf(*frmZyouhou_);
  // Until the search window and the directory chooser exist their lines go back as they came.
  if (frmKensaku_) out.Search = PlaceOf(*frmKensaku_);
  if (frmDir_) out.DirChooser = PlaceOf(*frmDir_);
  bool encoded = false;
  const std::string name = EncodeCp932(fontDialogName_, &encoded);
  // A name without a CP932 form, or one holding the field separator, would not read back.
  const bool storable = encoded && !name.empty() && name.find(',') == std::string::npos;
  out.FontName = storable ? name : std::string(DefaultFontName);
  int points = fontDialogFont_.pointSize();
  if (points <= 0) points = QFontInfo(fontDialogFont_).pointSize();
  out.FontSize = points > 0 ? points : DefaultFontSize;
  out.Colour = storedColour_;
  out.Folder = FolderLineAtClose(recordFileName_, ToUtf8(QDir::currentPath()));
  const std::string path = SettingsFilePath(programDir_);
  if (const FileError error = SaveSettings(path, out))
    dialogs_.Error(this, CannotSaveMessage(path, error));
}

}  // namespace velmora
