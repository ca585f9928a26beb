// Names in messages. A file name may hold any byte but "/" and NUL: a line break would split a
// message's line, a carriage return or an escape sequence would overwrite the terminal. Every
// message that shows a name (or another text from outside) shows it through EscapedForMessage.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// text with its control characters written out: "\n", "\r", "\t", "\xNN" for the other C0
// controls and DEL, "\uNNNN" for the C1 controls and the Unicode line and paragraph separators,
// "\xNN" for each byte that is not part of valid UTF-8. Everything else stays as it is.
std::string EscapedForMessage(std::string_view text);

}  // namespace velmora
