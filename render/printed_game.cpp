/*
 * Lays a game out as text and diagrams flowing down pages, and wraps such painting into PDF bytes.
 * A cursor moves down from the top of the printable area as each piece is painted, and a piece
 * that would cross the bottom opens a new page. BeginPages has to come first: it opens the painter
 * and sets the unit that the sizes here are given in. The record's bytes are decoded while the
 * texts are built, just before painting. A4Pdf takes the painting as a function, collects the
 * document in memory and puts fixed time stamps in it.
 */
#include "render/printed_game.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>

#include "render/board_picture.h"
#include "render/text_codec.h"

namespace velmora {
namespace {

// The page is laid out in tenths of a millimetre.
constexpr double UnitsPerInch = 254;
// Font sizes in the page's units, as the painter is scaled: 52 is an em of 5.2 mm on paper at any
// resolution.
constexpr int TitlePixels = 52;
constexpr int TextPixels = 34;
constexpr int CaptionPixels = 40;
constexpr double DiagramSide = 1080;  // 108 mm: two figures of few notes share a page
constexpr double Gap = 40;
constexpr double FigureGap = 90;
constexpr int PdfResolution = 600;

// The size is set in pixels, not points, because the painter's scale turns a pixel into a tenth of
// a millimetre; points would be scaled by the device's resolution as well. Without hinting the
// glyphs are not fitted to a pixel grid, which would be the wrong one under that scale.
QFont PageFont(int pixels) {
  QFont font(QString::fromLatin1(PageFontFamily));
  font.setPixelSize(pixels);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}

QString Decoded(const std::string& bytes, const RecordCharset& charset) {
  return DecodeRecordText(bytes, charset).trimmed();
}

// Coordinates count from 1, the label tables from 0. A point off the largest board gives an empty
// name instead of reading outside the tables.
QString PointName(Int16 x, Int16 y) {
  if (!OnBoard(MaxBoardSize, x, y)) return {};
  return FromUtf8(ColumnLabels[static_cast<std::size_t>(x - 1)]) +
         FromUtf8(RowLabels[static_cast<std::size_t>(y - 1)]);
}

// Where the next piece goes on the page, and the new pages when it does not fit.
class PageFlow {
 public:
  PageFlow(QPainter& painter, QPagedPaintDevice& device, double width, double height)
      : painter_(painter), device_(device), width_(width), height_(height) {}

  double Width() const { return width_; }
  double Top() const { return y_; }
  // Moves without a check, even past the bottom; the next Need then opens the page.
  void Advance(double by) { y_ += by; }
  // Room for height from here, on a new page when this one has too little (a page already
  // empty keeps what does not fit).
  void Need(double height) {
    // With 2670 units of height (A4 less two margins of 15 mm), a piece of 1170 at 1600 would end
    // at 2770 and goes to a new page. At 0 a new page would have no more room, so none is opened.
    if (y_ > 0 && y_ + height > height_) {
      device_.newPage();
      y_ = 0;
    }
  }
  // text wrapped to the width, line by line, each on the page where it fits.
  void Paragraph(const QString& text, const QFont& font, double indent = 0) {
    for (const QString& part : text.split(QLatin1Char('\n'))) {
      // An empty part is laid out as a space, so that a blank line in the text keeps its height on
      // the page.
      QTextLayout layout(part.isEmpty() ? QStringLiteral(" ") : part, font);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width_ - indent);
      layout.endLayout();
      for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // Has to come before y_ is used, since it may set it back to 0 on a new page.
        Need(line.height());
        painter_.setPen(Qt::black);
        // draw adds the line's own position in the layout, so that is taken off: the cursor alone
        // decides the height.
        line.draw(&painter_, QPointF(indent, y_ - line.y()));
        y_ += line.height();
      }
    }
  }

 private:
  QPainter& painter_;
  QPagedPaintDevice& device_;
  double width_;
  double height_;
  // Distance from the top of the current page down to the next piece.
  double y_ = 0;
};

}  // namespace

QStringList PrintedGameTexts::HeadingLines(const GameHeading& h, const RecordCharset& charset) {
  QStringList lines;
  const auto text = [&](const std::string& bytes) { return Decoded(bytes, charset); };
  // Puts a space between two parts only when both have text, so a player without a rank leaves
  // none trailing.
  const auto joined = [](const QString& a, const QString& b) {
    return a.isEmpty() ? b : b.isEmpty() ? a : a + QLatin1Char(' ') + b;
  };
  const QString event = joined(text(h.Event), text(h.Round));
  const QString name = text(h.GameName);
  if (!name.isEmpty()) lines << name;
  // A record that gives the same text as name and as event gets one line for both.
  if (!event.isEmpty() && event != name) lines << event;
  if (!h.Black.empty() || !h.BlackRank.empty())
    lines << tr("黒 %1").arg(joined(text(h.Black), text(h.BlackRank)));
  if (!h.White.empty() || !h.WhiteRank.empty())
    lines << tr("白 %1").arg(joined(text(h.White), text(h.WhiteRank)));
  if (!h.Date.empty()) lines << tr("日付 %1").arg(text(h.Date));
  if (!h.Place.empty()) lines << tr("場所 %1").arg(text(h.Place));
  if (!h.Komi.empty()) lines << tr("コミ %1").arg(text(h.Komi));
  if (!h.Handicap.empty()) lines << tr("置石 %1").arg(text(h.Handicap));
  if (!h.Result.empty()) lines << tr("結果 %1").arg(text(h.Result));
  return lines;
}

