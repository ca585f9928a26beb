// The texts of the error boxes for a file that cannot be opened or written. Names are UTF-8
// bytes as the file system gives them; the messages show their control characters escaped.
#pragma once

#include <QString>
#include <string_view>

#include "platform/file_io.h"
#include "records/reader.h"

namespace velmora {

// A file or folder name as a message shows it: control characters and bytes that are not UTF-8
// written out (EscapedForMessage), so that no name splits or garbles the message.
QString ShownName(std::string_view name);

// The reason in Japanese, for the reasons a desktop user meets; the system's own text otherwise.
QString FileErrorReason(const FileError& error);
// "ファイル「name」を開けません。\nreason"
QString CannotOpenMessage(std::string_view fileName, const FileError& error);
// "ファイル「name」に保存できません。\nreason"
QString CannotSaveMessage(std::string_view fileName, const FileError& error);

// A record the board window cannot hold: "「name」は開けません: reason", name without its folder;
// game and games name the game asked for and the games of the file (NoSuchGame).
QString CannotHoldMessage(std::string_view fileName, Unusable why, int game = 1, int games = 1);
// A record read in part (LoadResult::ReadInPart), with what stopped the read and the moves
// read: "「name」は途中で終わっています: 読めたn手を表示します。…" for a file that ends early,
// "「name」の第k手「zz」が読めません: 読めたn手を表示します。…" for a move that cannot be read.
QString PartlyReadMessage(std::string_view fileName, const LoadResult& result, int moves);

}  // namespace velmora
