/*
 * Stores the information list as one run of bytes with parallel end offsets and kinds, and turns
 * its lines back into text for the list box and the comment list.
 */
#include "records/record_views.h"

namespace velmora {

namespace {

// Text() indexes this by the kind's distance from SZ, so the order must match InformationKind: PB
// is 7 - 2 = 5.
constexpr std::string_view PropertyNames[] = {"SZ", "GN", "GC", "DT", "PC", "PB", "BR",
                                              "PW", "WR", "KM", "RE", "C"};

}  // namespace

std::string InformationLine::Text() const {
  if (!IsProperty()) return std::string(Value);
  const auto index = static_cast<std::size_t>(Kind) - static_cast<std::size_t>(InformationKind::SZ);
  std::string line(PropertyNames[index]);
  line.append(" : ").append(Value);
  return line;
}

void InformationLines::Add(InformationKind kind, std::string_view value) {
  bytes_.append(value);
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  kinds_.push_back(kind);
}

void InformationLines::clear() {
  bytes_.clear();
  ends_.clear();
  kinds_.clear();
}

void InformationLines::Reserve(std::size_t lines, std::size_t bytes) {
  ends_.reserve(lines);
  kinds_.reserve(lines);
  bytes_.reserve(bytes);
}

InformationLine InformationLines::operator[](std::size_t i) const {
  const std::size_t from = i == 0 ? 0 : ends_[i - 1];
  return {kinds_[i], std::string_view(bytes_).substr(from, ends_[i] - from)};
}

std::vector<std::string> InformationLines::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(size());
  for (const InformationLine line : *this) lines.push_back(line.Text());
  return lines;
}

std::vector<std::string> CommentList(const RecordViews& views) {
  std::vector<std::string> comments;
  for (const InformationLine line : views.InformationList) {
    if (line.IsComment()) comments.emplace_back(line.Value);
  }
  return comments;
}

}  // namespace velmora
