#include "records/text_decoding.h"

#include <iconv.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
namespace {

// The converter's name for a charset as DisplayCharsetName gives it.
std::string ConverterName(std::string_view displayName) {
  if (displayName == "windows-949") return "CP949";
  if (displayName == "windows-31j") return "WINDOWS-31J";
  if (displayName == "Big5-HKSCS") return "BIG5-HKSCS";
  return std::string(displayName);
}

// One thread's open converters to UTF-8, by charset name; a name the library does not know is
// kept with no converter, so that it is asked for once.
class Converters {
 public:
  ~Converters() {
    for (auto& [name, cd] : open_)
      if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
  iconv_t Get(const std::string& name) {
    for (auto& [known, cd] : open_)
      if (known == name) return cd;
    open_.emplace_back(name, iconv_open("UTF-8", name.c_str()));
    return open_.back().second;
  }

 private:
  std::vector<std::pair<std::string, iconv_t>> open_;
};

Converters& ThreadConverters() {
  thread_local Converters converters;
  return converters;
}

// Appends bytes converted whole from charset; false (out as it was) when a byte does not
// convert or the charset is not known.
bool ConvertCleanly(std::string& out, std::string_view bytes, const std::string& charset) {
  const iconv_t cd = ThreadConverters().Get(charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  const std::size_t start = out.size();
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  std::size_t room = bytes.size() * 2 + 16;
  for (;;) {
    const std::size_t at = out.size();
    out.resize(at + room);
    char* to = out.data() + at;
    std::size_t toLeft = room;
    const std::size_t done = iconv(cd, &in, &inLeft, &to, &toLeft);
    out.resize(out.size() - toLeft);
    if (done != static_cast<std::size_t>(-1)) {
      // Whatever shift state the charset has ends here.
      char tail[16];
      char* t = tail;
      std::size_t tailLeft = sizeof tail;
      if (iconv(cd, nullptr, nullptr, &t, &tailLeft) == static_cast<std::size_t>(-1)) break;
      out.append(tail, sizeof tail - tailLeft);
      return true;
    }
    if (errno != E2BIG) break;
  }
  out.resize(start);
  return false;
}

// CP932 with U+FFFD for each byte that is not part of a CP932 character.
void AppendCp932(std::string& out, std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const std::size_t n =
        ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) && i + 1 < bytes.size() ? 2 : 1;
    if (!ConvertCleanly(out, bytes.substr(i, n), "WINDOWS-31J")) out += "\xEF\xBF\xBD";
    i += n;
  }
}

bool HasHighByte(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

}  // namespace

bool AppendDecodedRecordText(std::string& out, std::string_view bytes,
                             const RecordCharset& charset) {
  // ASCII reads the same in every charset a record can be in.
  if (!HasHighByte(bytes)) {
    out.append(bytes);
    return true;
  }
  const std::string& name =
      charset.DeclaredName.empty() ? charset.DetectedName : charset.DeclaredName;
  if (!name.empty()) {
    const std::string display = DisplayCharsetName(name);
    if (display == "UTF-8") {
      if (IsValidUtf8(bytes)) {
        out.append(bytes);
        return true;
      }
    } else if (ConvertCleanly(out, bytes, ConverterName(display))) {
      return true;
    }
  }
  if (IsValidUtf8(bytes)) {
    out.append(bytes);
    return true;
  }
  AppendCp932(out, bytes);
  return false;
}

std::string DecodedRecordText(std::string_view bytes, const RecordCharset& charset) {
  std::string out;
  AppendDecodedRecordText(out, bytes, charset);
  return out;
}

}  // namespace velmora
