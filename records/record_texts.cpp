#include "records/record_texts.h"

namespace velmora {

std::string_view KomiText(const RecordViews& views) {
  constexpr std::string_view Prefix = "KM : ";
  for (auto line = views.InformationList.rbegin(); line != views.InformationList.rend(); ++line)
    if (std::string_view(*line).substr(0, Prefix.size()) == Prefix)
      return std::string_view(*line).substr(Prefix.size());
  return {};
}

}  // namespace velmora
