/*
 * Fetches a church's slides, design pages, countdown catalogue, countdown bundle and backdrops,
 * and keeps them as files. Slides, designs and the bundle are gathered in a staging folder that
 * replaces the stored one as the last step, so a return before that leaves the earlier content
 * where it was. The methods that read go to the disk alone and rely on what the downloads left
 * there: a version mark, digests that must still match, or a name that is not hidden. Web and file
 * errors leave by the same failure type.
 */
#include "BrevaneLibrary/RozuvaPictures.h"

#include <cstdio>
#include <exception>

#include "BrevaneLibrary/BackgroundDownload.h"
#include "BrevaneLibrary/CacheEntries.h"
#include "BrevaneLibrary/Digest.h"
#include "BrevaneLibrary/PictureBytes.h"
#include "BrevaneLibrary/PictureListing.h"
#include "BrevaneLibrary/ServerMadeName.h"
#include "BrevaneLibrary/SlideDrawing.h"
#include "BrevaneLibrary/StagingFolder.h"
#include "Platform/Crypto/Sha256.h"
#include "Platform/Dispatch/CancellableSleep.h"
#include "Platform/Files/WriteWholeFile.h"
#include "Platform/Net/ResolveUrl.h"
#include "Platform/Net/UrlComponents.h"
#include "Platform/Random/Uuid.h"
#include "StreamBase/Coding/Codec.h"
#include "StreamBase/DurableWrite.h"

namespace BrevaneLibrary {

namespace {

namespace fs = std::filesystem;
using BrevaneWeb::failedWith;
using BrevaneWeb::Problem;
using BrevaneWeb::WebFailure;
using BrevaneWeb::WebResult;

// 256 shifted left by 20 bits is 268,435,456 bytes, or 256 MiB, the limit handed to each read of a
// stored countdown file.
constexpr std::size_t largestStoredFile = std::size_t{256} << 20;

// Stands for bytes that came but are not what was promised: a digest that differs, or a design
// page that is no PNG.
const Problem unfinished{Problem::Kind::retry, "The download didn't finish. Try again."};
const Problem slidesUnreadable{Problem::Kind::retry, "The slides couldn't be opened. Try again."};
// Given once a page has used up all its asks without an address.
const Problem stillDrawn{Problem::Kind::retry,
                         "The design is still being drawn. Try again in a minute."};
const char* const notGeneratedMessage =
    "The full-screen slides haven't been made yet. In Quillory, download the PDF once, then "
    "check again.";

// A failure that holds no Problem matches no code.
bool hasCode(const WebFailure& failure, std::string_view code) {
  const Problem* problem = BrevaneWeb::problemIn(failure);
  return problem != nullptr && problem->code == code;
}

tl::unexpected<WebFailure> fileFailure(const Platform::Failure& failure) {
  return failedWith(failure);
}

// What the server says of the slides' PDF: its size goes along with the download, its digest is
// checked before anything is drawn, and the page count is passed to the drawing.
struct FullScreenAnswer {
  std::string url;
  std::int64_t bytes = 0;
  std::string sha256;
  std::int64_t pages = 0;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("url", &FullScreenAnswer::url), field("bytes", &FullScreenAnswer::bytes),
        field("sha256", &FullScreenAnswer::sha256), field("pages", &FullScreenAnswer::pages));
  }
};

}  // namespace

// The parameter churchID has been moved from by the time root_ is made, so root_ reads the member
// churchID_, and items_ reads root_. Members are initialised in the order of their declaration,
// which has to stay churchID_, root_, items_. Only the address of the file system is kept, so it
// must outlive this object.
RozuvaPictures::RozuvaPictures(std::string churchID, LibraryAPI api, const fs::path& folder,
                               Platform::FileSystem& files)
    : churchID_(std::move(churchID)),
      api_(std::move(api)),
      root_(churchFolder(churchID_, folder)),
      items_(root_),
      files_(&files) {}

// The prefix keeps decks and backdrops apart, since both are entries of items_: the id "7" asks
// for "full-7", the slug "7" for "backdrop-7".
std::optional<fs::path> RozuvaPictures::deckFolder(const Deck& deck) const {
  return items_.entry("full-" + deck.id);
}

