#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "BrevaneLibrary/ContentItem.h"
#include "BrevaneLibrary/Contents.h"
#include "BrevaneLibrary/DeckPick.h"
#include "BrevaneLibrary/DownloadState.h"
#include "BrevaneLibrary/DownloadedKeys.h"
#include "BrevaneLibrary/ItemFolders.h"
#include "BrevaneLibrary/LibraryAPI.h"
#include "BrevaneLibrary/RozuvaPictures.h"
#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Time/Date.h"

namespace BrevaneLibrary {

// One church's view of the maker's content library on this computer: its four listings kept as
// the answers' own bytes in the church's folder and refreshed by version, which library items
// are downloaded (into the church's folder of items) and whether each is current, and this
// Sunday's deck. A value: copies share one memo of decoded listings, so that a board's reload of
// unchanged listings reads no file. Any thread may use it; `sync` blocks its worker thread.
class ContentLibrary {
 public:
  // The kinds of listing, each naming its file (kind + ".json") and its library path.
  static constexpr std::string_view tolvarasKind = "tolvaras";
  static constexpr std::string_view backgroundsKind = "backgrounds";
  static constexpr std::string_view slidesKind = "slides";
  static constexpr std::string_view designsKind = "designs";
  static constexpr std::string_view choiceFileName = "deck-choice.txt";
  static constexpr std::string_view versionFileName = ".version";

  // Touches no file and makes no folder. The church's folder is the folder and the last path
  // component of the church id; an id whose last component is empty, ".", ".." or holds NUL
  // gives no folder at all (`root` is empty): nothing is read or written then.
  // Downloads write through `files`.
  ContentLibrary(std::string churchID, LibraryAPI api, std::filesystem::path folder,
                 Platform::FileSystem& files = Platform::PosixFileSystem::shared());

  // $XDG_DATA_HOME (or ~/.local/share), then "Qov Vovividir/Library".
  static std::filesystem::path defaultFolder();

  const std::string& churchID() const { return churchID_; }
  const LibraryAPI& api() const { return api_; }
  const std::filesystem::path& root() const { return root_; }

  // The four cached listings; one that is missing or cannot be read is absent.
  Contents cached() const;

  // Refreshes "slides", "tolvaras", "backgrounds" and "designs" in this order and, once all four
  // were tried, fails with the first failure in that order.
  WebResult<void> sync(const Platform::Cancellation& cancellation) const;
  // Refreshes one kind: asks for it with the version held ("if_version"), leaves the file when
  // the answer says it is unchanged, and otherwise replaces the file with the answer's bytes,
  // atomically, once the answer reads as the kind's listing. An answer that does not read leaves
  // the file as it was and fails with `Problem::unreadable`. A folder found in the file's place
  // is removed, and a file in the church folder's place, so that a broken cache heals.
  WebResult<void> sync(std::string_view kind, const Platform::Cancellation& cancellation) const;

  // The keys of what the church's folder of items holds: items, "design-" and a design's id,
  // "full-" and a deck's id, "backdrop-" and a background's slug.
  DownloadedKeys downloadedKeys() const;
  // The church's folder of items, apart from the listings and the app's other files.
  const std::filesystem::path& itemsFolder() const { return items_.path(); }
  // The item's folder in the folder of items, the entry of its key; none without a church
  // folder.
  std::optional<std::filesystem::path> folder(const ContentItem& item) const;
  // Whether the item's folder holds its current version (its ".version" text, compared exactly).
  DownloadState state(const ContentItem& item) const;

