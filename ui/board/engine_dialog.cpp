/*
 * Lets the user edit a list of named engine commands, choose one for play and one for analysis,
 * and set the limits for time and search. Row i of the table and entry i of both boxes are the
 * same engine, so rows are added to and removed from all three together. The command field is a
 * second view of the play engine's row, and the handlers copy text both ways, with syncing_
 * stopping a copy from setting off the next. Until Confirm has checked everything and stored it,
 * the settings stay as they were.
 */
#include "ui/board/engine_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gtp/command_line.h"
#include "settings/engine_choices.h"
#include "settings/more_settings.h"
#include "ui/board/engine_host.h"
#include "ui/board/engine_messages.h"
#include "ui/common/dialogs.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// Whole seconds, converted as the constructor converts the stored limit, so that Confirm can
// compare the box's value with the default in the same unit.
int DefaultSeconds() {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(gtp::DefaultTimeLimit).count());
}

}  // namespace

EngineDialog::EngineDialog(const EngineHost& engine, MoreSettings& settings, Dialogs& dialogs,
                           QWidget* parent)
    : QDialog(parent), settings_(settings), dialogs_(dialogs) {
  setObjectName(QStringLiteral("EngineDlg"));
  setWindowTitle(tr("囲碁エンジンの設定"));
  setModal(true);

  commandEdit_ = new QLineEdit(this);
  commandEdit_->setObjectName(QStringLiteral("EditEngine"));
  commandEdit_->setMinimumWidth(380);
  const std::string stored = settings.Text(EngineCommandKey);
  // Stands just until PlayChosen below, which replaces it with the play engine's command if the
  // list has a row.
  commandEdit_->setText(FromUtf8(stored.empty() ? gtp::DefaultEngineCommand : stored));
  timeLimitBox_ = new QSpinBox(this);
  timeLimitBox_->setObjectName(QStringLiteral("SpinTimeLimit"));
  timeLimitBox_->setRange(MinEngineSeconds, MaxEngineSeconds);
  timeLimitBox_->setSuffix(tr(" 秒"));
  timeLimitBox_->setValue(static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(EngineTimeLimit(settings)).count()));
  engineTable_ = new QTableWidget(0, 2, this);
  engineTable_->setObjectName(QStringLiteral("tblEngines"));
  engineTable_->setHorizontalHeaderLabels({tr("名前"), tr("コマンド")});
  engineTable_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  engineTable_->horizontalHeader()->setStretchLastSection(true);
  engineTable_->verticalHeader()->hide();
  engineTable_->setMinimumHeight(110);
  playBox_ = new QComboBox(this);
  playBox_->setObjectName(QStringLiteral("cmbPlayEngine"));
  analysisBox_ = new QComboBox(this);
  analysisBox_->setObjectName(QStringLiteral("cmbAnalysisEngine"));
  const EngineChoices choices = LoadEngineChoices(settings);
  for (const NamedEngine& e : choices.Engines) AddRow(FromUtf8(e.Name), FromUtf8(e.Command));
  // The boxes are set by name once all rows are in. A stored name that matches no row leaves the
  // box on its first entry, which Qt selects when an item is added to an empty box.
  for (int row = 0; row < engineTable_->rowCount(); ++row) {
    const std::string name = ToUtf8(engineTable_->item(row, 0)->text());
    if (name == choices.Play) playBox_->setCurrentIndex(row);
    if (name == choices.Analysis) analysisBox_->setCurrentIndex(row);
  }
  // The signals are connected further down, so the first filling of the command field has to be
  // asked for here.
  PlayChosen(playBox_->currentIndex());
  auto* addButton = new QPushButton(tr("追加"), this);
  addButton->setObjectName(QStringLiteral("btnAddEngine"));
  auto* removeButton = new QPushButton(tr("削除"), this);
  removeButton->setObjectName(QStringLiteral("btnRemoveEngine"));
  connect(addButton, &QPushButton::clicked, this, &EngineDialog::AddEngine);
  connect(removeButton, &QPushButton::clicked, this, &EngineDialog::RemoveEngine);
  // Connected after the table and boxes are filled, so that loading is not taken for the user's
  // editing.
  connect(engineTable_, &QTableWidget::cellChanged, this, &EngineDialog::CellChanged);
  connect(commandEdit_, &QLineEdit::textChanged, this, &EngineDialog::CommandEdited);
  connect(playBox_, &QComboBox::currentIndexChanged, this, &EngineDialog::PlayChosen);
  auto* listButtons = new QHBoxLayout;
  listButtons->addStretch(1);
  listButtons->addWidget(addButton);
  listButtons->addWidget(removeButton);

  lineVisitsBox_ = new QSpinBox(this);
  lineVisitsBox_->setObjectName(QStringLiteral("SpinLineVisits"));
  lineVisitsBox_->setRange(0, MaxLineVisits);
  // Qt shows this text in place of the box's minimum, here 0: no number of visits is set and the
  // seconds in the next box apply.
  lineVisitsBox_->setSpecialValueText(tr("秒数で"));
  lineVisitsBox_->setValue(settings.Number(LineVisitsKey, DefaultPositionVisits, 0, MaxLineVisits));
  lineSecondsBox_ = new QSpinBox(this);
  lineSecondsBox_->setObjectName(QStringLiteral("SpinLineSeconds"));
  lineSecondsBox_->setRange(1, MaxLineSeconds);
  lineSecondsBox_->setSuffix(tr(" 秒"));
  lineSecondsBox_->setValue(settings.Number(LineSecondsKey, DefaultLineSeconds, 1, MaxLineSeconds));

  stateLabel_ = new QLabel(StateText(engine), this);
  stateLabel_->setObjectName(QStringLiteral("LabelEngineState"));
  stateLabel_->setWordWrap(true);

  auto* form = new QFormLayout;
  form->addRow(tr("コマンド"), commandEdit_);
  form->addRow(tr("一手の制限時間"), timeLimitBox_);
  auto* choiceForm = new QFormLayout;
  choiceForm->addRow(tr("対局に使うエンジン"), playBox_);
  choiceForm->addRow(tr("検討に使うエンジン"), analysisBox_);
  choiceForm->addRow(tr("対局全体の検討: 一局面の探索数"), lineVisitsBox_);
  choiceForm->addRow(tr("探索数が「秒数で」のときの一局面の時間"), lineSecondsBox_);
  auto* hint = new QLabel(
      tr("Go Text Protocol で対局するプログラムと、その引数を書きます。"
                     "例: gnugo --mode gtp --level 10"),
      this);
  hint->setWordWrap(true);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("OKBtn"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  QPushButton* defaults = buttons->addButton(tr("既定値に戻す"), QDialogButtonBox::ResetRole);
  defaults->setObjectName(QStringLiteral("DefaultBtn"));
  // Each button's own click is connected, not the box's accepted signal, so OK closes the dialog
  // just when Confirm reaches accept().
  connect(ok, &QPushButton::clicked, this, &EngineDialog::Confirm);
  connect(cancel, &QPushButton::clicked, this, &EngineDialog::reject);
  connect(defaults, &QPushButton::clicked, this, &EngineDialog::RestoreDefaults);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(hint);
  layout->addWidget(engineTable_);
  layout->addLayout(listButtons);
  layout->addLayout(choiceForm);
  layout->addWidget(stateLabel_);
  layout->addWidget(buttons);
}

