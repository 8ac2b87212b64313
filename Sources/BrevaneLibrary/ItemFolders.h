#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "BrevaneLibrary/DownloadedKeys.h"
#include "Platform/Base/Failure.h"
#include "Platform/Files/FileSystem.h"

namespace BrevaneLibrary {

// The folder in a church's folder that holds everything the service names: downloaded items,
// saved designs' pages, decks' full-screen slides and countdown backdrops, one entry per key,
// named by `itemEntryName`. The app's own files (the listings, the deck choice, the countdown
// catalogue and bundle) lie beside it, where no key can reach them.
class ItemFolders {
 public:
  static constexpr std::string_view folderName = "items";

  // Touches nothing. An empty church folder (a church id that names none) gives no entries.
  explicit ItemFolders(const std::filesystem::path& churchFolder);

  const std::filesystem::path& path() const { return path_; }
  // The key's entry; none without a church folder.
  std::optional<std::filesystem::path> entry(std::string_view key) const;
  // Makes the church's folder and this one, each in the place of a file that stands there.
  Platform::Expected<void> make(Platform::FileSystem& files) const;
  // The keys of the entries it holds now; none when it cannot be listed.
  DownloadedKeys keys(Platform::FileSystem& files) const;

 private:
  std::filesystem::path path_;
};

}  // namespace BrevaneLibrary
