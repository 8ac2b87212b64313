#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BrevaneLibrary/ContentItem.h"
#include "BrevaneLibrary/ContentLibrary.h"
#include "BrevaneLibrary/Contents.h"
#include "BrevaneLibrary/DeckPick.h"
#include "BrevaneLibrary/DownloadState.h"
#include "BrevaneLibrary/PreviewStore.h"
#include "BrevaneWeb/Problem.h"
#include "BrevaneWeb/WebAccount.h"
#include "BrevaneWeb/WebFailure.h"
#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Observe/Observable.h"
#include "Platform/Time/Date.h"
#include "Studio/Inputs/Choices/SourceChoice.h"
#include "Studio/Library/BackgroundGroup.h"
#include "Studio/Library/LibraryAlbum.h"
#include "Studio/Library/LibraryPicture.h"
#include "Studio/Library/LibraryShelf.h"

namespace Studio {

// One church's content library as the views follow it: the cached listings, this Sunday and
// its deck, what is downloaded and how current, what is downloading or was refused, the
// background groups and the pictures of designs and decks. The values change only on the main
// queue, by `reload` (which reads the church folder there) and between the steps of the checks
// and downloads, whose network and file work runs on the board's workers. Every completion
// runs on the main queue; a board dropped before its work ends runs none and cancels the work.
class LibraryBoard : public std::enable_shared_from_this<LibraryBoard> {
 public:
  using Problem = BrevaneWeb::Problem;
  using ContentItem = BrevaneLibrary::ContentItem;
  using Files = std::vector<std::filesystem::path>;
  // The clock `checked` is read from: it keeps counting while the computer sleeps.
  using Clock = BrevaneLibrary::PreviewStore::Clock;
  // The wall clock this Sunday is worked out from.
  using DateClock = std::function<Platform::Date()>;
  using Done = std::function<void()>;
  template <class T>
  using Answer = std::function<void(T)>;

  // Where the blocking work runs: checking the listings, and downloads of every kind.
  struct Workers {
    std::shared_ptr<Platform::TaskQueue> library;
    std::shared_ptr<Platform::TaskQueue> downloads;

    // "Tessary library" and "Tessary library downloads".
    static Workers serial();
  };

  // A check is not repeated by `checkIfStale` within this long of the last successful one.
  static constexpr std::chrono::seconds staleAfter{60};
  // How many approved decks of other Sundays the deck chooser offers.
  static constexpr std::size_t otherDecksOffered = 8;

  // The board of the church's library in `folder`, talking through a web session of its own
  // that keeps nothing on disk. Shows the disk at once.
  static std::shared_ptr<LibraryBoard> make(Platform::MainQueue& main, std::string churchID,
                                            std::shared_ptr<BrevaneWeb::WebAccount> account,
                                            std::filesystem::path folder);
  static std::shared_ptr<LibraryBoard> make(Platform::MainQueue& main,
                                            BrevaneLibrary::ContentLibrary library,
                                            Workers workers = Workers::serial(),
                                            Clock clock = BrevaneLibrary::PreviewStore::bootTime,
                                            DateClock today = Platform::Date::now);
  ~LibraryBoard();
  LibraryBoard(const LibraryBoard&) = delete;
  LibraryBoard& operator=(const LibraryBoard&) = delete;

  // The four listings as the cache holds them.
  Platform::Observable<BrevaneLibrary::Contents> contents{{}};
  // The coming Sunday, "yyyy-MM-dd", and the deck it uses.
  Platform::Observable<std::string> sunday{{}};
  Platform::Observable<BrevaneLibrary::DeckPick> pick{{}};
  // By item key, for the listed items that are downloaded.
  Platform::Observable<std::map<std::string, BrevaneLibrary::DownloadState>> states{{}};
  // Item keys, "design-" and a design id, "deck-slides-" and a deck id, while they download.
  Platform::Observable<std::set<std::string>> downloading{{}};
  // By item key: why its last download failed, until it is downloaded again or dismissed.
  Platform::Observable<std::map<std::string, Problem>> refusals{{}};
  Platform::Observable<bool> isChecking{false};
  // The sentence of the last failed check; none after a success or for want of a connection.
  Platform::Observable<std::optional<std::string>> note{std::nullopt};
  // The last check found no connection to the maker.
  Platform::Observable<bool> isOffline{false};
  Platform::Observable<std::vector<BackgroundGroup>> groups{{}};
  // By item key, the downloaded item's pictures.
  Platform::Observable<std::map<std::string, Files>> pictures{{}};
  // By design id, the downloaded pages of the church's saved designs.
  Platform::Observable<std::map<std::string, Files>> designPages{{}};
  // By deck id, the full-screen slides drawn for the deck.
  Platform::Observable<std::map<std::string, Files>> deckSlides{{}};

  const BrevaneLibrary::ContentLibrary& library() const { return library_; }
  // When the last successful check ended, on the board's clock.
  std::optional<std::chrono::nanoseconds> checked() const { return checked_; }

  // Reads every value again from the church folder: runs at making and after checks, choices
  // and downloads.
  void reload();

  BrevaneLibrary::DownloadState state(const ContentItem& item) const;
  Files files(const ContentItem& item) const;
  std::optional<std::filesystem::path> cover(const ContentItem& item) const;
  // This Sunday's decks, approved or not, then the first approved decks of other days.
  std::vector<BrevaneLibrary::Deck> decksToChoose() const;
  // The deck this Sunday uses, when the pick settles one.
  std::optional<BrevaneLibrary::Deck> sundayDeck() const;

