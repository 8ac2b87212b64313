#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BrevaneLibrary/Deck.h"
#include "BrevaneLibrary/ItemFolders.h"
#include "BrevaneLibrary/LibraryAPI.h"
#include "BrevaneWeb/WebFailure.h"
#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"

namespace BrevaneLibrary {

// The pictures the maker's web app makes for one church, kept in the church's library folder:
// a deck's full-screen slides, a saved design's pages, the countdown catalogue, the countdown
// bundle and countdown backdrops. Holds nothing that changes; the calls that fetch block the
// calling worker thread, and any number may run at once, each staging into a folder of its own.
class RozuvaPictures {
 public:
  // A font of the countdown bundle.
  struct CountdownFont {
    std::string family;
    std::string weight;
    std::string bytes;

    bool operator==(const CountdownFont&) const = default;
  };
  // The countdown bundle as stored and verified.
  struct CountdownBundle {
    std::int64_t api = 0;
    std::string script;
    std::vector<CountdownFont> fonts;

    bool operator==(const CountdownBundle&) const = default;
  };

  // Keeps its files in `folder` / the last component of `churchID`, and what the service names
  // (decks' slides, backdrops) in that folder's folder of items. Makes nothing.
  RozuvaPictures(std::string churchID, LibraryAPI api, const std::filesystem::path& folder,
                 Platform::FileSystem& files = Platform::PosixFileSystem::shared());

  // The church's folder; empty for a church id that names no folder of its own.
  const std::filesystem::path& root() const { return root_; }

  // The deck's slide pictures on disk, in slide order; none when there are none.
  std::vector<std::filesystem::path> slides(const Deck& deck) const;
  // Whether the deck's folder carries the mark of the deck's current version.
  bool hasCurrentSlides(const Deck& deck) const;
  // Fetches the deck's PDF and puts freshly drawn pictures in place of the deck's folder.
  BrevaneWeb::WebResult<void> downloadSlides(const Deck& deck,
                                             const Platform::Cancellation& cancellation) const;

  // Asks for a saved design's pages one after the other, waiting `wait` after each answer that
  // has no picture yet, and puts the whole set in place of `target`.
  BrevaneWeb::WebResult<void> downloadDesign(const std::string& id,
                                             const std::filesystem::path& target,
                                             std::chrono::nanoseconds wait,
                                             const Platform::Cancellation& cancellation) const;

  // The stored countdown catalogue; none when missing or unreadable.
  std::optional<std::string> countdowns() const;
  // Refreshes the stored catalogue with an answer that `accepting` (called at most once, on
  // this thread, before anything is written) takes.
  BrevaneWeb::WebResult<void> syncCountdowns(const std::function<bool(std::string_view)>& accepting,
                                             const Platform::Cancellation& cancellation) const;
  // The stored countdown bundle, every file checked against its digest; none otherwise.
  std::optional<CountdownBundle> countdownBundle() const;
  // Refreshes the stored bundle for the script interface `api`.
  BrevaneWeb::WebResult<void> syncCountdownBundle(std::int64_t api,
                                                  const Platform::Cancellation& cancellation) const;
  // The stored backdrop picture of a background; none when there is none.
  std::optional<std::filesystem::path> backdrop(const std::string& slug) const;
  // Fetches and stores the backdrop picture of a background; its file.
  BrevaneWeb::WebResult<std::filesystem::path> downloadBackdrop(
      const std::string& slug, const Platform::Cancellation& cancellation) const;

 private:
  std::optional<std::filesystem::path> deckFolder(const Deck& deck) const;
  std::optional<std::filesystem::path> backdropFolder(const std::string& slug) const;

  std::string churchID_;
  LibraryAPI api_;
  std::filesystem::path root_;
  ItemFolders items_;
  Platform::FileSystem* files_;
};

}  // namespace BrevaneLibrary
