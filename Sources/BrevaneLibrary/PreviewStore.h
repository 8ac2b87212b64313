#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BrevaneLibrary/PreviewFetching.h"
#include "BrevaneLibrary/TolvaraManifest.h"
#include "Platform/Dispatch/Cancellation.h"
#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"

namespace BrevaneLibrary {

// Turns the addresses of the library's preview pictures into files of one church's hidden
// ".previews" folder. Each picture is fetched once and then kept; at most `limit` fetches run at
// once, later ones starting in the order they were asked for; askers of a picture being fetched
// wait for that same fetch; a picture whose fetch failed is not asked for again for 5 minutes.
// Only bytes that are a picture (or a manifest that reads) are kept: anything else counts as a
// failed fetch, so an error page is tried again later instead of kept for ever.
//
// Each ask comes in two forms. The blocking one holds the calling worker thread (never the main
// queue) until its answer; cancelling the caller's token ends its wait with nothing, but not the
// fetch, whose file serves the next ask. The other returns at once and hands its answer on
// later, so any number of asks can wait without holding a thread each. Any number of threads
// may ask at once. Fetches run on the store's own threads; destroying the store cancels the
// running downloads and waits for them, so nothing of it runs on once it is gone.
class PreviewStore {
 public:
  // How an ask that does not wait is answered: exactly once, with what the blocking ask would
  // give, on the asking thread when nothing has to be fetched (the file is kept, the fetch
  // failed lately, the store is closing) and otherwise on one of the store's threads when the
  // fetch ends. It runs before the blocking asks of the same fetch return, holds up the
  // store's thread while it runs, and so only hands the answer on.
  template <class Value>
  using Answer = std::function<void(Value)>;

  // A monotonic clock that keeps counting while the computer sleeps.
  using Clock = std::function<std::chrono::nanoseconds()>;
  static std::chrono::nanoseconds bootTime();

  // The failure memory.
  static constexpr std::chrono::seconds failureMemory{300};

  // Keeps files in `libraryFolder` / the last component of `churchID` / ".previews".
  PreviewStore(std::string churchID, std::shared_ptr<PreviewFetching> api,
               const std::filesystem::path& libraryFolder, int limit, Clock clock = bootTime,
               Platform::FileSystem& files = Platform::PosixFileSystem::shared());
  ~PreviewStore();
  PreviewStore(const PreviewStore&) = delete;
  PreviewStore& operator=(const PreviewStore&) = delete;

  // The kept file of the picture at `address` (read against the web base address) for that
  // version; a "file:" address as it is, without a look at it. Nothing when the address does
  // not read or the picture cannot be had.
  std::optional<std::filesystem::path> picture(const std::string& address,
                                               const std::string& version,
                                               const Platform::Cancellation& cancellation = {});
  void picture(const std::string& address, const std::string& version,
               Answer<std::optional<std::filesystem::path>> answer);

  // The slide previews of a pack's broadcast pictures, and of its wide ("hd") ones, from the
  // pack's manifest of that version; empty when there is none.
  std::vector<SlidePreview> slides(const std::string& slug, const std::string& version,
                                   const Platform::Cancellation& cancellation = {});
  std::vector<SlidePreview> wideSlides(const std::string& slug, const std::string& version,
                                       const Platform::Cancellation& cancellation = {});
  void slides(const std::string& slug, const std::string& version,
              Answer<std::vector<SlidePreview>> answer);
  void wideSlides(const std::string& slug, const std::string& version,
                  Answer<std::vector<SlidePreview>> answer);

  // The kept name of a key: the first 16 bytes of its SHA-256 in lower-case hexadecimal.
  static std::string name(std::string_view key);

  const std::filesystem::path& folder() const;

 private:
  struct Shared;

  // The name a pack's manifest of that version is kept under.
  static std::string manifestName(const std::string& slug, const std::string& version);
  // The previews of the manifest's folder, as the kept manifest file lists them.
  static std::vector<SlidePreview> previewsIn(const std::optional<std::filesystem::path>& manifest,
                                              std::string_view folder);
  std::vector<SlidePreview> previews(const std::string& slug, const std::string& version,
                                     std::string_view folder,
                                     const Platform::Cancellation& cancellation);
  void previewsLater(const std::string& slug, const std::string& version, std::string folder,
                     Answer<std::vector<SlidePreview>> answer);

  std::unique_ptr<Shared> shared_;
};

}  // namespace BrevaneLibrary