QString PrintedGameTexts::Caption(const Figure& figure, int index) {
  // A last move before the first means a figure without moves, so its caption has no range.
  if (figure.LastMove < figure.FirstMove) return tr("第%1譜").arg(index);
  return tr("第%1譜 %2～%3").arg(index).arg(figure.FirstMove).arg(figure.LastMove);
}

QString PrintedGameTexts::Notes(const Figure& figure) {
  QStringList notes;
  for (const FigureNote& note : figure.Notes) {
    switch (note.Kind) {
      case FigureNoteKind::AtMove:
        notes << tr("%1（%2の所）").arg(note.Move).arg(note.AtMove);
        break;
      case FigureNoteKind::AtStone:
        notes << tr("%1（%2の所）").arg(note.Move).arg(PointName(note.X, note.Y));
        break;
      case FigureNoteKind::Pass:
        notes << tr("%1 パス").arg(note.Move);
        break;
    }
  }
  return notes.join(tr("、"));
}

QString PrintedGameTexts::Comment(const FigureComment& comment, const RecordCharset& charset) {
  const QString text = Decoded(comment.Text, charset);
  if (comment.Move == 0) return tr("初手の前  %1").arg(text);
  // The text goes in last: a "%1" typed in the comment would otherwise be taken as the place of a
  // later argument.
  return tr("%1手  %2").arg(comment.Move).arg(text);
}

std::optional<QSizeF> BeginPages(QPainter& painter, QPagedPaintDevice& device) {
  if (!painter.begin(&device)) return std::nullopt;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // At 600 dots an inch a unit is 600 / 254, about 2.36 pixels. The paint rectangle comes in
  // pixels, so it is divided by the same scale below.
  const double scale = device.logicalDpiX() / UnitsPerInch;
  painter.scale(scale, scale);
  const QRectF paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
  return QSizeF(paint.width() / scale, paint.height() / scale);
}

bool PaintPrintedGame(QPagedPaintDevice& device, const PrintedGame& game) {
  QPainter painter;
  const std::optional<QSizeF> area = BeginPages(painter, device);
  if (!area) return false;
  PageFlow flow(painter, device, area->width(), area->height());

  const QStringList heading = PrintedGameTexts::HeadingLines(game.Heading, game.Charset);
  // The first line present gets the large type, whichever field it comes from.
  for (int i = 0; i < heading.size(); ++i)
    flow.Paragraph(heading[i], i == 0 ? PageFont(TitlePixels) : PageFont(TextPixels));
  if (!heading.isEmpty()) flow.Advance(FigureGap);

  PictureStyle style;  // white ground, the record's own orientation
  style.FontFamily = QString::fromLatin1(PageFontFamily);
  const QFont caption = PageFont(CaptionPixels);
  const QFont text = PageFont(TextPixels);
  const double captionHeight = QFontMetricsF(caption).height();
  for (std::size_t i = 0; i < game.Figures.size(); ++i) {
    // Room is asked for caption and diagram together before either is painted; asking for each in
    // turn could leave a caption alone at the foot of a page. Notes and comments are not included
    // and may run on to the next page.
    const Figure& figure = game.Figures[i];
    // The caption stays on the page of its diagram.
    flow.Need(captionHeight + Gap + DiagramSide);
    flow.Paragraph(PrintedGameTexts::Caption(figure, static_cast<int>(i) + 1), caption);
    flow.Advance(Gap / 2);
    // A page narrower than 108 mm gets a smaller diagram, still square.
    const double side = std::min(DiagramSide, flow.Width());
    PaintBoardPicture(painter, QRectF(0, flow.Top(), side, side),
                      PictureOfFigure(figure, game.Lines), style);
    flow.Advance(side + Gap / 2);
    const QString notes = PrintedGameTexts::Notes(figure);
    if (!notes.isEmpty()) flow.Paragraph(notes, text);
    for (const FigureComment& comment : figure.Comments) {
      flow.Advance(Gap / 4);
      flow.Paragraph(PrintedGameTexts::Comment(comment, game.Charset), text);
    }
    flow.Advance(FigureGap);
  }
  painter.end();
  return true;
}

QByteArray A4Pdf(const std::function<bool(QPagedPaintDevice&)>& paint) {
  QByteArray bytes;
  {
    // The inner block ends the writer, then the buffer, before bytes is read; the writer is
    // declared after the buffer because it writes into it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(PdfResolution);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    pdf.setCreator(QStringLiteral("Velmora"));
    pdf.setTitle(QStringLiteral("Velmora"));
    if (!paint(pdf)) return {};
  }
  // The writer stamps the document with the time it was made: the same stamp of the same
  // length in its place keeps every offset of the file.
  static const QRegularExpression stamps[] = {
      QRegularExpression(QStringLiteral("D:\\d{14}")),
      QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d"))};
  // Latin-1 maps each byte to one character and back, so the binary streams in the file come
  // through the text replacement unchanged.
  QString latin = QString::fromLatin1(bytes);
  latin.replace(stamps[0], QStringLiteral("D:20000101000000"));
  latin.replace(stamps[1], QStringLiteral("2000-01-01T00:00:00"));
  return latin.toLatin1();
}

QByteArray PrintedGamePdf(const PrintedGame& game) {
  return A4Pdf([&game](QPagedPaintDevice& device) { return PaintPrintedGame(device, game); });
}

}  // namespace velmora
