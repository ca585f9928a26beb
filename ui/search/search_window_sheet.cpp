// The sheet of hits: the shown hits, in the list's order of finding, printed or written to a PDF
// file as small diagrams of the matched position with the players, the date and the result under
// each. A position hit shows its pattern's region, a sequence hit the whole board at its last
// matched move, the matched moves numbered; both in the orientation the pattern was entered in.
// A hit whose record cannot be read is left out and said.
#include <QFileInfo>
#include <QGuiApplication>
#include <memory>

#include "base/paths.h"
#include "core/replay.h"
#include "platform/file_io.h"
#include "records/record_load.h"
#include "render/hit_sheet.h"
#include "search/hit_export.h"
#include "search/position_pattern.h"
#include "ui/common/dialogs.h"
#include "ui/common/file_messages.h"
#include "ui/common/print_host.h"
#include "ui/common/text_codec.h"
#include "ui/search/search_window.h"

namespace velmora {
namespace {

QString Player(const QString& colour, const std::string& name, const std::string& rank) {
  QString text = colour + u' ' + FromUtf8(name);
  if (!rank.empty()) text += u' ' + FromUtf8(rank);
  return text;
}

// Why a read left the hit without a diagram; empty when it can be drawn.
std::string ReadProblem(const LoadResult& load) {
  if (load.State == LoadResult::Status::CannotOpen) return load.Error.Reason;
  if (load.State != LoadResult::Status::Failed) return {};
  if (load.Why == LoadResult::Failure::NoSuchGame)
    return load.GameCount == 1 ? std::string("the file has 1 game")
                               : "the file has " + std::to_string(load.GameCount) + " games";
  return "not a readable record";
}

}  // namespace

void SearchWindow::SetPrintHost(PrintHost* host) { printHost_ = host ? host : ownPrintHost_.get(); }

HitSheet SearchWindow::SheetOfHits(QStringList& problems) const {
  HitSheet sheet;
  const bool position =
      !hits_.empty() ? hits_.front().Kind == HitKind::Position : state_.PositionMode;
  const std::string pattern = !hits_.empty() ? hits_.front().PatternText
                              : position     ? PositionPatternText(state_.PositionQuery.Pattern)
                                             : std::string();
  sheet.Title = (position ? tr("局面検索 %1") : tr("手順検索 %1")).arg(FromUtf8(pattern));
  auto record = std::make_unique<Record>();
  auto board = std::make_unique<Position>();
  for (const HitEntry& hit : hits_) {
    ReaderContext context;
    context.Game = hit.Game;
    const LoadResult load = LoadRecord(hit.Path, *record, *board, ReadMode::Board, context);
    if (const std::string problem = ReadProblem(load); !problem.empty()) {
      problems << ShownName(ExportProblemText({hit.Path, hit.Game, problem}));
      continue;
    }
    SheetDiagram diagram;
    diagram.ViewSymmetry = hit.SearchSymmetry & 7;
    if (hit.Kind == HitKind::Position) {
      ReplayTo(*record, *board, hit.FirstMove);
      diagram.Picture = PictureOfPosition(*record, *board, {}, 0);
      // The region where the pattern matched: a rectangle that moves is where it was found.
      PositionPattern region = state_.PositionQuery.Pattern;
      PositionPattern own;
      if (ParsePositionPattern(hit.PatternText, own).empty()) region = own;
      const bool moved = OnBoard(MaxBoardSize, hit.PlaceX, hit.PlaceY);
      if (record->BoardSize == MaxBoardSize && region.PatternWidth > 0)
        diagram.Crop = SheetCrop{moved ? hit.PlaceX : region.PatternLeft,
                                 moved ? hit.PlaceY : region.PatternTop, region.PatternWidth,
                                 region.PatternHeight};
    } else {
      ReplayTo(*record, *board, std::max(hit.FirstMove, hit.LastMove));
      diagram.Picture = PictureOfPosition(*record, *board, {}, std::max<int>(1, hit.FirstMove));
    }
    if (const GameDetails* details = hit.Details.get()) {
      const GameInformation& info = details->Info;
      QString last = FromUtf8(info.Date);
      if (!info.Result.empty())
        last += (last.isEmpty() ? QString() : QStringLiteral("  ")) + FromUtf8(info.Result);
      diagram.Lines = {Player(tr("黒"), info.Black, info.BlackRank),
                       Player(tr("白"), info.White, info.WhiteRank), last};
    } else {
      diagram.Lines = {ShownName(FileNamePart(hit.Path))};
    }
    sheet.Diagrams.push_back(std::move(diagram));
  }
  return sheet;
}

void SearchWindow::PrintHits() {
  if (hits_.empty()) return;
  QStringList problems;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const HitSheet sheet = SheetOfHits(problems);
  QGuiApplication::restoreOverrideCursor();
  printHost_->Print(this,
                    [&sheet](QPagedPaintDevice& device) { return PaintHitSheet(device, sheet); });
  if (!problems.isEmpty())
    dialogs_.Error(this, tr("次の棋譜に問題がありました:\n%1").arg(problems.join(u'\n')));
}

void SearchWindow::ExportHitsAsPdf() {
  if (hits_.empty()) return;
  FileDialogRequest request;
  request.Title = tr("検索結果をPDFに書き出す");
  request.Folder = FromUtf8(FolderOf(state_.ResultsFileName));
  request.FileName =
      state_.ResultsFileName.empty()
          ? QStringLiteral("hits.pdf")
          : QFileInfo(FromUtf8(state_.ResultsFileName)).completeBaseName() + QStringLiteral(".pdf");
  request.Filter = QStringLiteral("PDF (*.pdf)");
  const std::optional<QString> chosen = dialogs_.SaveFileName(this, request);
  if (!chosen) return;
  const std::string name =
      ToUtf8(QFileInfo(*chosen).suffix().isEmpty() ? *chosen + QStringLiteral(".pdf") : *chosen);
  QStringList problems;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const QByteArray pdf = HitSheetPdf(SheetOfHits(problems));
  const FileError error = WriteFileAtomically(name, pdf.toStdString());
  QGuiApplication::restoreOverrideCursor();
  if (error) return dialogs_.Error(this, CannotSaveMessage(name, error));
  if (!problems.isEmpty())
    dialogs_.Error(this, tr("次の棋譜に問題がありました:\n%1").arg(problems.join(u'\n')));
}

}  // namespace velmora
