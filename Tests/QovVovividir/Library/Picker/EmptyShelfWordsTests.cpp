/*
 * Checks the plain functions behind the empty-shelf view, without a board or a widget. One picks
 * the sentence and the optional button text from two facts about a shelf, one tells whether the
 * shelf's listing has been read, and the others give the shelf's page in the web app. The tables
 * cover every shelf, so a new shelf needs its own rows here.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BrevaneLibrary/Contents.h"
#include "QovVovividir/Library/Picker/EmptyShelfWords.h"

namespace {

using QovVovividir::EmptyShelfWords;
using QovVovividir::emptyShelfWords;
using Studio::LibraryShelf;

// The listing is asked about before the pictures. For backgrounds, no listing with pictures still
// waits for the internet, a listing with pictures says "Nothing by that name.", and only a listing
// without pictures offers a button.
TEST(EmptyShelfWords, WhyEachShelfIsEmptyAndWhenToOfferTheWebApp) {
  const struct {
    LibraryShelf shelf;
    bool hasListing;
    bool hasPictures;
    EmptyShelfWords words;
  } cases[] = {
      // No listing yet: waiting for the internet, whether or not pictures or a search are there.
      {LibraryShelf::backgrounds, false, false,
       {"Backgrounds appear here once there is internet.", std::nullopt}},
      {LibraryShelf::backgrounds, false, true,
       {"Backgrounds appear here once there is internet.", std::nullopt}},
      {LibraryShelf::designs, false, false,
       {"Your designs appear here once there is internet.", std::nullopt}},
      {LibraryShelf::packs, false, true,
       {"Tolvaras appear here once there is internet.", std::nullopt}},
      {LibraryShelf::slides, false, false,
       {"Your Quillory decks appear here once there is internet.", std::nullopt}},
      // A listing with pictures: the search matched none of them.
      {LibraryShelf::backgrounds, true, true, {"Nothing by that name.", std::nullopt}},
      {LibraryShelf::designs, true, true, {"Nothing by that name.", std::nullopt}},
      {LibraryShelf::packs, true, true, {"Nothing by that name.", std::nullopt}},
      {LibraryShelf::slides, true, true, {"Nothing by that name.", std::nullopt}},
      // A listing with nothing: nothing made yet, and the way to make it.
      {LibraryShelf::backgrounds, true, false,
       {"No backgrounds yet. Find them in Brevane Vistrel.", "Open Backgrounds"}},
      {LibraryShelf::designs, true, false,
       {"No designs yet. Make one in Brevane Rozuva.", "Make a design"}},
      {LibraryShelf::packs, true, false,
       {"No Tolvaras yet. Find them in Brevane Vistrel.", "Open Tolvaras"}},
      {LibraryShelf::slides, true, false,
       {"No Quillory decks yet. Make one in Brevane Quillory.", "Make a deck"}},
  };
  for (const auto& each : cases) {
    // Names the row in a failure: designs with both flags set reads as the shelf's raw value
    // followed by " listed with pictures".
    SCOPED_TRACE(std::string(Studio::rawValue(each.shelf)) + (each.hasListing ? " listed" : "") +
                 (each.hasPictures ? " with pictures" : ""));
    // The second word is the button's text, and no value there means no button.
    EXPECT_EQ(emptyShelfWords(each.shelf, each.hasListing, each.hasPictures), each.words);
  }
}

TEST(EmptyShelfWords, EachShelfReadsItsOwnListing) {
  BrevaneLibrary::Contents none;
  BrevaneLibrary::Contents packs;
  // Gives the listing a value with nothing in it. A listing that was read and found empty still
  // counts as a listing, which is what separates "nothing yet" from waiting for the internet.
  packs.tolvaras.emplace();
  BrevaneLibrary::Contents backgrounds;
  backgrounds.backgrounds.emplace();
  BrevaneLibrary::Contents slides;
  slides.slides.emplace();
  BrevaneLibrary::Contents designs;
  designs.designs.emplace();
  const struct {
    const char* name;
    // Refers to the contents declared above, which outlive this table.
    const BrevaneLibrary::Contents& contents;
    LibraryShelf listed;
  } cases[] = {
      {"Tolvaras", packs, LibraryShelf::packs},
      {"backgrounds", backgrounds, LibraryShelf::backgrounds},
      {"slides", slides, LibraryShelf::slides},
      {"designs", designs, LibraryShelf::designs},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    for (const LibraryShelf shelf : Studio::allLibraryShelves) {
      // Tries each contents against all four shelves, so a shelf that read a neighbour's listing
      // fails: with only the slides listed, slides is true and the other three are false.
      EXPECT_EQ(QovVovividir::hasListing(each.contents, shelf), shelf == each.listed)
          << Studio::rawValue(shelf);
      EXPECT_FALSE(QovVovividir::hasListing(none, shelf));
    }
  }
}

TEST(EmptyShelfWords, EachShelfsPageOfTheWebApp) {
  const struct {
    LibraryShelf shelf;
    const char* path;
  } paths[] = {
      {LibraryShelf::backgrounds, "rozuva/backgrounds"},
      {LibraryShelf::designs, "rozuva/designs"},
      {LibraryShelf::packs, "rozuva/backgrounds/series"},
      {LibraryShelf::slides, "rozuva/presentations"},
  };
  for (const auto& each : paths) {
    SCOPED_TRACE(each.path);
    // The path has no leading "/", as the joining below relies on exactly one between the base and
    // the path.
    EXPECT_EQ(QovVovividir::shelfWebPath(each.shelf), each.path);
    // The web app's address with or without its closing "/", at its root or under a path.
    for (const char* base : {"https://web.example", "https://web.example/"}) {
      EXPECT_EQ(QovVovividir::shelfPage(Platform::Url(base), each.shelf).absoluteString,
                std::string("https://web.example/") + each.path);
    }
    // The base's own path has to stay: "app/" is kept in front of the shelf's path and not
    // replaced by it.
    EXPECT_EQ(QovVovividir::shelfPage(Platform::Url("https://web.example/app/"), each.shelf)
                  .absoluteString,
              std::string("https://web.example/app/") + each.path);
  }
}

}  // namespace
