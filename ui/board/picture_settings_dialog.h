// PictureSettingsDialog: how the board window makes its pictures and its printed figures, kept
// in the second settings file: the size of a PNG picture, the move numbers a picture carries
// (those 手数表示 shows, none, or those from a chosen move on), its ground (the board's colour or
// white), and the moves of a printed figure and whether a comment ends one.
#pragma once

#include <QDialog>
#include <string_view>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace velmora {

class MoreSettings;

inline constexpr std::string_view PicturePixelsKey = "picture.pixels";
// "shown" (as 手数表示 shows them, the default), "none", or "from": from PictureNumbersFromKey.
inline constexpr std::string_view PictureNumbersKey = "picture.numbers";
inline constexpr std::string_view PictureNumbersFromKey = "picture.numbersFrom";
// "1" (the default): the board's colour; "0": white, as print wants it.
inline constexpr std::string_view PictureBoardGroundKey = "picture.boardGround";

inline constexpr int LeastPicturePixels = 100;
inline constexpr int MostPicturePixels = 8000;

// What the settings ask of a picture's move numbers, for a record shown at move shownMove with
// 手数表示 on or off: the first move numbered, 0 for none.
int PictureNumbersFrom(const MoreSettings& settings, bool moveNumbersShown);

class PictureSettingsDialog final : public QDialog {
  Q_OBJECT
 public:
  explicit PictureSettingsDialog(MoreSettings& settings, QWidget* parent = nullptr);
  // Writes the choices into the settings (OK).
  void Keep();

 private:
  MoreSettings& settings_;
  QSpinBox* pixels_;
  QComboBox* numbers_;
  QSpinBox* numbersFrom_;
  QCheckBox* boardGround_;
  QSpinBox* movesPerFigure_;
  QCheckBox* figureAtComments_;
};

}  // namespace velmora
