/*
 * Builds the Japanese texts that tell why a file cannot be opened, saved, held or read to its end.
 * File names and unreadable move texts pass through ShownName before they enter a message. The
 * open and save messages share FileErrorReason, which goes by the error number first and by the
 * reason text second. Nothing is displayed here; the callers get finished strings.
 */
#include "ui/common/file_messages.h"

#include <QCoreApplication>
#include <cerrno>

#include "base/paths.h"
#include "records/message_text.h"
#include "ui/common/text_codec.h"

namespace velmora {
namespace {

// Gives the free functions below a tr() and a translation context, which they lack without a
// class.
struct FileMessages {
  Q_DECLARE_TR_FUNCTIONS(FileMessages)
};

}  // namespace

QString ShownName(std::string_view name) { return FromUtf8(EscapedForMessage(name)); }

// A number outside the cases, like no number at all, goes on to the comparisons of the reason
// text. Those depend on its exact English wording: a reason reworded at its source no longer
// matches and comes out untranslated at the end.
QString FileErrorReason(const FileError& error) {
  switch (error.Errno) {
    case ENOENT: return FileMessages::tr("ファイルまたはフォルダが見つかりません。");
    case EACCES:
    case EPERM: return FileMessages::tr("アクセスが許可されていません。");
    case EISDIR: return FileMessages::tr("フォルダです。ファイルを選んでください。");
    case ENOSPC: return FileMessages::tr("ディスクに空きがありません。");
    case EROFS: return FileMessages::tr("書き込みのできない場所です。");
    case ENAMETOOLONG: return FileMessages::tr("ファイル名が長すぎます。");
    case EFBIG: return FileMessages::tr("ファイルが大きすぎます。");
    default: break;
  }
  // Refusals of our own carry no error number, only their reason.
  const std::string_view reason = error.Reason;
  if (reason == PlantedLinkReason)
    return FileMessages::tr("共有フォルダに他のユーザーが置いたシンボリックリンクです。リンク先には保存しません。");
  // Must stand before the test for "is a ", which would match this reason too.
  if (reason.starts_with("is a folder")) return FileMessages::tr("フォルダです。ファイルを選んでください。");
  if (reason.starts_with("is a ") || reason.starts_with("not a regular"))
    return FileMessages::tr("通常のファイルではありません。");
  if (reason.starts_with("would be larger than"))
    return FileMessages::tr("64 MiB を超え、棋譜ファイルとして読み込めない大きさになるため、保存しませんでした。");
  if (reason.starts_with("larger than"))
    return reason.ends_with("not a results file") ? FileMessages::tr("大きすぎて検索結果ファイルではありません。")
                                                  : FileMessages::tr("大きすぎて棋譜ファイルではありません。");
  return FromUtf8(error.Reason);
}

// Both values go in with one arg call, so a "%2" inside a file name stays as it is and is not
// replaced by the reason.
QString CannotOpenMessage(std::string_view fileName, const FileError& error) {
  return FileMessages::tr("ファイル「%1」を開けません。\n%2").arg(ShownName(fileName), FileErrorReason(error));
}

QString CannotSaveMessage(std::string_view fileName, const FileError& error) {
  return FileMessages::tr("ファイル「%1」に保存できません。\n%2")
      .arg(ShownName(fileName), FileErrorReason(error));
}

// The reason set first serves None and NotARecord; the other cases replace it.
QString CannotHoldMessage(std::string_view fileName, Unusable why, int game, int games) {
  QString reason = FileMessages::tr("棋譜ではありません");
  switch (why) {
    case Unusable::TooManyMoves:
      reason = FileMessages::tr("手数が%1手を超えています").arg(MaxMoves);
      break;
    case Unusable::BoardSize:
      reason = FileMessages::tr("盤の大きさが使えません");
      break;
    case Unusable::TooManySetupStones:
      reason = FileMessages::tr("配置する石が%1個を超えています").arg(MaxSetupStones);
      break;
    case Unusable::NoSuchGame:
      reason = FileMessages::tr("第%1局はありません（このファイルの対局は%2局です）")
                   .arg(game)
                   .arg(games);
      break;
    case Unusable::None:
    case Unusable::NotARecord:
      break;
  }
  return FileMessages::tr("「%1」は開けません: %2").arg(ShownName(FileNamePart(fileName)), reason);
}

// A nonzero UnreadableMove selects the text that quotes the move; zero stands for a file that ends
// early. moves is the caller's count and is not checked against result.
QString PartlyReadMessage(std::string_view fileName, const LoadResult& result, int moves) {
  const QString name = ShownName(FileNamePart(fileName));
  if (result.UnreadableMove != 0)
    return FileMessages::tr(
               "「%1」の第%2手「%3」が読めません: "
               "読めた%4手を表示します。このファイルには上書きしません")
        .arg(name)
        .arg(result.UnreadableMove)
        .arg(ShownName(result.UnreadableText))
        .arg(moves);
  return FileMessages::tr(
             "「%1」は途中で終わっています: 読めた%2手を表示します。このファイルには上書きしません")
      .arg(name)
      .arg(moves);
}

}  // namespace velmora
