/*
 * Checks the album picker's wording and the rules by which presses change what is chosen, calling
 * the functions directly without building a view. The choice tests keep a PickerChoice, which
 * holds the open album, the chosen pictures and the whole-album flag, and a PickerState, which
 * holds the last problem. The AlbumPicking functions change these in place, and the tests read
 * them back after each call. Pictures are told apart by their ids, so a short string stands for
 * each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QovVovividir/Library/Picker/AlbumPicking.h"
#include "QovVovividir/Library/Picker/ChosenBadge.h"
#include "QovVovividir/Library/Picker/Ordinal.h"
#include "QovVovividir/Library/Picker/PickerWords.h"

namespace {

using QovVovividir::PickerChoice;
using QovVovividir::PickerState;
using QovVovividir::PickerWords;
using Studio::LibraryPicture;
using Studio::LibraryShelf;
namespace AlbumPicking = QovVovividir::AlbumPicking;

TEST(AlbumPickerWords, OrdinalsTakeTheSuffixOfTheirLastDigitsTeensApart) {
  const struct {
    std::size_t place;
    const char* written;
  } cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},    {4, "4th"},    {10, "10th"},
               {11, "11th"}, {12, "12th"}, {13, "13th"},  {21, "21st"},  {22, "22nd"},
               {23, "23rd"}, {101, "101st"}, {111, "111th"}, {112, "112th"}, {1013, "1013th"}};
  // The last digit alone does not decide the suffix: 21 gives "21st", but 11, 111 and 1013 end in
  // 11 or 13 and take "th".
  for (const auto& each : cases) EXPECT_EQ(QovVovividir::ordinal(each.place), each.written);
  // One chosen picture is simply chosen; of several, each shows its place.
  EXPECT_EQ(QovVovividir::chosenMark(1, 1), "\u2713 Chosen");
  // The second argument is how many are chosen: place 1 of 1 reads "Chosen", while the same place
  // of 2 reads "1st".
  EXPECT_EQ(QovVovividir::chosenMark(1, 2), "\u2713 1st");
  EXPECT_EQ(QovVovividir::chosenMark(12, 12), "\u2713 12th");
}

TEST(AlbumPickerWords, EachShelfHasItsPromptBackAndWholeAlbumWords) {
  const struct {
    LibraryShelf shelf;
    PickerWords words;
  } cases[] = {
      {LibraryShelf::backgrounds, {"Search backgrounds", "All packs", "Add the whole pack"}},
      {LibraryShelf::designs, {"Search my designs", "All designs", "Add every page"}},
      {LibraryShelf::packs, {"Search tolvaras", "All packs", "Add the whole pack"}},
      {LibraryShelf::slides, {"Search sermon slides", "All decks", "Add the whole deck"}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(Studio::rawValue(each.shelf)));
    // Compares all three words at once. Backgrounds and packs differ only in their search prompt.
    EXPECT_EQ(QovVovividir::pickerWords(each.shelf), each.words);
  }
}

// Builds a new value on each call, so a second press on "a" passes an equal picture and not the
// same object.
LibraryPicture picture(const std::string& id) {
  return {id, "Picture " + id, "Album", std::nullopt, std::nullopt, BrevaneLibrary::Background{}};
}

std::vector<std::string> idsOf(const std::vector<LibraryPicture>& pictures) {
  std::vector<std::string> ids;
  for (const LibraryPicture& each : pictures) ids.push_back(each.id);
  return ids;
}

// Presses on an open album, one after another, and what the caller holds after each.
TEST(AlbumPickerChoice, PressesPickInOrderDropByIdAndTheWholeAlbumClearsThePicks) {
  PickerChoice choice;
  PickerState state;
  // An album has to be open from the start, so that the last step can show that going back closes
  // it.
  choice.album.set(Studio::LibraryAlbum{"pack-a", "A", "", {}, {}, BrevaneLibrary::Tolvara{}, "A"});
  enum class Press { a, b, c, whole, back };
  const struct {
    Press press;
    std::vector<std::string> chosen;
    bool whole;
    bool open;
  } steps[] = {
      {Press::a, {"a"}, false, true},
      {Press::b, {"a", "b"}, false, true},
      {Press::c, {"a", "b", "c"}, false, true},
      {Press::a, {"b", "c"}, false, true},  // the others move up one place
      {Press::a, {"b", "c", "a"}, false, true},
      {Press::whole, {}, true, true},
      {Press::b, {"b"}, false, true},  // a picture pressed while whole leaves only it
      {Press::whole, {}, true, true},
      {Press::whole, {}, false, true},
      {Press::c, {"c"}, false, true},
      {Press::back, {}, false, false},
  };
  // The steps share one choice, so each row starts from what the row before it left, and moving or
  // removing a row changes what the later ones must expect.
  for (std::size_t at = 0; at < std::size(steps); ++at) {
    SCOPED_TRACE("step " + std::to_string(at));
    // Set again before each press; otherwise only the first press would be shown to clear it.
    state.problem.set("The last download failed.");
    switch (steps[at].press) {
      case Press::a: AlbumPicking::tap(picture("a"), choice, state); break;
      case Press::b: AlbumPicking::tap(picture("b"), choice, state); break;
      case Press::c: AlbumPicking::tap(picture("c"), choice, state); break;
      case Press::whole: AlbumPicking::pickWhole(choice, state); break;
      case Press::back: AlbumPicking::back(choice, state); break;
    }
    EXPECT_EQ(idsOf(choice.chosen.get()), steps[at].chosen);
    EXPECT_EQ(choice.whole.get(), steps[at].whole);
    EXPECT_EQ(choice.album.get().has_value(), steps[at].open);
    // Every press clears the last failure.
    EXPECT_FALSE(state.problem.get());
  }
}

// A refresh that takes pictures away unpicks them and leaves the rest in their order, as the
// album now describes them (a file downloaded meanwhile).
TEST(AlbumPickerChoice, PicturesGoneFromTheAlbumAreNoLongerChosen) {
  PickerChoice choice;
  choice.chosen.set({picture("a"), picture("b"), picture("c"), picture("d")});
  LibraryPicture b = picture("b");
  b.file = "/library/b.png";
  // The chosen order wins over the album's: a, b, c, d against d, b, x leaves b, d. The new
  // picture x is not chosen by being there.
  AlbumPicking::keepPresent({picture("d"), b, picture("x")}, choice);
  EXPECT_EQ(idsOf(choice.chosen.get()), (std::vector<std::string>{"b", "d"}));
  // The kept entry is the album's newer value, not the one chosen earlier, which had no such file.
  EXPECT_EQ(choice.chosen.get()[0].file, b.file);
  // An empty album is no special case: nothing is present, so nothing stays chosen.
  AlbumPicking::keepPresent({}, choice);
  EXPECT_TRUE(choice.chosen.get().empty());
}

}  // namespace
