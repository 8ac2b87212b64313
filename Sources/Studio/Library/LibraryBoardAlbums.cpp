// The board's albums: what each shelf lists, the pictures of each album, and getting them onto
// this computer as pictures or as Add-source choices.
#include <algorithm>
#include <utility>

#include "StreamBase/Values/Overloaded.h"

#include "Studio/Inputs/InputActions.h"
#include "Studio/Library/LibraryBoard.h"
#include "Studio/Library/LibraryBoardWork.h"

namespace Studio {

namespace {

using BrevaneLibrary::Background;
using BrevaneLibrary::Deck;
using BrevaneLibrary::SavedDesign;
using BrevaneLibrary::Tolvara;
using BrevaneWeb::Problem;
using BrevaneWeb::WebResult;
using Files = LibraryBoard::Files;
using Pictures = std::vector<LibraryPicture>;

// "1 slide", "12 slides".
std::string counted(std::size_t count, const std::string& word) {
  // Anything but exactly one takes the plural, so a group without items reads "0 backgrounds".
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// Answers none both for an unknown key and for a key whose list is empty, so callers have one test
// for "no picture here". The path is returned as a copy and stays good when the map is replaced by
// a later `reload`.
std::optional<std::filesystem::path> firstOf(const std::map<std::string, Files>& files,
                                             const std::string& key) {
  const auto found = files.find(key);
  if (found == files.end() || found->second.empty()) return std::nullopt;
  return found->second.front();
}

// Answers a reference into the map, or to one shared empty list for an unknown key, so no
// temporary is left dangling. Use it at once: a reference into the map does not outlast the next
// change of its value.
const Files& filesAt(const std::map<std::string, Files>& files, const std::string& key) {
  static const Files none;
  const auto found = files.find(key);
  return found == files.end() ? none : found->second;
}

// For the cases where no step reported a failure of its own and yet a picture has no file.
Problem notDownloaded(const std::string& title) {
  return {Problem::Kind::retry, title + " could not be downloaded. Try again."};
}

tl::unexpected<BrevaneWeb::WebFailure> failing(Problem problem) {
  return BrevaneWeb::failedWith(std::move(problem));
}

}  // namespace

// Builds the albums afresh from the board's current values on each call. A listing the cache does
// not hold gives an empty shelf. Apart from the groups', each album id is also the key its
// download has in `downloading`, so the prefixes must stay the same as in `downloadDesign` and
// `downloadDeckSlides`.
std::vector<LibraryAlbum> LibraryBoard::albums(LibraryShelf shelf) const {
  std::vector<LibraryAlbum> made;
  const BrevaneLibrary::Contents& listed = contents;
  switch (shelf) {
    case LibraryShelf::backgrounds:
      for (const BackgroundGroup& group : groups.get()) {
        // Null for a group without items; both uses below test it before reading through it.
        const Background* first = group.items.empty() ? nullptr : &group.items.front();
        std::optional<std::string> address = group.cover;
        // The group's own cover address wins; the first background's thumbnail only fills in for a
        // missing one.
        if (!address && first) address = first->thumbnailUrl;
        made.push_back({"group-" + group.id, group.name,
                        counted(group.items.size(), "background"), std::move(address),
                        first ? cover({*first}) : std::nullopt, group, group.name});
      }
      break;
    case LibraryShelf::designs:
      if (!listed.designs) break;
      for (const SavedDesign& design : listed.designs->designs) {
        made.push_back({"design-" + design.id, design.title, "Design", design.thumbnailUrl,
                        firstOf(designPages, design.id), design, "My designs"});
      }
      break;
    case LibraryShelf::packs:
      if (!listed.tolvaras) break;
      for (const Tolvara& pack : listed.tolvaras->packs) {
        // The count is optional and signed. A negative one is raised to 0 before the cast, since
        // -1 as a `std::size_t` would read as an enormous number of slides.
        std::string detail =
            pack.slideCount ? counted(static_cast<std::size_t>(std::max<std::int64_t>(
                                          *pack.slideCount, 0)),
                                      "slide")
                            : "Tolvara";
        made.push_back({ContentItem{pack}.key(), pack.name, std::move(detail), pack.thumbnailUrl,
                        std::nullopt, pack, pack.name});
      }
      break;
    case LibraryShelf::slides:
      if (!listed.slides) break;
      for (const Deck& deck : listed.slides->decks) {
        // A draft is listed all the same, with the reason in place of its slide count;
        // `downloadDeckSlides` refuses it until it is approved.
        std::string detail =
            deck.isApproved()
                ? counted(static_cast<std::size_t>(std::max<std::int64_t>(deck.slideCount, 0)),
                          "slide")
                : "Draft: approve it in Quillory first";
        // Decks get no address here, so a deck has a cover only once its slides are drawn.
        made.push_back({"deck-slides-" + deck.id, deck.title, std::move(detail), std::nullopt,
                        firstOf(deckSlides, deck.id), deck, deck.title});
      }
      break;
  }
  return made;
}

// Works in two ways. A group gives one picture per background, with or without a file. The other
// kinds give one picture per file on this computer, so an empty result means nothing is downloaded
// yet; `needsFetch` and `picturesOn` rest on that difference.
std::vector<LibraryPicture> LibraryBoard::picturesIn(const LibraryAlbum& album) const {
  Pictures made;
  // One picture per file, titled by `title` from the file and its place counted from 1.
  const auto ofFiles = [&](const Files& files, const LibraryPicture::Item& item, auto title) {
    for (std::size_t at = 0; at < files.size(); ++at) {
      // The id joins the album's id and the file's name, which keeps equal file names in different
      // albums apart. Each picture carries the whole album's item, so fetching any one of them
      // fetches the pack, design or deck it came from.
      made.push_back({album.id + "/" + files[at].filename().string(), title(files[at], at + 1),
                      album.group, std::nullopt, files[at], item});
    }
  };
  std::visit(StreamBase::Overloaded{
                 [&](const BackgroundGroup& group) {
                   for (const Background& background : group.items) {
                     const std::string key = ContentItem{background}.key();
                     // The id is the bare item key, without the album's id: the same key finds
                     // this background in `pictures`, `refusals` and `downloading`. A background
                     // listed in two groups therefore has the same id in both.
                     made.push_back({key, background.title, album.group, background.thumbnailUrl,
                                     firstOf(pictures, key), background});
                   }
                 },
                 [&](const Tolvara& pack) {
                   ofFiles(files({pack}), pack,
                           [](const std::filesystem::path& file, std::size_t) {
                             return barName(file);
                           });
                 },
                 [&](const SavedDesign& design) {
                   const Files& pages = filesAt(designPages, design.id);
                   // A design of one page keeps its plain title; with three pages the second reads
                   // as the title followed by "page 2".
                   ofFiles(pages, design, [&](const std::filesystem::path&, std::size_t place) {
                     return pages.size() == 1
                                ? design.title
                                : design.title + " \u00b7 page " + std::to_string(place);
                   });
                 },
                 [&](const Deck& deck) {
                   ofFiles(filesAt(deckSlides, deck.id), deck,
                           [](const std::filesystem::path&, std::size_t place) {
                             return "Slide " + std::to_string(place);
                           });
                 },
             },
             album.item);
  return made;
}

// A group needs no fetch because its backgrounds are listed before they are downloaded. For the
// others, no pictures means no files.
bool LibraryBoard::needsFetch(const LibraryAlbum& album) const {
  if (std::holds_alternative<BackgroundGroup>(album.item)) return false;
  return picturesIn(album).empty();
}

void LibraryBoard::fetch(const LibraryAlbum& album, Answer<std::optional<Problem>> done) {
  fetch(LibraryPicture::standingFor(album), std::move(done));
}

// With `whole` given, `chosen` is not looked at. Only loose pictures and groups start downloads
// here. Another kind of album answers the files already on this computer, or a failure when it has
// none, so `fetch` has to come first.
void LibraryBoard::download(std::vector<LibraryPicture> chosen, std::optional<LibraryAlbum> whole,
                            Answer<WebResult<Pictures>> done) {
  if (!whole) {
    downloadPictures(std::make_shared<const Pictures>(std::move(chosen)), 0, {}, std::move(done));
  } else if (std::holds_alternative<BackgroundGroup>(whole->item)) {
    downloadGroup(*whole, std::move(done));
  } else {
    finish(done, downloaded(*whole));
  }
}

// Takes one picture per step and calls itself for the rest, which keeps the answer in the order
// chosen. With A and C on disk and B not, the loop takes A and stops at B; B is fetched, and the
// next step starts at 2, takes C and answers all three. The first failure ends the run and drops
// what was gathered.
void LibraryBoard::downloadPictures(std::shared_ptr<const Pictures> chosen, std::size_t at,
                                    Pictures got, Answer<WebResult<Pictures>> done) {
  while (at < chosen->size() && (*chosen)[at].file) got.push_back((*chosen)[at++]);
  // An empty choice ends here at once, as a success with no pictures.
  if (at == chosen->size()) {
    finish(done, std::move(got));
    return;
  }
  // The list is shared so that the picture handed to `fetch` outlives this call. The board is held
  // weakly, so a waiting download does not keep it standing.
  fetch((*chosen)[at], [weak = weak_from_this(), chosen, at, got = std::move(got),
                        done = std::move(done)](std::optional<Problem> problem) mutable {
    const auto board = weak.lock();
    if (!board) return;
    if (problem) {
      finish(done, failing(std::move(*problem)));
      return;
    }
    LibraryPicture picture = (*chosen)[at];
    // Only a background takes its file from the board once fetched: the others stood for an
    // album, whose pictures are many.
    if (const auto* background = std::get_if<Background>(&picture.item)) {
      picture.file = firstOf(board->pictures, ContentItem{*background}.key());
    }
    // No problem reported does not prove there is a file: when the same key is already
    // downloading, `fetch` answers at once, before that download has ended.
    if (!picture.file) {
      finish(done, failing(notDownloaded(picture.title)));
      return;
    }
    got.push_back(std::move(picture));
    board->downloadPictures(chosen, at + 1, std::move(got), std::move(done));
  });
}

// Downloads only the backgrounds without a file, one after another. When none is missing the list
// is empty and the completion runs straight away.
void LibraryBoard::downloadGroup(const LibraryAlbum& album, Answer<WebResult<Pictures>> done) {
  const auto& group = std::get<BackgroundGroup>(album.item);
  std::vector<ContentItem> missing;
  for (const Background& background : group.items) {
    if (!firstOf(pictures, ContentItem{background}.key())) missing.push_back({background});
  }
  // The album is captured by value, as the caller's may be gone when the downloads end.
  download(std::move(missing), [weak = weak_from_this(), album, done = std::move(done)] {
    const auto board = weak.lock();
    if (!board) return;
    for (const Background& background : std::get<BackgroundGroup>(album.item).items) {
      // The end of a list download carries no result, so a failure is looked up among the
      // refusals; the first one in group order is answered.
      const auto refused = board->refusals->find(ContentItem{background}.key());
      if (refused != board->refusals->end()) {
        finish(done, failing(refused->second));
        return;
      }
    }
    finish(done, board->downloaded(album));
  });
}

// Each picture answered has a file, which `choices` relies on. It fails only when nothing is left,
// so an album with some files missing answers the rest.
WebResult<Pictures> LibraryBoard::downloaded(const LibraryAlbum& album) const {
  Pictures kept;
  for (LibraryPicture& picture : picturesIn(album)) {
    if (picture.file) kept.push_back(std::move(picture));
  }
  if (kept.empty()) return failing(notDownloaded(album.title));
  return kept;
}

void LibraryBoard::choices(std::vector<LibraryPicture> chosen, std::optional<LibraryAlbum> whole,
                           Answer<WebResult<std::vector<SourceChoice>>> done) {
  // This and the title are read before `whole` is moved into `download`.
  const bool asOne = whole.has_value();
  std::string title = whole ? whole->title : std::string();
  download(std::move(chosen), std::move(whole),
           [weak = weak_from_this(), asOne, title = std::move(title),
            done = std::move(done)](WebResult<Pictures> got) mutable {
             const auto board = weak.lock();
             if (!board) return;
             if (!got) {
               finish(done, BrevaneWeb::failedWith(std::move(got.error())));
               return;
             }
             if (asOne) {
               std::vector<Platform::Url> files;
               for (const LibraryPicture& picture : *got) {
                 // Read without a test: a whole album's pictures come through `downloaded`, which
                 // drops those without a file.
                 files.push_back(Platform::Url::fromFilePath(*picture.file));
               }
               finish(done, std::vector<SourceChoice>{
                                InputActions::pages(std::move(files), std::move(title))});
               return;
             }
             board->imageChoices(std::make_shared<const Pictures>(std::move(*got)), 0, {},
                                 std::move(done));
           });
}

// Makes one choice per step, like `downloadPictures`. The answer holds a choice for each picture
// in the order chosen, or a failure; a picture that cannot be read is not skipped.
void LibraryBoard::imageChoices(std::shared_ptr<const Pictures> chosen, std::size_t at,
                                std::vector<SourceChoice> made,
                                Answer<WebResult<std::vector<SourceChoice>>> done) {
  if (at == chosen->size()) {
    finish(done, std::move(made));
    return;
  }
  const LibraryPicture& next = (*chosen)[at];
  if (!next.file) {
    finish(done, failing(notDownloaded(next.title)));
    return;
  }
  InputActions::file(
      Platform::Url::fromFilePath(*next.file), SavedInput::Kind::image, *workers_.library,
      main_,
      [weak = weak_from_this(), chosen, at, made = std::move(made),
       done = std::move(done)](std::optional<SourceChoice> choice) mutable {
        const auto board = weak.lock();
        if (!board) return;
        const LibraryPicture& picture = (*chosen)[at];
        if (!choice) {
          finish(done, failing(notDownloaded(picture.title)));
          return;
        }
        // The choice takes the picture's title in place of the name it was made with.
        choice->name = picture.title;
        made.push_back(std::move(*choice));
        board->imageChoices(chosen, at + 1, std::move(made), std::move(done));
      });
}

}  // namespace Studio
