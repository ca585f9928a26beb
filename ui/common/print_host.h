// The printer's own dialogs behind a small interface: the print dialog that chooses a printer
// and prints, and the print preview. The windows hand them what paints the pages; tests put a
// host in their place that paints on a device of their own and shows nothing.
#pragma once

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace velmora {

// Paints every page on the device; false when it could not.
using PagePainter = std::function<bool(QPagedPaintDevice&)>;

class PrintHost {
 public:
  virtual ~PrintHost() = default;
  // Asks for the printer and prints; false when cancelled or not printed.
  virtual bool Print(QWidget* parent, const PagePainter& paint) = 0;
  // Shows the pages in a preview, from which they can be printed too.
  virtual void Preview(QWidget* parent, const PagePainter& paint) = 0;
};

// The toolkit's print dialog and print preview, on A4 pages.
class QtPrintHost final : public PrintHost {
 public:
  bool Print(QWidget* parent, const PagePainter& paint) override;
  void Preview(QWidget* parent, const PagePainter& paint) override;
};

}  // namespace velmora
