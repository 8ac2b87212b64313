/*
 * Turns a folder's listed names into a set that is asked by key, each key passing through
 * `itemEntryName` first.
 */
#include "BrevaneLibrary/DownloadedKeys.h"

#include "BrevaneLibrary/ItemEntryName.h"

namespace BrevaneLibrary {

DownloadedKeys::DownloadedKeys(const std::vector<std::string>& entryNames) {
  for (const std::string& name : entryNames) {
    if (!name.starts_with('.')) names_.insert(name);
  }
}

bool DownloadedKeys::contains(std::string_view key) const {
  return names_.contains(itemEntryName(key));
}

}  // namespace BrevaneLibrary
