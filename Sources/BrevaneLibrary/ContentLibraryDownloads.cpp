// The content library's downloads of items, designs and deck slides into the church's folder.
#include <chrono>

#include "BrevaneLibrary/BackgroundDownload.h"
#include "BrevaneLibrary/ContentLibrary.h"
#include "BrevaneLibrary/Digest.h"
#include "BrevaneLibrary/PackDownload.h"
#include "BrevaneLibrary/PictureListing.h"
#include "BrevaneLibrary/ServerMadeName.h"
#include "BrevaneLibrary/StagingFolder.h"
#include "Platform/Archive/ArchiveError.h"
#include "Platform/Archive/ExpandFlat.h"
#include "Platform/Files/WriteWholeFile.h"
#include "StreamBase/DurableWrite.h"
#include "StreamBase/Values/Describe.h"

namespace BrevaneLibrary {

namespace {

namespace fs = std::filesystem;
using BrevaneWeb::failedWith;

const Problem unfinished{Problem::Kind::retry, "The download didn't finish. Try again."};
const Problem unopened{Problem::Kind::retry, "The download couldn't be opened. Try again."};

// What the server says of a deck's archive: where it is, and the size and digest that the fetched
// bytes are held against.
struct LowerThirds {
  std::string url;
  std::int64_t bytes = 0;
  std::string sha256;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("url", &LowerThirds::url),
                                field("bytes", &LowerThirds::bytes),
                                field("sha256", &LowerThirds::sha256));
  }
};

// Turns a file operation's result into a web result, so that file and network failures leave the
// functions below in one type.
WebResult<void> done(const Platform::Expected<void>& result) {
  if (!result) return failedWith(result.error());
  return {};
}

}  // namespace

// Works in a fixed order: fill the staging folder, write the version, then swap the folder in.
// Every early return comes before `putInPlaceOf`, so the item's present folder is untouched until
// the new one is complete.
WebResult<void> ContentLibrary::download(const ContentItem& item,
                                         const Platform::Cancellation& cancellation) const {
  const auto target = folder(item);
  if (!target) return failedWith(Problem::unreadable);
  if (auto made = done(items_.make(*files_)); !made) return made;
  auto staging = StagingFolder::make(root_, *files_);
  if (!staging) return failedWith(staging.error());
  const fs::path& into = staging->path();
  // The entry's type selects the `fill` overload. Each overload writes only into the staging
  // folder and leaves the version mark to this function.
  const WebResult<void> filled =
      std::visit([&](const auto& entry) { return fill(entry, into, cancellation); }, item.entry);
  if (!filled) return filled;
  // The mark is the listing entry's version, the same text `state` compares with, so the item
  // reads as ready until a newer listing arrives. It is written last, after all the content.
  if (auto marked = done(StreamBase::DurableWrite::write(
          item.versionText(), *staging / std::string(versionFileName), *files_));
      !marked) {
    return marked;
  }
  return done(staging->putInPlaceOf(*target));
}

WebResult<void> ContentLibrary::fill(const Tolvara& pack, const fs::path& staging,
                                     const Platform::Cancellation& cancellation) const {
  const auto answer = api_.post("tolvaras/download",
                                {{"church_id", churchID_},
                                 {"slug", pack.slug},
                                 {"folders", std::vector<std::string>{"broadcast"}}},
                                cancellation);
  if (!answer) return failedWith(answer.error());
  const auto download = PackDownload::read(*answer, "library/tolvaras/download");
  if (!download) return failedWith(download.error());
  // An empty pack is refused here; otherwise the swap would replace earlier pictures with a folder
  // holding only a version mark.
  if (download->files.empty()) {
    return failedWith(
        Problem(Problem::Kind::refused, pack.name + " has no pictures to download yet."));
  }
  for (const PackDownload::File& file : download->files) {
    // The name is built from the answer's fields: role "title" with ext "png" gives "title.png",
    // or "title-text-free.png" when the file is text-free. It goes through `serverMadeName` before
    // it becomes part of a path.
    const auto name =
        serverMadeName(file.role + (file.textFree ? "-text-free" : "") + "." + file.ext);
    // A name that is turned down or a negative size ends the whole download before this file is
    // fetched, so a pack is never put in place with some files left out.
    if (!name || file.bytes < 0) return failedWith(Problem::unreadable);
    const auto data = api_.file(file.url, file.bytes, cancellation);
    if (!data) return failedWith(data.error());
    if (auto written = done(Platform::writeWholeFile(*files_, staging / *name, *data)); !written) {
      return written;
    }
  }
  return {};
}