// Lists whatever slides are stored, of an older version too; hasCurrentSlides is what compares
// versions.
std::vector<fs::path> RozuvaPictures::slides(const Deck& deck) const {
  const auto folder = deckFolder(deck);
  return folder ? PictureListing::slides(*folder, *files_) : std::vector<fs::path>{};
}

bool RozuvaPictures::hasCurrentSlides(const Deck& deck) const {
  const auto folder = deckFolder(deck);
  if (!folder) return false;
  // The mark must equal the version's decimal digits exactly as downloadSlides wrote them. A
  // missing mark, or one with a newline after the digits, counts as not current.
  const auto mark = files_->readWholeFile(*folder / ".version", 64);
  return mark && *mark == std::to_string(deck.version);
}

// Gets the description, then the PDF, and draws into a staging folder that takes the deck folder's
// place at the end. Until then slides and hasCurrentSlides go on answering from the earlier
// download.
WebResult<void> RozuvaPictures::downloadSlides(const Deck& deck,
                                               const Platform::Cancellation& cancellation) const {
  const auto folder = deckFolder(deck);
  if (!folder) return failedWith(Problem::unreadable);
  const auto answer = api_.get(
      "slides/full-screen", {{"church_id", churchID_}, {"presentation_id", deck.id}}, cancellation);
  if (!answer) {
    // This one code gets a message telling the user what to do first, and the kind "refused". The
    // code is passed on, so a caller can still tell this case from others.
    if (hasCode(answer.error(), "not_generated")) {
      return failedWith(Problem(Problem::Kind::refused, notGeneratedMessage, "not_generated"));
    }
    return failedWith(answer.error());
  }
  const auto full = api_.decode<FullScreenAnswer>(*answer, "library/slides/full-screen");
  if (!full) return failedWith(full.error());
  if (full->bytes < 0) return failedWith(Problem::unreadable);
  const auto pdf = api_.file(full->url, full->bytes, cancellation);
  if (!pdf) return failedWith(pdf.error());
  if (!matchesDigest(*pdf, full->sha256)) return failedWith(unfinished);
  // The cache folders come first, because the staging folder is set up inside root_.
  if (const auto made = items_.make(*files_); !made) return fileFailure(made.error());
  auto staging = StagingFolder::make(root_, *files_);
  if (!staging) return fileFailure(staging.error());
  // The range is checked before the count is narrowed to int. Without it a count of 4,294,967,297
  // would turn into 1 where int has 32 bits.
  if (full->pages < 1 || full->pages > 100'000) return failedWith(slidesUnreadable);
  const auto drawn = drawSlides(*pdf, static_cast<int>(full->pages), staging->path(), *files_);
  if (!drawn) {
    // Only a PDF that does not read is reported as slides that couldn't be opened; other drawing
    // errors, such as a failed write, keep their own failure.
    if (drawn.error().code == SlideError::unreadable) return failedWith(slidesUnreadable);
    return fileFailure(drawn.error());
  }
  // The mark goes into the same staging folder as the slides, so the two change together and the
  // mark never speaks for slides of another download.
  const auto marked =
      StreamBase::DurableWrite::write(std::to_string(deck.version), *staging / ".version", *files_);
  if (!marked) return fileFailure(marked.error());
  const auto placed = staging->putInPlaceOf(*folder);
  if (!placed) return fileFailure(placed.error());
  return {};
}

namespace {

// Together the two limits bound a design to 60 pages of 30 asks each, at most 1,800 asks.
constexpr int mostDesignPages = 60;
constexpr int mostAsksForAPage = 30;

// The JSON text, read with the bounded parser; none when it is not JSON.
std::optional<StreamBase::Json> parsed(std::string_view bytes) {
  try {
    return StreamBase::parseJson(bytes);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The address of a design page's finished picture; none while it is being drawn, and none for
// an answer that does not read.
std::optional<std::string> pageAddress(std::string_view answer) {
  const auto json = parsed(answer);
  if (!json || !json->is_object()) return std::nullopt;
  const auto url = json->find("url");
  if (url == json->end() || !url->is_string()) return std::nullopt;
  std::string address = url->get<std::string>();
  // Text that does not split as a URL gives none, so downloadDesign asks again as it does for a
  // page still being drawn.
  if (!Platform::UrlComponents::split(address)) return std::nullopt;
  return address;
}

WebResult<void> placed(StagingFolder& staging, const fs::path& target) {
  const auto replaced = staging.putInPlaceOf(target);
  if (!replaced) return fileFailure(replaced.error());
  return {};
}

// Index 0 gives "page-001.png" and index 59 "page-060.png". The leading zeros make the byte order
// of PictureListing::designPages the page order.
std::string pageName(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "page-%03d.png", index + 1);
  return name;
}

}  // namespace

// The number of pages is not known beforehand: they are asked for from index 0 until the server no
// longer finds one. For a design of three pages, indexes 0 to 2 are stored and the "not_found" for
// index 3 puts the folder in place. The staging folder is made in the target's parent folder,
// which the caller chooses through the target.
WebResult<void> RozuvaPictures::downloadDesign(const std::string& id, const fs::path& target,
                                               std::chrono::nanoseconds wait,
                                               const Platform::Cancellation& cancellation) const {
  auto staging = StagingFolder::make(target.parent_path(), *files_);
  if (!staging) return fileFailure(staging.error());
  for (int index = 0; index < mostDesignPages; ++index) {
    std::optional<std::string> address;
    // A wait follows each answer without an address, the last one included: with a wait of 2
    // seconds, a page that never gets done is given up after 30 asks and at least 60 seconds.
    for (int ask = 1; ask <= mostAsksForAPage && !address; ++ask) {
      const auto answer = api_.app("files/design-page",
                                   {{"church_id", churchID_},
                                    {"design_id", id},
                                    {"page_index", std::to_string(index)},
                                    {"purpose", "download"}},
                                   cancellation);
      if (!answer) {
        // For the first page "not_found" is a failure like others, so an empty folder never
        // replaces a stored design.
        if (index > 0 && hasCode(answer.error(), "not_found")) return placed(*staging, target);
        return failedWith(answer.error());
      }
      address = pageAddress(*answer);
      if (!address && !Platform::sleepUnlessCancelled(wait, cancellation)) {
        return failedWith(BrevaneWeb::Cancelled{});
      }
    }
    if (!address) return failedWith(stillDrawn);
    const auto picture = api_.file(*address, std::nullopt, cancellation);
    if (!picture) return failedWith(picture.error());
    // File hosts name any picture a stream of bytes; only a PNG is a page.
    if (!picture->starts_with("\x89PNG\r\n\x1a\n")) return failedWith(unfinished);
    const auto written = Platform::writeWholeFile(*files_, *staging / pageName(index), *picture);
    if (!written) return fileFailure(written.error());
  }
  // Reached when all 60 indexes gave a page; no page after them is asked for.
  return placed(*staging, target);
}

namespace {

// Family and weight may be missing, in which case countdownBundle puts in an empty family and the
// weight "400".
struct BundleFont {
  std::optional<std::string> family;
  std::optional<std::string> weight;
  std::string url;
  std::string sha256;
  std::int64_t bytes = 0;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("family", &BundleFont::family), field("weight", &BundleFont::weight),
        field("url", &BundleFont::url), field("sha256", &BundleFont::sha256),
        field("bytes", &BundleFont::bytes));
  }
};

// Read twice: from the server's answer when syncing, and from the stored bundle.json when loading.
// A field added here as required would make bundles stored earlier unreadable, and they would be
// fetched again.
struct BundleDescription {
  std::string version;
  std::int64_t api = 0;
  std::string url;
  std::string sha256;
  std::int64_t bytes = 0;
  std::vector<BundleFont> fonts;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("version", &BundleDescription::version), field("api", &BundleDescription::api),
        field("url", &BundleDescription::url), field("sha256", &BundleDescription::sha256),
        field("bytes", &BundleDescription::bytes), field("fonts", &BundleDescription::fonts));
  }
};

