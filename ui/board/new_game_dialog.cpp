/*
 * Builds the modal form for a new game and keeps its boxes, the target's players and the engine's
 * state in step. Toggling a player box writes to target_.Modes() at once, so showEvent notes the
 * players first and reject puts them back, while Confirm leaves them and hands the other choices
 * over in a NewGameSetUp. ParseNewGameChoice turns the texts of the two editable boxes into
 * numbers or a message. RefreshComputerBoxes runs at each showing and when the engine reports a
 * status change; a box it clears goes through the same toggle handlers as a click.
 */
#include "ui/board/new_game_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <utility>

#include "ui/board/engine_host.h"
#include "ui/board/engine_messages.h"
#include "ui/board/new_game_target.h"
#include "ui/common/dialogs.h"
#include "ui/common/help_viewer.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// The handicaps of a 19-line board; the smaller boards take the first four. Each begins with its
// number, which is what the dialog reads.
QStringList NineHandicaps() {
  // There is no entry for one stone, and ParseNewGameChoice refuses 1 as well. The first four
  // entries end at 4, its limit for 13 and 9 lines.
  return {NewGameDialog::tr("0子"), NewGameDialog::tr("2子"), NewGameDialog::tr("3子"),
          NewGameDialog::tr("4子"), NewGameDialog::tr("5子"), NewGameDialog::tr("6子"),
          NewGameDialog::tr("7子"), NewGameDialog::tr("8子"), NewGameDialog::tr("9子")};
}

QCheckBox* Box(QWidget* parent, const char* name, int left, const QString& caption, bool ticked,
               bool enabled) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(left, 24, 97, 18);
  box->setChecked(ticked);
  box->setEnabled(enabled);
  return box;
}

QComboBox* Combo(QWidget* parent, const char* name, int top, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setGeometry(127, top, 154, 26);
  // The box takes free text, and NoInsert only keeps that text from becoming a list entry, so
  // Confirm has to pass it through ParseNewGameChoice.
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(items);
  combo->setEditText(items.front());
  return combo;
}

// A label of the designed place whose text may be wider (a translation): it grows to the left,
// so that it still ends where the box it names begins.
void KeepRightEdge(QLabel* label) {
  const int needed = label->sizeHint().width();
  if (needed <= label->width()) return;
  const QRect place = label->geometry();
  // QRect::right() is the last pixel inside, hence the + 1. A label at 16 of width 104 ends at
  // 120; if its text needs 110 it moves to 10 and still ends at 120.
  label->setGeometry(place.right() + 1 - needed, place.y(), needed, place.height());
}

// A label before a box of the dialog's right column, ending where the box begins.
QLabel* RightLabel(QWidget* parent, const char* name, const QString& text, int top) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(16, top, 104, 20);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

// Not editable, so the current index stands for the choice: Confirm reads index 1 as free
// placement or as Chinese rules, and the order of the items must stay as it is.
QComboBox* Choice(QWidget* parent, const char* name, int top, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setGeometry(127, top, 154, 26);
  combo->addItems(items);
  return combo;
}

// The player's name of a colour, inside its group under the two boxes.
QLineEdit* NameField(QGroupBox* group, const char* labelName, const char* name) {
  auto* label = new QLabel(NewGameDialog::tr("名前"), group);
  label->setObjectName(QString::fromLatin1(labelName));
  label->setGeometry(17, 50, 40, 20);
  auto* field = new QLineEdit(group);
  field->setObjectName(QString::fromLatin1(name));
  field->setGeometry(60, 48, 172, 22);
  return field;
}

constexpr int ButtonTop = 366;

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left,
                    int width) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(left, ButtonTop, width, 43);
  button->setAutoDefault(false);
  return button;
}