// Describes the engine as it is when the dialog is built; the constructor puts the text in the
// label once. The switch gives the running state, and a second line follows when this run's
// command comes from the start option or the environment.
QString EngineDialog::StateText(const EngineHost& engine) const {
  QString text;
  switch (engine.State()) {
    case EngineHost::Status::Ready:
      text = tr("使用中: %1（%2）")
                 .arg(EngineCaption(engine.Identity()), FromUtf8(engine.CommandInUse()));
      break;
    case EngineHost::Status::Starting:
      text = tr("起動しています: %1").arg(FromUtf8(engine.CommandInUse()));
      break;
    case EngineHost::Status::Off:
      // An engine that is off is either one that stopped with a problem, whose detail is shown, or
      // one not started so far.
      text = engine.Problem() ? tr("止まっています: %1").arg(FromUtf8(engine.Problem().Detail))
                              : tr("まだ起動していません。");
      break;
  }
  const QString chosen = FromUtf8(engine.ChosenCommand());
  if (engine.ChosenSource() == EngineCommandSource::Option)
    text += tr("\nこの実行では起動オプション --engine のコマンドを使います: %1").arg(chosen);
  if (engine.ChosenSource() == EngineCommandSource::Environment)
    text += tr("\nこの実行では環境変数 %1 のコマンドを使います: %2")
                .arg(QString::fromLatin1(gtp::EngineCommandVariable), chosen);
  return text;
}

