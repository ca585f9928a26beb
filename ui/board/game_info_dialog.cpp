/*
 * Lets the user edit a record's game information as text and keeps the original bytes wherever the
 * text still equals what was shown. The constructor builds one line edit per entry of
 * GameInfoFields, and the arrays of edits, labels and shown texts share that table's index. Edit
 * fills them through SetValues, runs the dialog modally and returns confirmed_, which Confirm
 * replaces only after every field has passed. SetValues has to come before Confirm, since it sets
 * the texts and the charset that Confirm compares and encodes with.
 */
#include "ui/board/game_info_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/dialogs.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// The fields that share their line with the next one: each player with the rank, the event with
// the round, the result with komi, the handicap with the rules. The others take a line alone.
bool PairedWithNext(std::string_view id) {
  // A field listed here must be followed by one that is not: a paired field sets the column to 2
  // without starting a new row, so two in succession would land in the same cells.
  return id == "PB" || id == "PW" || id == "EV" || id == "RE" || id == "HA";
}

// Komi and handicap are numbers: blanks around them are dropped.
bool IsNumberField(std::string_view id) { return id == "KM" || id == "HA"; }

}  // namespace

GameInfoDialog::GameInfoDialog(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("gameInfoDialog"));
  setWindowTitle(tr("対局情報"));
  setModal(true);

  // In the order of GameInfoFields, because labels_[i] names field i both beside its edit and in
  // the error messages.
  labels_ = {tr("黒"),       tr("段級"),   tr("白"),   tr("段級"),   tr("日付"),  tr("棋戦"),
             tr("回戦"),     tr("場所"),   tr("結果"), tr("コミ"),   tr("置石"),  tr("ルール"),
             tr("持ち時間"), tr("対局名"), tr("出典"), tr("記録者"), tr("著作権")};

  auto* grid = new QGridLayout;
  int row = 0;
  int column = 0;
  for (std::size_t i = 0; i < GameInfoFields.size(); ++i) {
    const std::string_view id = GameInfoFields[i].Id;
    QString name = QString::fromLatin1(id.data(), static_cast<qsizetype>(id.size())).toLower();
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name + QStringLiteral("Edit"));
    auto* label = new QLabel(labels_[i], this);
    label->setObjectName(name + QStringLiteral("Label"));
    label->setBuddy(edit);
    edits_[i] = edit;
    const bool paired = PairedWithNext(id);
    // PB takes columns 0 and 1 and the field after it 2 and 3; the edit of a field alone reaches
    // from 1 to 3.
    grid->addWidget(label, row, column);
    // A field alone on its line reaches across both columns.
    grid->addWidget(edit, row, column + 1, 1, column == 0 && !paired ? 3 : 1);
    if (paired) {
      column = 2;
    } else {
      column = 0;
      ++row;
    }
  }
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(3, 2);
  edits_[GameInfoFieldIndex("PB")]->setMinimumWidth(200);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cancelButton"));
  // OK goes to Confirm and not to accept, so that a bad value can keep the dialog open.
  connect(ok, &QPushButton::clicked, this, &GameInfoDialog::Confirm);
  connect(cancel, &QPushButton::clicked, this, &GameInfoDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

void GameInfoDialog::SetValues(const GameInfoValues& values, const RecordCharset& charset) {
  shown_ = values;
  charset_ = charset;
  confirmed_ = values;
  for (std::size_t i = 0; i < GameInfoFields.size(); ++i) {
    // An absent field and an empty one both show as blank; Confirm copies shown_[i] when the text
    // is unchanged, so an absent one stays absent.
    shownTexts_[i] = values[i] ? DecodeRecordText(*values[i], charset) : QString();
    edits_[i]->setText(shownTexts_[i]);
  }
  edits_[0]->setFocus();
}

QString GameInfoDialog::ProblemText(std::size_t field, const std::string& problem) const {
  if (problem == KomiNotANumber)
    return tr("%1には数を書いてください（例: 6.5、0、-0.5）。").arg(labels_[field]);
  if (problem == HandicapNotFrom0To9)
    return tr("%1には 0 から 9 までの整数を書いてください。").arg(labels_[field]);
  return tr("%1の値が正しくありません。").arg(labels_[field]);
}

void GameInfoDialog::Confirm() {
  GameInfoValues values;
  for (std::size_t i = 0; i < GameInfoFields.size(); ++i) {
    const std::string_view id = GameInfoFields[i].Id;
    QLineEdit* edit = edits_[i];
    const QString text = IsNumberField(id) ? edit->text().trimmed() : edit->text();
    // Left as shown: the bytes as they were, even those the charset cannot show.
    if (text == shownTexts_[i]) {
      values[i] = shown_[i];
      continue;
    }
    // The charset is checked first, so that GameInfoProblem judges only bytes that hold the whole
    // text.
    bool written = true;
    std::string bytes = EncodeRecordText(text, charset_, &written);
    std::optional<QString> message;
    if (!written) {
      message = tr("%1に、この棋譜の文字コードで書けない文字があります。").arg(labels_[i]);
    } else if (const std::optional<std::string> problem = GameInfoProblem(id, bytes)) {
      message = ProblemText(i, *problem);
    }
    if (message) {
      dialogs_.Error(this, *message);
      edit->setFocus();
      edit->selectAll();
      // The values gathered so far are dropped here, and confirmed_ stays as it was.
      return;
    }
    values[i] = std::move(bytes);
  }
  confirmed_ = std::move(values);
  accept();
}

std::optional<GameInfoValues> GameInfoDialog::Edit(const GameInfoValues& values,
                                                   const RecordCharset& charset) {
  SetValues(values, charset);
  if (dialogs_.Exec(*this) != QDialog::Accepted) return std::nullopt;
  return confirmed_;
}

}  // namespace velmora
