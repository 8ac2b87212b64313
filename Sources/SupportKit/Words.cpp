/*
 * Joins names in order, choosing the separator before each one by whether it is the last.
 */
#include "SupportKit/Words.h"

namespace SupportKit::Words {

std::string list(const std::vector<std::string>& texts) {
  if (texts.empty()) return {};
  std::string joined = texts.front();
  for (std::size_t index = 1; index < texts.size(); ++index) {
    joined += index + 1 == texts.size() ? " and " : ", ";
    joined += texts[index];
  }
  return joined;
}

}  // namespace SupportKit::Words
