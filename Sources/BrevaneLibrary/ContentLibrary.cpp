/*
 * Keeps a church's listings as files and tells which items are downloaded and current. `sync`
 * sends the version found in the held file and replaces that file only with an answer that
 * decodes. `cached` turns the files into values through `cachedListing`, which skips reading and
 * decoding while a file's stamp is unchanged. The memo shared by copies is touched only under its
 * lock.
 */
#include "BrevaneLibrary/ContentLibrary.h"

#include <sys/stat.h>

#include <mutex>

#include "BrevaneLibrary/CacheEntries.h"
#include "BrevaneLibrary/ServerMadeName.h"
#include "BrevaneLibrary/Version.h"
#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Files/UserFolders.h"
#include "Platform/Text/ValidText.h"

namespace BrevaneLibrary {

namespace {

// The functions below that call this use the shared file system, whatever was given to the
// constructor; that one is kept in `files_` for the downloads.
Platform::FileSystem& files() { return Platform::PosixFileSystem::shared(); }

}  // namespace

// The members are initialized in the order the class declares them, which matters here: `root_`
// reads `churchID_`, and `items_` reads `root_`. The file system is kept as a pointer, so it must
// outlive this library and its copies.
ContentLibrary::ContentLibrary(std::string churchID, LibraryAPI api, std::filesystem::path folder,
                               Platform::FileSystem& files)
    : churchID_(std::move(churchID)),
      api_(std::move(api)),
      root_(churchFolder(churchID_, folder)),
      items_(root_),
      memo_(std::make_shared<Memo>()),
      files_(&files) {}

std::filesystem::path ContentLibrary::defaultFolder() {
  return Platform::dataHome() / "Qov Vovividir" / "Library";
}

std::filesystem::path ContentLibrary::listingFile(std::string_view kind) const {
  return root_ / (std::string(kind) + ".json");
}

std::shared_ptr<const ContentLibrary::Listing> ContentLibrary::cachedListing(std::string_view kind,
                                                                             std::size_t type,
                                                                             Reader read) const {
  // Without this check an empty root would give a relative path such as "slides.json", looked up
  // in the working directory.
  if (root_.empty()) return nullptr;
  const std::string path = listingFile(kind).string();
  struct stat attributes {};
  if (::stat(path.c_str(), &attributes) != 0 || !S_ISREG(attributes.st_mode)) return nullptr;
  // The stamp is taken before the file is read. If the file is replaced in between, the new
  // content is kept under the old stamp, so the next call sees a difference and reads again.
  const FileStamp stamp{attributes.st_mtim.tv_sec, attributes.st_mtim.tv_nsec, attributes.st_size};
  std::shared_ptr<const Listing> kept;
  {
    std::lock_guard<Platform::UnfairLock> hold(memo_->lock);
    const auto found = memo_->kept.find(path);
    if (found != memo_->kept.end() && found->second.stamp == stamp) kept = found->second.value;
  }
  // The type is compared too, since `listing` calls `std::get` on the result, which throws when
  // the variant holds another type.
  if (kept && kept->index() == type) return kept;

  // Reading and decoding run without the lock, so a slow file does not hold up other threads. Two
  // threads may both decode the same file; the later one's entry stays.
  const auto bytes = files().readWholeFile(path, LibraryAPI::answerBytesLimit);
  if (!bytes) return nullptr;
  auto value = read(*bytes);
  if (!value) return nullptr;
  std::shared_ptr<const Listing> replaced = value;
  {
    std::lock_guard<Platform::UnfairLock> hold(memo_->lock);
    Memo::Entry& entry = memo_->kept[path];
    entry.stamp = stamp;
    std::swap(entry.value, replaced);
  }
  // The listing it replaced is freed here, outside the lock.
  return value;
}

Contents ContentLibrary::cached() const {
  Contents contents;
  contents.tolvaras = listing<TolvaraListing>(tolvarasKind);
  contents.backgrounds = listing<BackgroundListing>(backgroundsKind);
  contents.slides = listing<SlideListing>(slidesKind);
  contents.designs = listing<DesignListing>(designsKind);
  return contents;
}

// One kind's failure does not stop the others from being refreshed; only the first error is kept
// for the caller.
WebResult<void> ContentLibrary::sync(const Platform::Cancellation& cancellation) const {
  std::optional<BrevaneWeb::WebFailure> first;
  for (const std::string_view kind : {slidesKind, tolvarasKind, backgroundsKind, designsKind}) {
    auto done = sync(kind, cancellation);
    if (!done && !first) first = std::move(done.error());
  }
  if (first) return BrevaneWeb::failedWith(std::move(*first));
  return {};
}

WebResult<void> ContentLibrary::sync(std::string_view kind,
                                     const Platform::Cancellation& cancellation) const {
  if (root_.empty()) return BrevaneWeb::failedWith(Problem::unreadable);
  const std::filesystem::path file = listingFile(kind);
  LibraryAPI::Query query{{"church_id", churchID_}};
  // The version is read from the cached answer itself, so there is no separate record that could
  // disagree with the listing.
  if (const auto held = files().readWholeFile(file, LibraryAPI::answerBytesLimit)) {
    try {
      const StreamBase::Json document = SnakeCase::parseConverted(*held);
      query["if_version"] = StreamBase::Decoder(document).decode<Version>().version;
    } catch (const std::exception&) {
      // A file without a readable version asks for the whole listing.
    }
  }
  const auto answer = api_.get(kind, query, cancellation);
  if (!answer) return BrevaneWeb::failedWith(answer.error());
  const auto head = LibraryAPI::decode<Version>(*answer, "library/" + std::string(kind));
  if (!head) return BrevaneWeb::failedWith(head.error());
  // This comes before `check` and the write because an unchanged answer needs no listing in it,
  // and storing it would replace the held one.
  if (head->unchanged.value_or(false)) return {};
  if (auto checked = check(*answer, kind); !checked) return checked;
  // The bytes are stored as they came, which lets the next `sync` find their version again.
  if (auto written = writeCacheFile(*answer, file, files()); !written) {
    return BrevaneWeb::failedWith(written.error());
  }
  return {};
}

WebResult<void> ContentLibrary::check(std::string_view data, std::string_view kind) const {
  const std::string label = "library/" + std::string(kind);
  const auto outcome = [](const auto& decoded) -> WebResult<void> {
    if (!decoded) return BrevaneWeb::failedWith(decoded.error());
    return {};
  };
  if (kind == tolvarasKind) return outcome(LibraryAPI::decode<TolvaraListing>(data, label));
  if (kind == backgroundsKind) return outcome(LibraryAPI::decode<BackgroundListing>(data, label));
  if (kind == slidesKind) return outcome(LibraryAPI::decode<SlideListing>(data, label));
  // Any kind other than the three above is checked as a design listing.
  return outcome(LibraryAPI::decode<DesignListing>(data, label));
}

DownloadedKeys ContentLibrary::downloadedKeys() const { return items_.keys(files()); }

std::optional<std::filesystem::path> ContentLibrary::folder(const ContentItem& item) const {
  return items_.entry(item.key());
}

DownloadState ContentLibrary::state(const ContentItem& item) const {
  const auto itemFolder = folder(item);
  if (!itemFolder) return DownloadState::notDownloaded;
  // A version text is a short stamp; anything longer is no version this system wrote.
  constexpr std::size_t longestVersion = 4096;
  const auto version = files().readWholeFile(*itemFolder / versionFileName, longestVersion);
  // A missing version file, or text that `validText` would alter, counts as not downloaded.
  // Otherwise the match is exact: for a deck at version 3, "3" is ready, while "2" or "3" with a
  // line break is an available update.
  if (!version || Platform::validText(*version) != *version) return DownloadState::notDownloaded;
  return *version == item.versionText() ? DownloadState::ready : DownloadState::updateAvailable;
}

}  // namespace BrevaneLibrary
