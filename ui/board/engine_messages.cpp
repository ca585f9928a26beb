/*
 * Builds the Japanese texts about the computer player: whose turn it is, passes and resignation,
 * and what went wrong with the engine. The functions keep no state; each makes its text from its
 * arguments alone. The two fault messages are put together from a headline, an optional detail
 * from the error and, where it applies, a line saying that the computer player was taken off.
 * Engine names, commands and details come in as UTF-8 and are converted here.
 */
#include "ui/board/engine_messages.h"

#include <QCoreApplication>

#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// Gives tr() to free functions without a QObject. The name in the macro is the translation
// context, so changing it would detach existing translations.
struct EngineMessages {
  Q_DECLARE_TR_FUNCTIONS(EngineMessages)
};

}  // namespace

// Any value other than Black is named as white, an empty point's included.
QString ColourName(Int16 colour) { return colour == Black ? EngineMessages::tr("黒") : EngineMessages::tr("白"); }

QString EngineCaption(const gtp::EngineIdentity& identity) {
  // A name of blanks alone counts as missing and becomes GTP. Name "Abc" with version "1.2" gives
  // "Abc 1.2"; without a version no trailing space is left.
  QString caption = FromUtf8(identity.Name).trimmed();
  if (caption.isEmpty()) caption = QStringLiteral("GTP");
  const QString version = FromUtf8(identity.Version).trimmed();
  return version.isEmpty() ? caption : caption + u' ' + version;
}

QString ComputerStartsStatus(Int16 colour) {
  return EngineMessages::tr("コンピュータ（%1）の番です。対局 → 開始 で打ちます。").arg(ColourName(colour));
}

QString ThinkingStatus(Int16 colour) {
  return EngineMessages::tr("コンピュータ（%1）が考えています…（右クリックで待った）").arg(ColourName(colour));
}

QString DeadStonesStatus() {
  return EngineMessages::tr("コンピュータが死に石を調べています…（右クリックで中止）");
}

QString ResignMessage(Int16 colour) {
  // The colour passed is the one that resigns; its negation is the winner. Negating an Int16
  // yields an int, hence the cast.
  return EngineMessages::tr("%1が投了しました。%2の中押し勝ちです。")
      .arg(ColourName(colour), ColourName(static_cast<Int16>(-colour)));
}

QString PassMessage(Int16 colour, bool afterPass) {
  if (!afterPass) return EngineMessages::tr("%1がパスしました。").arg(ColourName(colour));
  return EngineMessages::tr("%1もパスしました。終局です。地を数えます。").arg(ColourName(colour));
}

QString HandicapToPlaceStatus(int remaining) {
  return EngineMessages::tr("黒は置石をあと %1 子置きます（盤をクリック）").arg(remaining);
}

QString RecordFullMessage() {
  return EngineMessages::tr("棋譜は%1手までです。コンピュータはこれ以上打てません。").arg(MaxMoves);
}

QString EngineReadyMessage(const gtp::EngineIdentity& identity) {
  return EngineMessages::tr("囲碁エンジン「%1」と対局できます。").arg(EngineCaption(identity));
}

namespace {

QString StartHeadline(const QString& command) {
  return EngineMessages::tr("囲碁エンジンを起動できません。\nコマンド: %1").arg(command);
}

QString Headline(const gtp::EngineError& error, const QString& command,
                 std::chrono::milliseconds limit) {
  using gtp::ErrorKind;
  // There is no default case, so a compiler that checks enum switches can point out a new
  // ErrorKind without a text.
  switch (error.Kind) {
    case ErrorKind::CannotStart:
      return StartHeadline(command);
    case ErrorKind::Unsupported:
      return EngineMessages::tr("この囲碁エンジンは対局に必要な命令を知りません。\nコマンド: %1").arg(command);
    case ErrorKind::InvalidPosition:
      return EngineMessages::tr("この局面は囲碁エンジンに渡せません。");
    case ErrorKind::Refused:
      return EngineMessages::tr("囲碁エンジンが命令を受け付けませんでした。");
    case ErrorKind::BadAnswer:
      return EngineMessages::tr("囲碁エンジンの答えが読めません。");
    case ErrorKind::AnswerTooLong:
      return EngineMessages::tr("囲碁エンジンの答えが長すぎます。");
    case ErrorKind::OffBoard:
      return EngineMessages::tr("囲碁エンジンが盤の外の点に打とうとしました。");
    case ErrorKind::OccupiedPoint:
      return EngineMessages::tr("囲碁エンジンが石のある点に打とうとしました。");
    case ErrorKind::Exited:
      return EngineMessages::tr("囲碁エンジンが途中で終了しました。\nコマンド: %1").arg(command);
    case ErrorKind::TimedOut: {
      // Rounds down to whole seconds, so 1500 ms is shown as 1. The number is the limit the caller
      // passes, not a measured time.
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
      return EngineMessages::tr("囲碁エンジンが %1 秒以内に答えませんでした。").arg(seconds);
    }
    // These have no wording of their own and fall to the general text below, that the engine is
    // stopped.
    case ErrorKind::None:
    case ErrorKind::Cancelled:
    case ErrorKind::Off:
      break;
  }
  return EngineMessages::tr("囲碁エンジンは止まっています。");
}

QString DetailLine(const gtp::EngineError& error) {
  // The line break is part of the text, so the result can be appended as it is; with no detail
  // nothing is added, not even an empty line.
  return error.Detail.empty() ? QString() : EngineMessages::tr("\n（%1）").arg(FromUtf8(error.Detail));
}

QString ComputerOffLine() {
  return EngineMessages::tr("\nコンピュータの対局者を外しました。棋譜はそのままです。");
}

}  // namespace

QString EngineFaultMessage(const gtp::EngineError& error, const std::string& command,
                           std::chrono::milliseconds limit) {
  QString text = Headline(error, FromUtf8(command), limit) + DetailLine(error);
  // A position that cannot be handed over is not a fault of the engine, so this kind does not
  // announce that the computer player was removed.
  if (error.Kind != gtp::ErrorKind::InvalidPosition) text += ComputerOffLine();
  return text;
}

QString EngineStartMessage(const gtp::EngineError& error, const std::string& command, bool playing) {
  // Uses the start headline whatever the error's kind; the particular reason shows only in the
  // detail line.
  QString text = StartHeadline(FromUtf8(command)) + DetailLine(error);
  if (playing) text += ComputerOffLine();
  return text;
}

}  // namespace velmora