// Only the fields that steer syncCountdowns; the rest of the catalogue stays text, for the caller
// to read.
struct CatalogueAnswer {
  std::string version;
  std::optional<bool> unchanged;

  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("version", &CatalogueAnswer::version),
                                field("unchanged", &CatalogueAnswer::unchanged));
  }
};

// The value in the JSON, read without key conversion; none when it does not read.
template <class T>
std::optional<T> plainly(std::string_view bytes) {
  try {
    const StreamBase::Json json = StreamBase::parseJson(bytes);
    return StreamBase::Decoder(json).decode<T>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A font is kept under its position in the description's list, the first as "font-0", so writing
// and reading must go through the same list in the same order.
std::string fontName(std::size_t position) { return "font-" + std::to_string(position); }

}  // namespace

std::optional<std::string> RozuvaPictures::countdowns() const {
  if (root_.empty()) return std::nullopt;
  auto stored = files_->readWholeFile(root_ / "countdowns.json", largestStoredFile);
  if (!stored) return std::nullopt;
  return std::move(*stored);
}

WebResult<void> RozuvaPictures::syncCountdowns(
    const std::function<bool(std::string_view)>& accepting,
    const Platform::Cancellation& cancellation) const {
  if (root_.empty()) return failedWith(Problem::unreadable);
  LibraryAPI::Query query{{"church_id", churchID_}};
  // The version is sent only if the stored catalogue reads as an object with a text version.
  // Otherwise the query goes without it, as on the first sync.
  if (const auto stored = countdowns()) {
    const auto json = parsed(*stored);
    if (json && json->is_object() && json->contains("version") && json->at("version").is_string()) {
      query["if_version"] = json->at("version").get<std::string>();
    }
  }
  const auto answer = api_.get("countdowns", query, cancellation);
  if (!answer) return failedWith(answer.error());
  const auto catalogue = api_.decode<CatalogueAnswer>(*answer, "library/countdowns");
  if (!catalogue) return failedWith(catalogue.error());
  // A missing "unchanged" does not equal true, so such an answer goes on as a new catalogue.
  if (catalogue->unchanged == true) return {};
  // The caller sees the whole answer before it is stored. Turning it down is no failure: the sync
  // succeeds and the earlier catalogue stays.
  if (!accepting(*answer)) return {};
  const auto written = writeCacheFile(*answer, root_ / "countdowns.json", *files_);
  if (!written) return fileFailure(written.error());
  return {};
}

// Gives the bundle whole or not at all: one missing font, or one whose digest differs, gives none.
// As syncCountdownBundle uses this as its test, a damaged bundle is also fetched anew.
std::optional<RozuvaPictures::CountdownBundle> RozuvaPictures::countdownBundle() const {
  if (root_.empty()) return std::nullopt;
  const fs::path folder = root_ / "countdown-bundle";
  const auto stored = files_->readWholeFile(folder / "bundle.json", largestStoredFile);
  if (!stored) return std::nullopt;
  const auto description = plainly<BundleDescription>(*stored);
  if (!description) return std::nullopt;
  auto script = files_->readWholeFile(folder / "script.js", largestStoredFile);
  if (!script || !matchesDigest(*script, description->sha256)) return std::nullopt;
  CountdownBundle bundle{description->api, std::move(*script), {}};
  for (std::size_t position = 0; position < description->fonts.size(); ++position) {
    const BundleFont& entry = description->fonts[position];
    auto font = files_->readWholeFile(folder / fontName(position), largestStoredFile);
    if (!font || !matchesDigest(*font, entry.sha256)) return std::nullopt;
    bundle.fonts.push_back(
        {entry.family.value_or(""), entry.weight.value_or("400"), std::move(*font)});
  }
  return bundle;
}

// Brings the stored bundle up to date for the given api. The script and each font must pass their
// digest in the staging folder before the stored bundle is replaced, so one bad font keeps the
// whole earlier bundle.
WebResult<void> RozuvaPictures::syncCountdownBundle(
    std::int64_t api, const Platform::Cancellation& cancellation) const {
  if (root_.empty()) return failedWith(Problem::unreadable);
  LibraryAPI::Query query{{"church_id", churchID_}};
  // The version is named only when the script and all fonts still match their digests, so a
  // damaged bundle is not offered to the server as one already held.
  if (countdownBundle()) {
    const auto stored =
        files_->readWholeFile(root_ / "countdown-bundle" / "bundle.json", largestStoredFile);
    if (const auto description = stored ? plainly<BundleDescription>(*stored) : std::nullopt) {
      query["if_version"] = description->version;
    }
  }
  const auto answer = api_.get("countdowns/bundle", query, cancellation);
  if (!answer) return failedWith(answer.error());
  {
    // Looked for before the full decoding, because an answer that says little more than
    // "unchanged" need not hold the fields of a BundleDescription.
    const auto json = parsed(*answer);
    if (json && json->is_object() && json->contains("unchanged") && json->at("unchanged") == true) {
      return {};
    }
  }
  const auto description = api_.decode<BundleDescription>(*answer, "library/countdowns/bundle");
  // An answer that does not read has been logged; the stored bundle stays.
  if (!description || description->api != api) return {};
  if (const auto made = makeCacheFolder(root_, *files_); !made) return fileFailure(made.error());
  auto staging = StagingFolder::make(root_, *files_);
  if (!staging) return fileFailure(staging.error());
  // The address may be relative, so it is read against the web base address first. Nothing is
  // written until the digest matches.
  const auto fetch = [&](const std::string& url, std::int64_t bytes, const std::string& sha256,
                         const fs::path& into) -> WebResult<void> {
    const auto address = Platform::resolveUrl(api_.account()->webURL(), url);
    if (!address || bytes < 0) return failedWith(Problem::unreadable);
    const auto data = api_.file(*address, bytes, cancellation);
    if (!data) return failedWith(data.error());
    if (!matchesDigest(*data, sha256)) return failedWith(unfinished);
    const auto written = Platform::writeWholeFile(*files_, into, *data);
    if (!written) return fileFailure(written.error());
    return {};
  };
  if (auto script =
          fetch(description->url, description->bytes, description->sha256, *staging / "script.js");
      !script) {
    return script;
  }
  for (std::size_t position = 0; position < description->fonts.size(); ++position) {
    const BundleFont& font = description->fonts[position];
    if (auto fetched = fetch(font.url, font.bytes, font.sha256, *staging / fontName(position));
        !fetched) {
      return fetched;
    }
  }
  // The answer is stored byte for byte, so countdownBundle later checks the files against the very
  // digests used here.
  const auto written = Platform::writeWholeFile(*files_, *staging / "bundle.json", *answer);
  if (!written) return fileFailure(written.error());
  return placed(*staging, root_ / "countdown-bundle");
}

std::optional<fs::path> RozuvaPictures::backdropFolder(const std::string& slug) const {
  return items_.entry("backdrop-" + slug);
}

std::optional<fs::path> RozuvaPictures::backdrop(const std::string& slug) const {
  const auto folder = backdropFolder(slug);
  if (!folder) return std::nullopt;
  const auto names = files_->listFolder(*folder);
  if (!names) return std::nullopt;
  // A picture being written is hidden until it is whole.
  for (const std::string& name : *names) {
    if (!name.starts_with('.')) return *folder / name;
  }
  return std::nullopt;
}

// Returns the path of the stored picture. The folder belongs to the slug alone, and backdrop later
// finds the picture by looking for a name that is not hidden.
WebResult<fs::path> RozuvaPictures::downloadBackdrop(
    const std::string& slug, const Platform::Cancellation& cancellation) const {
  const auto folder = backdropFolder(slug);
  if (!folder) return failedWith(Problem::unreadable);
  const auto answer = api_.post(
      "backgrounds/download",
      {{"church_id", churchID_}, {"slug", slug}, {"format", "still1080"}, {"for", "countdown"}},
      cancellation);
  if (!answer) return failedWith(answer.error());
  const auto backdrop = api_.decode<BackgroundDownload>(*answer, "library/backgrounds/download");
  if (!backdrop) return failedWith(backdrop.error());
  // The server's file name becomes part of a path only in the form serverMadeName gives. It is
  // checked before the picture is fetched, so a name that is turned down costs no download.
  const auto name = serverMadeName(backdrop->filename);
  if (!name) return failedWith(Problem::unreadable);
  const auto picture = api_.file(backdrop->url, std::nullopt, cancellation);
  if (!picture) return failedWith(picture.error());
  if (const auto made = items_.make(*files_); !made) return fileFailure(made.error());
  if (const auto made = makeCacheFolder(*folder, *files_); !made) {
    return fileFailure(made.error());
  }
  // Written under a hidden name and then renamed, so that no half picture is ever the backdrop.
  const fs::path temporary = *folder / (".new-" + Platform::newUuidText());
  const fs::path file = *folder / *name;
  if (const auto written = Platform::writeWholeFile(*files_, temporary, *picture); !written) {
    (void)files_->remove(temporary);
    return fileFailure(written.error());
  }
  if (const auto renamed = files_->rename(temporary, file); !renamed) {
    (void)files_->remove(temporary);
    return fileFailure(renamed.error());
  }
  return file;
}

}  // namespace BrevaneLibrary
