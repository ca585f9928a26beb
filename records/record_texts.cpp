#include "records/record_texts.h"

#include <algorithm>

namespace velmora {

std::string_view KomiText(const RecordViews& views) {
  constexpr std::string_view Prefix = "KM : ";
  for (auto line = views.InformationList.rbegin(); line != views.InformationList.rend(); ++line)
    if (std::string_view(*line).substr(0, Prefix.size()) == Prefix)
      return std::string_view(*line).substr(Prefix.size());
  return {};
}

std::string MoveCommentText(const RecordViews& views, int move) {
  std::string text;
  if (move != 0) return text;
  const std::size_t count = std::min(views.RootCommentCount, views.CommentList.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) text += '\n';
    text += views.CommentList[i];
  }
  return text;
}

}  // namespace velmora
