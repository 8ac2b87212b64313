#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace BrevaneLibrary {

// What a church's folder of items held when it was listed, asked by key ("pack-" and a slug,
// "design-" and an id, "full-" and a deck's id, …).
class DownloadedKeys {
 public:
  DownloadedKeys() = default;
  // The folder's entry names; hidden ones (staging folders) are left out.
  explicit DownloadedKeys(const std::vector<std::string>& entryNames);

  // Whether the folder held the key's entry.
  bool contains(std::string_view key) const;
  bool empty() const { return names_.empty(); }

 private:
  std::set<std::string, std::less<>> names_;
};

}  // namespace BrevaneLibrary
