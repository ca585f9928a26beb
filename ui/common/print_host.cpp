/*
 * Runs the toolkit's modal print and preview dialogs on a printer preset to A4, and has the
 * caller's painter draw the pages.
 */
#include "ui/common/print_host.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace velmora {
namespace {

void SetA4(QPrinter& printer) {
  // The margins leave 180 x 267 mm of the 210 x 297 mm sheet.
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

}  // namespace

bool QtPrintHost::Print(QWidget* parent, const PagePainter& paint) {
  QPrinter printer(QPrinter::HighResolution);
  SetA4(printer);
  QPrintDialog dialog(&printer, parent);
  // On Cancel paint is never called.
  if (dialog.exec() != QDialog::Accepted) return false;
  return paint(printer);
}

void QtPrintHost::Preview(QWidget* parent, const PagePainter& paint) {
  QPrinter printer(QPrinter::HighResolution);
  SetA4(printer);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setObjectName(QStringLiteral("PrintPreview"));
  // The preview may ask for the pages repeatedly, so paint can run more than once; the reference
  // to it holds because exec() blocks until the preview closes.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&paint](QPrinter* target) { paint(*target); });
  preview.exec();
}

}  // namespace velmora