  // Downloads the item into its folder, replacing what was there: the files are assembled in a
  // staging folder, checked, marked with the item's version, and only then put in place whole,
  // so a failure at any step leaves the previous folder as it was.
  WebResult<void> download(const ContentItem& item,
                           const Platform::Cancellation& cancellation) const;
  // The item's pictures ("png", "jpg", "jpeg"), in the order a person reads their names.
  std::vector<std::filesystem::path> pictures(const ContentItem& item) const;
  // The page pictures of a saved design already downloaded, by name.
  std::vector<std::filesystem::path> designPages(const std::string& id) const;
  // Downloads a saved design's pages into its folder, asking again every 2 seconds for a page
  // still being drawn.
  WebResult<void> downloadDesign(const std::string& id,
                                 const Platform::Cancellation& cancellation) const;
  // The full-screen slide pictures already made for the deck.
  std::vector<std::filesystem::path> deckSlides(const Deck& deck) const;
  // Makes the deck's full-screen slide pictures unless the current ones are there.
  WebResult<void> downloadDeckSlides(const Deck& deck,
                                     const Platform::Cancellation& cancellation) const;

  // The coming Sunday in the church's zone and the deck to use then, from the cached slide
  // listing and the choice saved for that Sunday.
  std::pair<std::string, DeckPick> thisSunday(Platform::Date now) const;
  // Saves the deck as the choice for that Sunday; a choice that cannot be saved is not saved.
  void choose(const Deck& deck, const std::string& sunday) const;

  // The cached listing of the kind, decoded as a T; absent when its file is missing or does not
  // read. An unchanged file (same modification time and size) is not read again.
  template <class T>
  std::optional<T> listing(std::string_view kind) const;

 private:
  using Listing = std::variant<TolvaraListing, BackgroundListing, SlideListing, DesignListing>;
  struct FileStamp {
    long long seconds = 0;
    long long nanoseconds = 0;
    long long size = 0;
    bool operator==(const FileStamp&) const = default;
  };
  struct Memo {
    struct Entry {
      FileStamp stamp;
      std::shared_ptr<const Listing> value;
    };
    Platform::UnfairLock lock;
    std::map<std::string, Entry, std::less<>> kept;
  };

  std::filesystem::path listingFile(std::string_view kind) const;
  using Reader = std::shared_ptr<const Listing> (*)(std::string_view bytes);
  // The memo's value for the kind's file when its stamp is unchanged and it holds the listing
  // type of that position, otherwise the file read afresh (and kept); null when it does not read.
  std::shared_ptr<const Listing> cachedListing(std::string_view kind, std::size_t type,
                                               Reader read) const;
  template <class T, std::size_t index = 0>
  static constexpr std::size_t positionOf() {
    if constexpr (std::is_same_v<T, std::variant_alternative_t<index, Listing>>) {
      return index;
    } else {
      return positionOf<T, index + 1>();
    }
  }
  WebResult<void> check(std::string_view data, std::string_view kind) const;
  std::optional<std::filesystem::path> designFolder(const std::string& id) const;
  RozuvaPictures rozuva() const;
  WebResult<void> fill(const Tolvara& pack, const std::filesystem::path& staging,
                       const Platform::Cancellation& cancellation) const;
  WebResult<void> fill(const Background& background, const std::filesystem::path& staging,
                       const Platform::Cancellation& cancellation) const;
  WebResult<void> fill(const Deck& deck, const std::filesystem::path& staging,
                       const Platform::Cancellation& cancellation) const;

  std::string churchID_;
  LibraryAPI api_;
  std::filesystem::path root_;
  ItemFolders items_;
  std::shared_ptr<Memo> memo_;
  Platform::FileSystem* files_;
};

template <class T>
std::optional<T> ContentLibrary::listing(std::string_view kind) const {
  const Reader read = [](std::string_view bytes) -> std::shared_ptr<const Listing> {
    try {
      const StreamBase::Json document = SnakeCase::parseConverted(bytes);
      return std::make_shared<const Listing>(StreamBase::Decoder(document).decode<T>());
    } catch (const std::exception&) {
      return nullptr;
    }
  };
  const auto value = cachedListing(kind, positionOf<T>(), read);
  if (!value) return std::nullopt;
  return std::get<T>(*value);
}

}  // namespace BrevaneLibrary