WebResult<void> ContentLibrary::fill(const Background& background, const fs::path& staging,
                                     const Platform::Cancellation& cancellation) const {
  const auto answer = api_.post(
      "backgrounds/download",
      {{"church_id", churchID_}, {"slug", background.slug}, {"format", "still1080"}}, cancellation);
  if (!answer) return failedWith(answer.error());
  const auto download =
      LibraryAPI::decode<BackgroundDownload>(*answer, "library/backgrounds/download");
  if (!download) return failedWith(download.error());
  const auto name = serverMadeName(download->filename);
  if (!name) return failedWith(Problem::unreadable);
  // The download answer carries no size, so the expected one comes from the listing entry. It is
  // optional there, and may be absent here.
  const auto data = api_.file(download->url, background.still1080Bytes, cancellation);
  if (!data) return failedWith(data.error());
  return done(Platform::writeWholeFile(*files_, staging / *name, *data));
}

WebResult<void> ContentLibrary::fill(const Deck& deck, const fs::path& staging,
                                     const Platform::Cancellation& cancellation) const {
  const auto answer =
      api_.get("slides/lower-thirds", {{"church_id", churchID_}, {"presentation_id", deck.id}},
               cancellation);
  if (!answer) return failedWith(answer.error());
  const auto thirds = LibraryAPI::decode<LowerThirds>(*answer, "library/slides/lower-thirds");
  if (!thirds) return failedWith(thirds.error());
  if (thirds->bytes < 0) return failedWith(Problem::unreadable);
  const auto data = api_.file(thirds->url, thirds->bytes, cancellation);
  if (!data) return failedWith(data.error());
  // The digest is compared before the archive is written or expanded, so bytes that differ from
  // what the server described never reach the expander.
  if (!matchesDigest(*data, thirds->sha256)) return failedWith(unfinished);
  // The archive lies in the staging folder beside what is expanded from it. It is removed after
  // expanding, whether that worked or not, so that it does not move into the item's folder with
  // the pictures.
  const fs::path archive = staging / ".lower-thirds.zip";
  if (auto written = done(Platform::writeWholeFile(*files_, archive, *data)); !written) {
    return written;
  }
  const auto expanded = Platform::expandFlat(archive, staging, {}, *files_);
  (void)files_->remove(archive);
  // Only errors of the archive category become the "couldn't be opened" message. Others, such as a
  // failed write, keep their own error.
  if (!expanded && expanded.error().code.category() == Platform::archiveErrorCategory()) {
    return failedWith(unopened);
  }
  return done(expanded);
}

// An item without a folder gives an empty list, not an error.
std::vector<fs::path> ContentLibrary::pictures(const ContentItem& item) const {
  const auto itemFolder = folder(item);
  return itemFolder ? PictureListing::itemPictures(*itemFolder, *files_) : std::vector<fs::path>{};
}

// Designs share the folder of items with packs, backgrounds and decks; the prefix keeps a design's
// id from meeting another item's key.
std::optional<fs::path> ContentLibrary::designFolder(const std::string& id) const {
  return items_.entry("design-" + id);
}

std::vector<fs::path> ContentLibrary::designPages(const std::string& id) const {
  const auto pages = designFolder(id);
  return pages ? PictureListing::designPages(*pages, *files_) : std::vector<fs::path>{};
}

// Built anew for each call from this library's own members. It is handed the parent of the
// church's folder together with the church id, so `root_` must not be empty for that parent to
// mean anything.
RozuvaPictures ContentLibrary::rozuva() const {
  return RozuvaPictures(churchID_, api_, root_.parent_path(), *files_);
}

// The target folder goes straight to `RozuvaPictures`; no staging folder or version mark is made
// here, unlike in `download`. The folder of items is made first.
WebResult<void> ContentLibrary::downloadDesign(const std::string& id,
                                               const Platform::Cancellation& cancellation) const {
  const auto target = designFolder(id);
  if (!target) return failedWith(Problem::unreadable);
  if (auto made = done(items_.make(*files_)); !made) return made;
  return rozuva().downloadDesign(id, *target, std::chrono::seconds(2), cancellation);
}

std::vector<fs::path> ContentLibrary::deckSlides(const Deck& deck) const {
  return rozuva().slides(deck);
}

WebResult<void> ContentLibrary::downloadDeckSlides(
    const Deck& deck, const Platform::Cancellation& cancellation) const {
  const RozuvaPictures pictures = rozuva();
  // Current pictures end the call with success before any download is started, so asking again for
  // the same deck is cheap.
  if (pictures.hasCurrentSlides(deck)) return {};
  return pictures.downloadSlides(deck, cancellation);
}

}  // namespace BrevaneLibrary