// The number a text begins with, after leading blanks (half- or full-width).
std::optional<int> LeadingNumber(const QString& text, int maxDigits) {
  // " 9路盤" skips the blank, takes the 9 and stops at 路, giving 9. Full-width digits count too,
  // because digitValue knows them. The limit on digits also keeps the value from overflowing.
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\u3000')) ++i;
  int value = 0;
  int digits = 0;
  for (; i < text.size() && digits < maxDigits; ++i, ++digits) {
    const int d = text[i].digitValue();
    if (d < 0 || d > 9) break;
    value = value * 10 + d;
  }
  // A text without a leading digit, such as an empty one or "-1", must stay distinct from 0, which
  // is a valid handicap.
  if (digits == 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<NewGameChoice> ParseNewGameChoice(const QString& sizeText,
                                                const QString& handicapText, QString& message) {
  // The size comes first because the handicap's limit depends on it. Three digits are read so that
  // "190" is refused as 190 and not taken for 19.
  const std::optional<int> size = LeadingNumber(sizeText, 3);
  if (!size || (*size != 19 && *size != 13 && *size != 9)) {
    message = NewGameDialog::tr(
                  "盤の大きさ「%1」は選べません。\n19路盤、13路盤、9路盤から選んでください。")
                  .arg(sizeText);
    return std::nullopt;
  }
  // Two digits, so that "25" is refused as 25 instead of passing as 2. On 9 lines "5子" is over the
  // limit of 4 and is refused; on 19 lines it passes.
  const std::optional<int> handicap = LeadingNumber(handicapText, 2);
  const int most = *size == 19 ? 9 : 4;
  if (!handicap || *handicap == 1 || *handicap > most) {
    // One pass over the text: what the user typed may hold a "%2" of its own.
    message = NewGameDialog::tr(
                  "置石「%1」は選べません。\n%2路盤の置石は 0子 か 2子 から %3子 までです。")
                  .arg(handicapText, QString::number(*size), QString::number(most));
    return std::nullopt;
  }
  return NewGameChoice{static_cast<Int16>(*size), static_cast<Int16>(*handicap)};
}

NewGameDialog::NewGameDialog(NewGameTarget& target, Dialogs& dialogs, HelpViewer& help)
    : target_(target), dialogs_(dialogs), help_(help) {
  setObjectName(QStringLiteral("BtnBottomDlg"));
  setWindowTitle(tr("対局の設定"));
  setFixedSize(317, ButtonTop + 53);
  setModal(true);

  auto* black = new QGroupBox(tr("黒番"), this);
  black->setObjectName(QStringLiteral("GroupBox1"));
  black->setGeometry(32, 16, 249, 80);
  blackIsPerson_ = Box(black, "CheckBox1", 17, tr("あなた"), true, true);
  blackIsComputer_ = Box(black, "CheckBox2", 136, QStringLiteral("Lunetta"), false, false);
  blackName_ = NameField(black, "BlackNameLabel", "BlackNameEdit");
  auto* white = new QGroupBox(tr("白番"), this);
  white->setObjectName(QStringLiteral("GroupBox2"));
  white->setGeometry(32, 104, 249, 80);
  whiteIsPerson_ = Box(white, "CheckBox3", 17, tr("あなた"), true, true);
  whiteIsComputer_ = Box(white, "CheckBox4", 136, QStringLiteral("Lunetta"), false, false);
  whiteName_ = NameField(white, "WhiteNameLabel", "WhiteNameEdit");
  engineName_ = QStringLiteral("Lunetta");

  auto* sizeLabel = new QLabel(tr("盤の大きさ"), this);
  sizeLabel->setObjectName(QStringLiteral("Label1"));
  sizeLabel->setGeometry(40, 204, 80, 20);
  boardSizeBox_ = Combo(this, "ComboBox1", 196, {tr("19路盤"), tr("13路盤"), tr(" 9路盤")});
  auto* handicapLabel = new QLabel(tr("置石"), this);
  handicapLabel->setObjectName(QStringLiteral("Label2"));
  handicapLabel->setGeometry(89, 236, 32, 20);
  handicapBox_ = Combo(this, "ComboBox2", 228, NineHandicaps());
  RightLabel(this, "PlacementLabel", tr("置石の置き方"), 266);
  placementBox_ = Choice(this, "PlacementBox", 260, {tr("固定"), tr("自由")});
  placementBox_->setToolTip(
      tr("自由: 黒が盤をクリックして置石を置きます（黒がコンピュータなら星に置きます）"));
  RightLabel(this, "KomiLabel", tr("コミ"), 298);
  komiBox_ = new QDoubleSpinBox(this);
  komiBox_->setObjectName(QStringLiteral("KomiBox"));
  komiBox_->setGeometry(127, 292, 154, 26);
  komiBox_->setDecimals(1);
  komiBox_->setSingleStep(0.5);
  komiBox_->setRange(-99.5, 99.5);
  komiBox_->setValue(6.5);
  RightLabel(this, "RulesLabel", tr("ルール"), 330);
  rulesBox_ = Choice(this, "RulesBox", 324, {tr("日本ルール"), tr("中国ルール")});

  okButton_ = Button(this, "OKBtn", QStringLiteral("OK"), 22, 87);
  okButton_->setDefault(true);
  QPushButton* cancel = Button(this, "CancelBtn", tr("キャンセル"), 116, 85);
  QPushButton* helpButton = Button(this, "HelpBtn", tr("ヘルプ"), 210, 90);

  // Connected only after the boxes have their first values, so building the dialog runs none of
  // these handlers and leaves the target's players alone.
  connect(boardSizeBox_, &QComboBox::currentTextChanged, this, &NewGameDialog::BoardSizeChanged);
  connect(blackIsPerson_, &QCheckBox::toggled, this, &NewGameDialog::BlackPersonToggled);
  connect(blackIsComputer_, &QCheckBox::toggled, this, &NewGameDialog::BlackComputerToggled);
  connect(whiteIsPerson_, &QCheckBox::toggled, this, &NewGameDialog::WhitePersonToggled);
  connect(whiteIsComputer_, &QCheckBox::toggled, this, &NewGameDialog::WhiteComputerToggled);
  connect(okButton_, &QPushButton::clicked, this, &NewGameDialog::Confirm);
  connect(cancel, &QPushButton::clicked, this, &NewGameDialog::Cancel);
  connect(helpButton, &QPushButton::clicked, this, &NewGameDialog::ShowHelp);
}

// Typing in the size box comes here too, at each change of its text. Going back to 0 keeps a
// handicap chosen for 19 lines, say 7, from staying behind on a smaller board.
void NewGameDialog::BoardSizeChanged() {
  handicapBox_->clear();
  handicapBox_->clearEditText();
  handicapBox_->addItems(boardSizeBox_->currentText() == tr("19路盤") ? NineHandicaps()
                                                                      : NineHandicaps().mid(0, 4));
  handicapBox_->setEditText(tr("0子"));
}

// All four toggle handlers pass the computer box third; comparing it with the first argument tells
// KeepOnePlayer which box is the person's.
void NewGameDialog::BlackPersonToggled() {
  KeepOnePlayer(blackIsPerson_, blackIsComputer_, blackIsComputer_, blackName_,
                target_.Modes().BlackPlayer);
}
void NewGameDialog::WhitePersonToggled() {
  KeepOnePlayer(whiteIsPerson_, whiteIsComputer_, whiteIsComputer_, whiteName_,
                target_.Modes().WhitePlayer);
}
void NewGameDialog::BlackComputerToggled() {
  KeepOnePlayer(blackIsComputer_, blackIsPerson_, blackIsComputer_, blackName_,
                target_.Modes().BlackPlayer);
}
void NewGameDialog::WhiteComputerToggled() {
  KeepOnePlayer(whiteIsComputer_, whiteIsPerson_, whiteIsComputer_, whiteName_,
                target_.Modes().WhitePlayer);
}

// Serves toggles by hand and those made by setChecked. Ticking the computer while the person is
// ticked clears the person; that nested call finds the computer ticked, sets Player::Computer and
// fills the name, and the outer call then repeats the same result. Clearing the computer leaves
// both clear, so the person is ticked. Clearing the person by hand ends the same way.
void NewGameDialog::KeepOnePlayer(QCheckBox* toggled, QCheckBox* other, QCheckBox* computer,
                                  QLineEdit* name, Player& player) {
  // The other box's own toggle comes back here with the roles swapped and changes nothing more.
  if (toggled->isChecked() && other->isChecked()) other->setChecked(false);
  // Both clear: the person plays (a computer box cleared gives the colour back to the person).
  QCheckBox* person = toggled == computer ? other : toggled;
  if (!toggled->isChecked() && !other->isChecked()) person->setChecked(true);
  const bool byComputer = computer->isChecked();
  player = byComputer ? Player::Computer : Player::Person;
  // A name typed by hand survives a change of player: only an empty field takes the engine's name,
  // and only a field that still holds exactly that name is emptied.
  if (byComputer && name->text().isEmpty()) name->setText(engineName_);
  if (!byComputer && name->text() == engineName_) name->clear();
}

void NewGameDialog::Confirm() {
  QString message;
  const std::optional<NewGameChoice> choice =
      ParseNewGameChoice(boardSizeBox_->currentText(), handicapBox_->currentText(), message);
  if (!choice) {  // nothing has changed; the dialog stays open for another choice
    dialogs_.Information(this, message);
    return;
  }
  BoardModes& modes = target_.Modes();
  // Each comparison adds 0 or 1, so a person against a computer gives 1 and two computers give 2.
  // The toggle handlers have already set both players.
  modes.ComputerSides = static_cast<Int16>((modes.BlackPlayer == Player::Computer) +
                                            (modes.WhitePlayer == Player::Computer));
  NewGameSetUp game;
  game.BoardSize = choice->BoardSize;
  game.HandicapCount = choice->HandicapCount;
  game.Placement =
      placementBox_->currentIndex() == 1 ? HandicapPlacement::Free : HandicapPlacement::Fixed;
  // The 'g' format drops trailing zeros, so 6.5 becomes "6.5" and 7.0 becomes "7". QString::number
  // writes a decimal point whatever the locale.
  game.KomiText = QString::number(komiBox_->value(), 'g', 6);
  game.Rules = rulesBox_->currentIndex() == 1 ? GameRules::Chinese : GameRules::Japanese;
  game.BlackName = blackName_->text().trimmed();
  game.WhiteName = whiteName_->text().trimmed();
  // The modes are complete by now, ComputerSides included. accept() does not pass through
  // reject(), so the chosen players stay.
  target_.SetUpNewGame(game);
  accept();
  target_.ShowInFront();
}

void NewGameDialog::Cancel() {
  reject();
  target_.ShowInFront();
}

void NewGameDialog::reject() {
  // A computer box ticked and then cancelled changes no player: the check box handlers set the
  // players at once.
  BoardModes& modes = target_.Modes();
  // These are the values showEvent noted. The boxes are not reset here; the next showing sets them
  // from the target's players.
  modes.BlackPlayer = shownBlackPlayer_;
  modes.WhitePlayer = shownWhitePlayer_;
  QDialog::reject();
}

void NewGameDialog::SetEngineHost(EngineHost* engine) {
  engine_ = engine;
  if (engine_)
    connect(engine_, &EngineHost::StatusChanged, this, &NewGameDialog::RefreshComputerBoxes);
  // Run at once, since the engine may have reached its state before the connection was made.
  // Without an engine the state counts as Off.
  RefreshComputerBoxes();
}

void NewGameDialog::RefreshComputerBoxes() {
  const EngineHost::Status state = engine_ ? engine_->State() : EngineHost::Status::Off;
  const bool ready = state == EngineHost::Status::Ready;
  QString caption = QStringLiteral("Lunetta");
  QString hint;
  if (ready) {
    caption = EngineCaption(engine_->Identity());
    hint = FromUtf8(engine_->CommandInUse());
  } else if (state == EngineHost::Status::Starting) {
    hint = tr("囲碁エンジンを起動しています: %1").arg(FromUtf8(engine_->CommandInUse()));
  } else if (engine_ && engine_->Problem()) {
    hint = tr("囲碁エンジンを起動できません（対局 → 囲碁エンジンの設定）:\n%1")
               .arg(FromUtf8(engine_->Problem().Detail));
  }
  // A computer's name field that holds the old caption takes the new one.
  for (const auto& [box, name] :
       {std::pair{blackIsComputer_, blackName_}, std::pair{whiteIsComputer_, whiteName_}})
    if (box->isChecked() && name->text() == engineName_) name->setText(caption);
  // Changed only after the loop above, which has to compare with the old caption, and before a box
  // is cleared below: KeepOnePlayer then finds the new caption in the field and empties it.
  engineName_ = caption;
  for (QCheckBox* box : {blackIsComputer_, whiteIsComputer_}) {
    box->setEnabled(ready);
    box->setText(caption);
    box->setToolTip(hint);
    // An engine that starts keeps the choice; one that is off cannot play.
    if (state == EngineHost::Status::Off) box->setChecked(false);
  }
}

void NewGameDialog::ShowHelp() { help_.ShowTopic(HelpGameSettings, dialogs_, this); }

void NewGameDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  const BoardModes& modes = target_.Modes();
  // Noted before a box is set, because setChecked runs the toggle handlers, which write to these
  // same modes, and RefreshComputerBoxes may clear a computer box as well.
  shownBlackPlayer_ = modes.BlackPlayer;
  shownWhitePlayer_ = modes.WhitePlayer;
  // The boxes show the players of the game in progress (the computer may have been switched
  // off by a fault since the last showing).
  blackIsComputer_->setChecked(modes.BlackPlayer == Player::Computer);
  whiteIsComputer_->setChecked(modes.WhitePlayer == Player::Computer);
  if (engine_) engine_->EnsureStarted();
  RefreshComputerBoxes();
  okButton_->setFocus();
  // In the font the dialog has now: the program's font reaches it after its creation.
  for (const char* name : {"Label1", "Label2", "PlacementLabel", "KomiLabel", "RulesLabel"})
    if (auto* label = findChild<QLabel*>(QString::fromLatin1(name))) KeepRightEdge(label);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

}  // namespace velmora
