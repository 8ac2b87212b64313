/*
 * Scans for the first line feed that leaves text before it, then takes the rest whole.
 */
#include "InputKit/Adapters/Graphics/MessageLines.h"

#include <vector>

namespace InputKit {

std::pair<std::string, std::string> messageLines(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size() && parts.empty(); ++at) {
    const bool splits = text[at] == '\n' && (at == 0 || text[at - 1] != '\r');
    if (!splits) continue;
    if (at > start) parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  if (start < text.size()) parts.push_back(text.substr(start));
  // Pads missing parts with empty strings. "A\nB\nC" gives "A" and "B\nC"; "\nA" gives "A" and "".
  parts.resize(2);
  return {parts[0], parts[1]};
}

}  // namespace InputKit
