/*
 * Builds paths as linked nodes that point from a value to its parent, so sibling paths share their
 * ancestors; reading one walks up to the root.
 */
#include "StreamBase/Coding/CodingPath.h"

#include <algorithm>

namespace StreamBase {

CodingPath CodingPath::appending(std::string component) const {
  CodingPath path;
  path.last_ = std::make_shared<const Node>(Node{last_, std::move(component)});
  return path;
}

CodingPath CodingPath::appendingIndex(std::size_t index) const {
  return appending("Index " + std::to_string(index));
}

std::vector<std::string> CodingPath::components() const {
  std::vector<std::string> result;
  for (const Node* node = last_.get(); node != nullptr; node = node->parent.get()) {
    result.push_back(node->component);
  }
  // The walk collects leaf first: the path a, Index 0, b arrives as b, Index 0, a.
  std::reverse(result.begin(), result.end());
  return result;
}

std::string CodingPath::text() const {
  std::string result;
  for (const std::string& component : components()) {
    if (!result.empty()) result += '.';
    result += component;
  }
  return result;
}

}  // namespace StreamBase
