// Pictures and printed figures of the board window: the picture of the board shown saved as SVG
// or PNG or copied to the clipboard, and the line shown printed as figures, previewed, or
// written to a PDF file.
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include "base/paths.h"
#include "platform/file_io.h"
#include "settings/more_settings.h"
#include "ui/board/board_window.h"
#include "ui/common/dialogs.h"
#include "ui/common/file_messages.h"
#include "ui/common/program_state.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// The record's file name with another extension, in its folder; "name" for a new record.
QString ProposedName(const std::string& recordFile, const QString& extension) {
  // Only the last extension is replaced: a record final.2.sgf with .png gives final.2.png. The
  // result has no folder; the callers put that in the request separately. A new record gives
  // velmora.png.
  const QFileInfo info(FromUtf8(recordFile));
  const QString base = recordFile.empty() ? QStringLiteral("velmora") : info.completeBaseName();
  return base + extension;
}

}  // namespace

// Null goes back to the window's own host, as PrintGame and PreviewPrint use printHost_ without a
// check. The host given is held by a plain pointer, so it must stay alive while it is set.
void BoardWindow::SetPrintHost(PrintHost* host) { printHost_ = host ? host : ownPrintHost_.get(); }

BoardPicture BoardWindow::CurrentPicture() const {
  // 手数表示 numbers every stone in the picture as it does on the board.
  return PictureOfPosition(record_, position_, marks_.Marks, canvas_.MoveNumbers() ? 1 : 0);
}

// Takes over the board colour and the orientation chosen under 回転, so a turned board gives a
// turned picture.
PictureStyle BoardWindow::CurrentPictureStyle() const {
  PictureStyle style;
  style.BoardGround = true;
  style.BoardColour = program_.BoardColour;
  style.ViewSymmetry = canvas_.View().ViewSymmetry;
  return style;
}

// Collects by value all that the painting needs, so printing, preview and PDF start from the same
// figures. Comments start a new figure only if the setting asks for it; it is off by default.
PrintedGame BoardWindow::GameToPrint() const {
  FigureOptions options;
  options.MovesPerFigure =
      program_.More.Number(MovesPerFigureKey, DefaultMovesPerFigure, 1, MaxMoves);
  options.NewFigureAtComment = program_.More.Flag(FigureAtCommentsKey, false);
  PrintedGame game;
  game.Heading = HeadingOfTree(walk_.Tree);
  game.Charset = views_.Charset;
  game.Lines = record_.BoardSize;
  game.Figures =
      SplitIntoFigures(record_, CommentsOfLine(walk_.Tree, walk_.Line, record_.BoardSize), options);
  return game;
}

void BoardWindow::SavePicture() {
  FileDialogRequest request;
  request.Title = tr("画像を保存");
  // A new record has no folder of its own, so the dialog starts in the one kept for opening files.
  request.Folder =
      FromUtf8(recordFileName_.empty() ? program_.OpenDialogFolder : FolderOf(recordFileName_));
  request.FileName = ProposedName(recordFileName_, QStringLiteral(".png"));
  request.Filter = QStringLiteral("PNG (*.png);;SVG (*.svg)");
  const std::optional<QString> chosen = dialogs_.SaveFileName(this, request);
  if (!chosen) return;
  // A name without an extension is a PNG picture.
  const QString fileName =
      QFileInfo(*chosen).suffix().isEmpty() ? *chosen + QStringLiteral(".png") : *chosen;
  // The extension decides the format, not the filter picked in the dialog. A name that gives no
  // format ends here, before anything is drawn or written.
  const std::optional<PictureFormat> format = PictureFormatOfName(fileName);
  if (!format) {
    dialogs_.Error(this, tr("画像の形式はファイル名の拡張子で選んでください: .svg か .png"));
    return;
  }
  const BoardPicture picture = CurrentPicture();
  const PictureStyle style = CurrentPictureStyle();
  const QByteArray bytes = *format == PictureFormat::Svg
                               ? PictureSvg(picture, style, DefaultPicturePixels)
                               : PicturePng(picture, style, DefaultPicturePixels);
  const std::string name = ToUtf8(fileName);
  const FileError error = WriteFileAtomically(name, bytes.toStdString());
  if (error) dialogs_.Error(this, CannotSaveMessage(name, error));
}

// Uses the same picture, style and size as SavePicture, so the copy matches the saved file.
void BoardWindow::CopyPicture() {
  QGuiApplication::clipboard()->setImage(
      PictureImage(CurrentPicture(), CurrentPictureStyle(), DefaultPicturePixels));
}

void BoardWindow::PrintGame() {
  // The painter refers to this local game, so the host must have finished painting when Print
  // returns; the same holds for Preview below.
  const PrintedGame game = GameToPrint();
  printHost_->Print(this,
                    [&game](QPagedPaintDevice& device) { return PaintPrintedGame(device, game); });
}

void BoardWindow::PreviewPrint() {
  const PrintedGame game = GameToPrint();
  printHost_->Preview(
      this, [&game](QPagedPaintDevice& device) { return PaintPrintedGame(device, game); });
}

void BoardWindow::ExportPdf() {
  FileDialogRequest request;
  request.Title = tr("PDFに書き出す");
  request.Folder =
      FromUtf8(recordFileName_.empty() ? program_.OpenDialogFolder : FolderOf(recordFileName_));
  request.FileName = ProposedName(recordFileName_, QStringLiteral(".pdf"));
  request.Filter = QStringLiteral("PDF (*.pdf)");
  const std::optional<QString> chosen = dialogs_.SaveFileName(this, request);
  if (!chosen) return;
  // Only a name without an extension gets .pdf; another extension is kept as typed, and the
  // content is a PDF either way.
  const std::string name =
      ToUtf8(QFileInfo(*chosen).suffix().isEmpty() ? *chosen + QStringLiteral(".pdf") : *chosen);
  const FileError error = WriteFileAtomically(name, PrintedGamePdf(GameToPrint()).toStdString());
  if (error) dialogs_.Error(this, CannotSaveMessage(name, error));
}

}  // namespace velmora
