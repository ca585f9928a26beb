// The coordinate labels of a board picture, shared by the board window and the search board:
// the names of the lines in the view shown (column letters across the top, row numbers down the
// left), the font that fits them to the cells, and their drawing in the strips beside the board.
#pragma once

#include <QFont>
#include <QRect>
#include <algorithm>
#include <string_view>
#include <vector>

class QPainter;

namespace velmora {

// The ink of the labels of neighbouring lines stays this many pixels apart.
inline constexpr int LabelGap = 2;

// The largest ink, in width and in height, that a coordinate label may have on cells of `cell`
// pixels: labels of a font larger than that are drawn in a smaller size of it (none at all
// where there is no room), so that neighbouring labels never touch.
inline int LabelRoom(int cell) { return std::max(0, cell - LabelGap); }

struct BoardLabelTexts {
  std::vector<std::string_view> Left;  // entry i-1 names screen row i
  std::vector<std::string_view> Top;   // entry i-1 names screen column i
};

// The labels of the view `symmetry` on n lines: a screen row that shows a record row is named
// by the row label, one that shows a record column by the column label.
BoardLabelTexts LabelsForView(int symmetry, int n);

// The largest width or height of the ink of any coordinate label in font.
int LabelInkExtent(const QFont& font);

// font, or a smaller size of it in which the ink of every label fits room; extent is
// LabelInkExtent(font).
QFont LabelFontForRoom(const QFont& font, int extent, int room);

// The strips and lines the labels are drawn for: lines at 2M + (i - 1)C, stones of radius R.
struct LabelStrips {
  int Margin = 0;  // M: the strips are M wide, left of and above the board's square
  int Radius = 0;  // R: the edge stones begin at 2M - R
  int Cell = 0;    // C
  int Lines = 0;
};

// Draws labels in labelFont (LabelFontForRoom for the cell), each label's ink centred on its
// line and in its strip, clear of the edge stones; nothing where the cells leave no room. The
// ink rectangle of every label drawn.
std::vector<QRect> DrawBoardLabels(QPainter& painter, const QFont& labelFont,
                                   const BoardLabelTexts& labels, const LabelStrips& strips);

}  // namespace velmora
