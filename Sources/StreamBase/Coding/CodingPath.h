#pragma once

#include <memory>
#include <string>
#include <vector>

namespace StreamBase {

// Where a value sits in a JSON document: member names and array positions from the root. Shared
// and immutable, so a child path costs one small node, not a copy of its parent.
class CodingPath {
 public:
  CodingPath() = default;

  CodingPath appending(std::string component) const;
  CodingPath appendingIndex(std::size_t index) const;

  // The components from the root, array positions written "Index N".
  std::vector<std::string> components() const;
  // The components joined with ".", or "" at the root.
  std::string text() const;

 private:
  struct Node {
    std::shared_ptr<const Node> parent;
    std::string component;
  };
  std::shared_ptr<const Node> last_;
};

}  // namespace StreamBase
