// Record texts as UTF-8, for what the engine compares and reports as a window would show it:
// the charset the record declared or the reader detected (in the widest charset of its family,
// as DisplayCharsetName names it) when the bytes decode cleanly in it, else the bytes
// themselves when they are valid UTF-8, else CP932, a byte that is not CP932 becoming U+FFFD.
// Converters are opened once per thread and charset.
#pragma once

#include <string>
#include <string_view>

#include "records/charset.h"

namespace velmora {

// The text of a record's value in UTF-8.
std::string DecodedRecordText(std::string_view bytes, const RecordCharset& charset);

// The same, appended to out (which keeps its capacity); true when it decoded in the record's
// charset or as UTF-8, false when the CP932 fallback was taken.
bool AppendDecodedRecordText(std::string& out, std::string_view bytes,
                             const RecordCharset& charset);

}  // namespace velmora