  // Refreshes the listings from the maker, reloads, and downloads this Sunday's deck unless it
  // is current. A check while one runs answers at once and leaves that one going.
  void check(Done done = {});
  // Checks unless the last successful check is less than `staleAfter` old.
  void checkIfStale(Done done = {});

  // Downloads the item, keeping a refusal when it fails. One download per key: asked again
  // while it runs, it answers at once.
  void download(const ContentItem& item, Done done = {});
  // The items one after another, stopping at the first one refused.
  void download(std::vector<ContentItem> all, Done done = {});
  // Downloads a saved design's pages; answers why it failed, or none.
  void downloadDesign(const BrevaneLibrary::SavedDesign& design,
                      Answer<std::optional<Problem>> done = {});
  // Draws an approved deck's full-screen slides; answers why it failed, or none.
  void downloadDeckSlides(const BrevaneLibrary::Deck& deck,
                          Answer<std::optional<Problem>> done = {});
  void dismissRefusals(const std::vector<ContentItem>& items);
  // Saves the deck as this Sunday's and starts its download; `done` runs once the choice shows
  // in `pick`, without waiting for the download.
  void choose(const BrevaneLibrary::Deck& deck, Done done = {});
  // Saves the deck as this Sunday's, downloads it and answers its pictures; none when the
  // download was refused or left no pictures.
  void useForSunday(const BrevaneLibrary::Deck& deck, Answer<std::optional<Files>> done);

  // The albums of a shelf, in listing order.
  std::vector<LibraryAlbum> albums(LibraryShelf shelf) const;
  // The album's pictures as far as they are on this computer (a group's backgrounds all).
  std::vector<LibraryPicture> picturesIn(const LibraryAlbum& album) const;
  // Whether the album must be fetched before its pictures can be shown.
  bool needsFetch(const LibraryAlbum& album) const;
  void fetch(const LibraryAlbum& album, Answer<std::optional<Problem>> done);
  // Makes sure the pictures, or the whole album when given, are on this computer; answers them
  // with their files.
  void download(std::vector<LibraryPicture> chosen, std::optional<LibraryAlbum> whole,
                Answer<BrevaneWeb::WebResult<std::vector<LibraryPicture>>> done);
  // The Add-source choices of the pictures (an image each), or of the whole album (its
  // pictures one at a time).
  void choices(std::vector<LibraryPicture> chosen, std::optional<LibraryAlbum> whole,
               Answer<BrevaneWeb::WebResult<std::vector<SourceChoice>>> done);

  // Every picture of the shelf, album by album: an album's pictures, or the one standing for it.
  std::vector<LibraryPicture> picturesOn(LibraryShelf shelf) const;
  // Downloads what the picture belongs to; answers why it is not there, or none.
  void fetch(const LibraryPicture& picture, Answer<std::optional<Problem>> done);
  // A bar picture's title: its file name without the extension, dashes as spaces, the first
  // character upper-cased.
  static std::string barName(const std::filesystem::path& file);

 private:
  LibraryBoard(Platform::MainQueue& main, BrevaneLibrary::ContentLibrary library, Workers workers,
               Clock clock, DateClock today);

  // Runs `work` over the library on the worker and hands its result to `then` on the main
  // queue while the board stands.
  template <class Work, class Then>
  void run(Platform::TaskQueue& worker, Work work, Then then);
  // Saves the deck as this Sunday's and reloads.
  void saveChoice(const BrevaneLibrary::Deck& deck);
  void checkEnded(const BrevaneWeb::WebResult<void>& synced, Done done);
  void downloadFrom(std::shared_ptr<const std::vector<ContentItem>> items, std::size_t at,
                    Done done);
  // Adds the key to `downloading`; false when it is there already.
  bool startDownloading(const std::string& key);
  void stopDownloading(const std::string& key);
  void picturesEnded(const std::string& key, const BrevaneWeb::WebResult<void>& downloaded,
                     const Answer<std::optional<Problem>>& done);
  void downloadPictures(std::shared_ptr<const std::vector<LibraryPicture>> chosen,
                        std::size_t at, std::vector<LibraryPicture> got,
                        Answer<BrevaneWeb::WebResult<std::vector<LibraryPicture>>> done);
  void downloadGroup(const LibraryAlbum& album,
                     Answer<BrevaneWeb::WebResult<std::vector<LibraryPicture>>> done);
  BrevaneWeb::WebResult<std::vector<LibraryPicture>> downloaded(const LibraryAlbum& album) const;
  void imageChoices(std::shared_ptr<const std::vector<LibraryPicture>> chosen, std::size_t at,
                    std::vector<SourceChoice> made,
                    Answer<BrevaneWeb::WebResult<std::vector<SourceChoice>>> done);

  Platform::MainQueue& main_;
  const BrevaneLibrary::ContentLibrary library_;
  const Clock clock_;
  const DateClock today_;
  const Platform::Cancellation cancellation_;
  std::optional<std::chrono::nanoseconds> checked_;
  // Last, so that they end first: their waiting work runs cancelled, and nothing outlives them.
  const Workers workers_;
};

}  // namespace Studio