// Appends one engine to the table and both boxes. syncing_ is held meanwhile, since setting the
// items emits cellChanged and the first entry of an empty box changes its index, while the three
// lists are not yet equally long.
void EngineDialog::AddRow(const QString& name, const QString& command) {
  syncing_ = true;
  const int row = engineTable_->rowCount();
  engineTable_->insertRow(row);
  engineTable_->setItem(row, 0, new QTableWidgetItem(name));
  engineTable_->setItem(row, 1, new QTableWidgetItem(command));
  // Each box holds the list's names, row by row.
  playBox_->addItem(name);
  analysisBox_->addItem(name);
  syncing_ = false;
}

// Adds a blank row for the user to fill, up to MaxNamedEngines, and makes its name cell current.
void EngineDialog::AddEngine() {
  if (engineTable_->rowCount() >= static_cast<int>(MaxNamedEngines)) return;
  AddRow(QString(), QString());
  engineTable_->setCurrentCell(engineTable_->rowCount() - 1, 0);
}

// Takes the row out of the table and both boxes at the same index. Without a current row,
// currentRow() is -1 and nothing happens. The last row cannot be removed, so the boxes keep an
// entry to choose.
void EngineDialog::RemoveEngine() {
  const int row = engineTable_->currentRow();
  if (row < 0 || engineTable_->rowCount() <= 1) return;
  syncing_ = true;
  engineTable_->removeRow(row);
  playBox_->removeItem(row);
  analysisBox_->removeItem(row);
  syncing_ = false;
  // The index change was ignored while syncing_ was set, so the command field is brought in line
  // here. If row 0 of three goes while row 2 plays, the box moves to index 1, which is the same
  // engine.
  PlayChosen(playBox_->currentIndex());
}

// Typing in the command field rewrites the command cell of the play engine. With no entry chosen,
// the index is -1 and the text stays in the field alone.
void EngineDialog::CommandEdited(const QString& text) {
  const int row = playBox_->currentIndex();
  if (syncing_ || row < 0 || row >= engineTable_->rowCount()) return;
  syncing_ = true;
  engineTable_->item(row, 1)->setText(text);
  syncing_ = false;
}

// The other direction: a changed name is copied to both boxes, and a changed command reaches the
// field just when its row is the play engine's.
void EngineDialog::CellChanged(int row, int column) {
  if (syncing_) return;
  const QString text = engineTable_->item(row, column)->text();
  // Without this, setting the field would call CommandEdited, which would write the cell again.
  syncing_ = true;
  if (column == 0) {
    playBox_->setItemText(row, text);
    analysisBox_->setItemText(row, text);
  } else if (row == playBox_->currentIndex()) {
    commandEdit_->setText(text);
  }
  syncing_ = false;
}

void EngineDialog::PlayChosen(int row) {
  if (syncing_ || row < 0 || row >= engineTable_->rowCount()) return;
  syncing_ = true;
  commandEdit_->setText(engineTable_->item(row, 1)->text());
  syncing_ = false;
}

