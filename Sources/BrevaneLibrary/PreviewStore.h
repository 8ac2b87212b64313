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
// The calls block the calling worker thread (never the main queue) and any number of threads
// may call at once. Cancelling a caller's token ends its wait with nothing, but not the fetch,
// whose file serves the next ask. Fetches run on the store's own threads; destroying the store
// cancels the running downloads and waits for them, so nothing of it runs on once it is gone.
class PreviewStore {
 public:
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

  // The slide previews of a pack's broadcast pictures, and of its wide ("hd") ones, from the
  // pack's manifest of that version; empty when there is none.
  std::vector<SlidePreview> slides(const std::string& slug, const std::string& version,
                                   const Platform::Cancellation& cancellation = {});
  std::vector<SlidePreview> wideSlides(const std::string& slug, const std::string& version,
                                       const Platform::Cancellation& cancellation = {});

  // The kept name of a key: the first 16 bytes of its SHA-256 in lower-case hexadecimal.
  static std::string name(std::string_view key);

  const std::filesystem::path& folder() const;

 private:
  struct Shared;

  std::vector<SlidePreview> previews(const std::string& slug, const std::string& version,
                                     std::string_view folder,
                                     const Platform::Cancellation& cancellation);

  std::unique_ptr<Shared> shared_;
};

}  // namespace BrevaneLibrary
