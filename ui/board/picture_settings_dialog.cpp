/*
 * Edits the picture and print settings in a form whose fields start from the stored values, and
 * turns the stored move-number choice into the first move to number. Nothing is written while the
 * fields change: OK runs Keep, which puts the values into settings_, and Cancel closes without it.
 * The three mode words serve as stored text and as the combo box's item data, and
 * PictureNumbersFrom reads them back.
 */
#include "ui/board/picture_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

#include "core/board.h"
#include "records/figures.h"
#include "render/board_picture.h"
#include "settings/more_settings.h"
#include "ui/board/board_window.h"

namespace velmora {
namespace {

// The settings hold these words, so changing one would make a stored choice unknown. The
// constructor passes data() alone to fromLatin1, which works because each view covers a whole
// literal with its terminating zero.
constexpr std::string_view NumbersShown = "shown";
constexpr std::string_view NumbersNone = "none";
constexpr std::string_view NumbersFrom = "from";

}  // namespace

int PictureNumbersFrom(const MoreSettings& settings, bool moveNumbersShown) {
  const std::string mode = settings.Text(PictureNumbersKey, std::string(NumbersShown));
  if (mode == NumbersNone) return 0;
  if (mode == NumbersFrom) return settings.Number(PictureNumbersFromKey, 1, 1, MaxMoves);
  // Reached for "shown" and also for a word that is none of the three: numbering starts at move 1
  // while the numbers are displayed, otherwise there is none.
  return moveNumbersShown ? 1 : 0;
}

PictureSettingsDialog::PictureSettingsDialog(MoreSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
  setObjectName(QStringLiteral("dlgPictureSettings"));
  setWindowTitle(tr("画像と印刷の設定"));
  auto* form = new QFormLayout(this);

  pixels_ = new QSpinBox(this);
  pixels_->setObjectName(QStringLiteral("spnPicturePixels"));
  pixels_->setRange(LeastPicturePixels, MostPicturePixels);
  pixels_->setSuffix(QStringLiteral(" px"));
  pixels_->setValue(settings.Number(PicturePixelsKey, DefaultPicturePixels, LeastPicturePixels,
                                    MostPicturePixels));
  form->addRow(tr("PNG画像の大きさ"), pixels_);

  numbers_ = new QComboBox(this);
  numbers_->setObjectName(QStringLiteral("cboPictureNumbers"));
  numbers_->addItem(tr("手数表示のとおり"), QString::fromLatin1(NumbersShown.data()));
  numbers_->addItem(tr("付けない"), QString::fromLatin1(NumbersNone.data()));
  numbers_->addItem(tr("指定の手から付ける"), QString::fromLatin1(NumbersFrom.data()));
  const QString mode =
      QString::fromStdString(settings.Text(PictureNumbersKey, std::string(NumbersShown)));
  // findData gives -1 for an unknown word, and max turns that into the first entry, the same mode
  // PictureNumbersFrom falls back to.
  numbers_->setCurrentIndex(std::max(0, numbers_->findData(mode)));
  form->addRow(tr("画像の手数"), numbers_);

  numbersFrom_ = new QSpinBox(this);
  numbersFrom_->setObjectName(QStringLiteral("spnPictureNumbersFrom"));
  numbersFrom_->setRange(1, MaxMoves);
  numbersFrom_->setValue(settings.Number(PictureNumbersFromKey, 1, 1, MaxMoves));
  form->addRow(tr("何手目から"), numbersFrom_);
  // Index 2 is the third item added above, the one with a chosen first move. The direct call after
  // connect sets the initial state, since the signal comes only on a change.
  const auto follow = [this] { numbersFrom_->setEnabled(numbers_->currentIndex() == 2); };
  connect(numbers_, &QComboBox::currentIndexChanged, this, follow);
  follow();

  boardGround_ = new QCheckBox(tr("碁盤の色で描く（外すと白地）"), this);
  boardGround_->setObjectName(QStringLiteral("chkPictureBoardGround"));
  boardGround_->setChecked(settings.Flag(PictureBoardGroundKey, true));
  form->addRow(boardGround_);

  movesPerFigure_ = new QSpinBox(this);
  movesPerFigure_->setObjectName(QStringLiteral("spnMovesPerFigure"));
  movesPerFigure_->setRange(1, MaxMoves);
  movesPerFigure_->setValue(settings.Number(MovesPerFigureKey, DefaultMovesPerFigure, 1, MaxMoves));
  form->addRow(tr("一譜の手数"), movesPerFigure_);

  figureAtComments_ = new QCheckBox(tr("コメントのある手で譜を改める"), this);
  figureAtComments_->setObjectName(QStringLiteral("chkFigureAtComments"));
  figureAtComments_->setChecked(settings.Flag(FigureAtCommentsKey, false));
  form->addRow(figureAtComments_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    Keep();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

void PictureSettingsDialog::Keep() {
  settings_.SetNumber(PicturePixelsKey, pixels_->value());
  settings_.SetText(PictureNumbersKey, numbers_->currentData().toString().toStdString());
  // Written even while the field is disabled, so the chosen move is still there when that mode is
  // picked again.
  settings_.SetNumber(PictureNumbersFromKey, numbersFrom_->value());
  settings_.SetFlag(PictureBoardGroundKey, boardGround_->isChecked());
  settings_.SetNumber(MovesPerFigureKey, movesPerFigure_->value());
  settings_.SetFlag(FigureAtCommentsKey, figureAtComments_->isChecked());
}

}  // namespace velmora