// Changes the widgets and stores nothing, so Cancel still discards it. Setting the field runs
// CommandEdited, which puts the default command in the play engine's row; the names, the other
// rows and both choices stay.
void EngineDialog::RestoreDefaults() {
  commandEdit_->setText(FromUtf8(gtp::DefaultEngineCommand));
  timeLimitBox_->setValue(DefaultSeconds());
  lineVisitsBox_->setValue(DefaultPositionVisits);
  lineSecondsBox_->setValue(DefaultLineSeconds);
}

// Checks first and stores last: every failed check shows a message and returns with the dialog
// open and the settings untouched.
void EngineDialog::Confirm() {
  const std::string command = ToUtf8(commandEdit_->text().trimmed());
  // An empty field passes, because the play engine then gets the default command below.
  if (!command.empty() && !gtp::SplitCommandLine(command)) {
    dialogs_.Information(this, tr("コマンドが読めません。引用符が閉じていないか、改行があります。"));
    return;
  }
  EngineChoices choices;
  for (int row = 0; row < engineTable_->rowCount(); ++row) {
    NamedEngine e{ToUtf8(engineTable_->item(row, 0)->text().trimmed()),
                  ToUtf8(engineTable_->item(row, 1)->text().trimmed())};
    // The play engine takes the trimmed field. If that is blank, the next line gives it the
    // default command; a blank command in another row stays blank and is left to
    // EngineChoicesProblem.
    if (row == playBox_->currentIndex()) e.Command = command;
    if (e.Command.empty() && row == playBox_->currentIndex()) e.Command = gtp::DefaultEngineCommand;
    if (!e.Command.empty() && !gtp::SplitCommandLine(e.Command)) {
      dialogs_.Information(this,
                           tr("コマンドが読めません。引用符が閉じていないか、改行があります。"));
      return;
    }
    // The names are copied before e is moved into the list, after which its text may no longer be
    // read.
    if (row == playBox_->currentIndex()) choices.Play = e.Name;
    if (row == analysisBox_->currentIndex()) choices.Analysis = e.Name;
    choices.Engines.push_back(std::move(e));
  }
  // Looks at the list as a whole, which the loop cannot do row by row: a name used twice shows up
  // just when all rows are known.
  if (const std::string problem = EngineChoicesProblem(choices); !problem.empty()) {
    dialogs_.Information(this, tr("囲碁エンジンの一覧に誤りがあります（%1）。名前とコマンドを"
                                  "一つずつ、重ならない名前で書きます。")
                                   .arg(FromUtf8(problem)));
    return;
  }
  StoreEngineChoices(settings_, choices);
  // The defaults are not written, so that a later version's defaults reach this user too.
  const EngineChoices defaults{
      {{std::string(DefaultEngineName), std::string(gtp::DefaultEngineCommand)}},
      std::string(DefaultEngineName),
      std::string(DefaultEngineName)};
  // Runs after the storing, so it also clears what StoreEngineChoices has just written. A list
  // equal to the defaults has one engine, so the keys of entry 1 are the only numbered ones to
  // remove.
  if (choices == defaults) {
    for (const std::string_view key :
         {std::string_view("engine.1.name"), std::string_view("engine.1.command"), EngineListKey,
          PlayEngineKey, AnalysisEngineKey, EngineCommandKey})
      settings_.Remove(key);
  }
  if (lineVisitsBox_->value() == DefaultPositionVisits)
    settings_.Remove(LineVisitsKey);
  else
    settings_.SetNumber(LineVisitsKey, lineVisitsBox_->value());
  if (lineSecondsBox_->value() == DefaultLineSeconds)
    settings_.Remove(LineSecondsKey);
  else
    settings_.SetNumber(LineSecondsKey, lineSecondsBox_->value());
  if (timeLimitBox_->value() == DefaultSeconds())
    settings_.Remove(EngineTimeLimitKey);
  else
    settings_.SetNumber(EngineTimeLimitKey, timeLimitBox_->value());
  accept();
}

}  // namespace velmora
