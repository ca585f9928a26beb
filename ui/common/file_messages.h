// The texts of the error boxes for a file that cannot be opened or written.
#pragma once

#include <QString>

#include "platform/file_io.h"

namespace velmora {

// The reason in Japanese, for the reasons a desktop user meets; the system's own text otherwise.
QString FileErrorReason(const FileError& error);
// "ファイル「name」を開けません。\nreason"
QString CannotOpenMessage(const QString& fileName, const FileError& error);
// "ファイル「name」に保存できません。\nreason"
QString CannotSaveMessage(const QString& fileName, const FileError& error);

}  // namespace velmora
