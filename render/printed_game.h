// A game printed as figures (records/figures.h): the game information as a heading, then each
// figure with its caption ("第1譜 1～50"), its diagram, the notes of the moves it cannot show on
// their points and the comments of its moves, as many figures on an A4 page as fit. Painted on
// any paged device: a PDF file, a printer, the print preview.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "records/charset.h"
#include "records/figures.h"

class QPagedPaintDevice;

class QPainter;

namespace velmora {

// Everything on printed pages, the diagrams too, is set in one face, the monospaced face of the
// CJK family: the PDF writer gives the Latin digits of the proportional face no character in the
// document's text ("9 dan" would read back as " dan"), and it writes the fonts of a document in
// an order that changes from run to run, which one font leaves nothing to change.
inline constexpr const char* PageFontFamily = "Noto Sans Mono CJK JP";

// Begins painting pages on device, laid out in tenths of a millimetre (the painter scaled so):
// the size of the printable area in those units, or none when the device cannot be painted.
std::optional<QSizeF> BeginPages(QPainter& painter, QPagedPaintDevice& device);

// A PDF document on A4 pages with margins of 15 mm, painted by paint; empty when it could not
// paint. The document's dates are fixed, so that the same pages always give the same bytes.
QByteArray A4Pdf(const std::function<bool(QPagedPaintDevice&)>& paint);

struct PrintedGame {
  GameHeading Heading;    // the record's bytes
  RecordCharset Charset;  // what they are decoded in
  int Lines = 19;
  std::vector<Figure> Figures;
};

// The texts of a printed game, in the language of the windows (Japanese in velmora-cli).
struct PrintedGameTexts {
  Q_DECLARE_TR_FUNCTIONS(velmora::PrintedGameTexts)
 public:
  // The heading: the game's name or event, the players with their ranks, the date, the place,
  // komi, handicap and the result, each line only where the record has it.
  static QStringList HeadingLines(const GameHeading& heading, const RecordCharset& charset);
  // "第2譜 51～100" (index 1 for the first figure); in English "Figure 2: Moves 51–100".
  static QString Caption(const Figure& figure, int index);
  // The notes of the figure on one line: "7（3の所）、12 パス"; in English "7 at 3, 12 pass".
  static QString Notes(const Figure& figure);
  // A comment with the move it belongs to: "25手  ..." ; in English "Move 25  ...".
  static QString Comment(const FigureComment& comment, const RecordCharset& charset);
};

// Paints the game on device, from its current page on, a new page whenever the next piece does
// not fit. False when the device cannot be painted on.
bool PaintPrintedGame(QPagedPaintDevice& device, const PrintedGame& game);

// The game as a PDF document on A4 pages. The document's dates are fixed, so that the same game
// always gives the same bytes.
QByteArray PrintedGamePdf(const PrintedGame& game);

}  // namespace velmora
