#include "ui/board/engine_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gtp/command_line.h"
#include "settings/more_settings.h"
#include "ui/board/engine_host.h"
#include "ui/board/engine_messages.h"
#include "ui/common/dialogs.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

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
  commandEdit_->setText(FromUtf8(stored.empty() ? gtp::DefaultEngineCommand : stored));
  timeLimitBox_ = new QSpinBox(this);
  timeLimitBox_->setObjectName(QStringLiteral("SpinTimeLimit"));
  timeLimitBox_->setRange(MinEngineSeconds, MaxEngineSeconds);
  timeLimitBox_->setSuffix(tr(" 秒"));
  timeLimitBox_->setValue(static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(EngineTimeLimit(settings)).count()));
  stateLabel_ = new QLabel(StateText(engine), this);
  stateLabel_->setObjectName(QStringLiteral("LabelEngineState"));
  stateLabel_->setWordWrap(true);

  auto* form = new QFormLayout;
  form->addRow(tr("コマンド"), commandEdit_);
  form->addRow(tr("一手の制限時間"), timeLimitBox_);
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
  connect(ok, &QPushButton::clicked, this, &EngineDialog::Confirm);
  connect(cancel, &QPushButton::clicked, this, &EngineDialog::reject);
  connect(defaults, &QPushButton::clicked, this, &EngineDialog::RestoreDefaults);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(hint);
  layout->addWidget(stateLabel_);
  layout->addWidget(buttons);
}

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

void EngineDialog::RestoreDefaults() {
  commandEdit_->setText(FromUtf8(gtp::DefaultEngineCommand));
  timeLimitBox_->setValue(DefaultSeconds());
}

void EngineDialog::Confirm() {
  const std::string command = ToUtf8(commandEdit_->text().trimmed());
  if (!command.empty() && !gtp::SplitCommandLine(command)) {
    dialogs_.Information(this, tr("コマンドが読めません。引用符が閉じていないか、改行があります。"));
    return;
  }
  // The defaults are not written, so that a later version's defaults reach this user too.
  if (command.empty() || command == gtp::DefaultEngineCommand)
    settings_.Remove(EngineCommandKey);
  else
    settings_.SetText(EngineCommandKey, command);
  if (timeLimitBox_->value() == DefaultSeconds())
    settings_.Remove(EngineTimeLimitKey);
  else
    settings_.SetNumber(EngineTimeLimitKey, timeLimitBox_->value());
  accept();
}

}  // namespace velmora
