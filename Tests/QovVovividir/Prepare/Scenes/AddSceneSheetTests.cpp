/*
 * Checks the scene types offered by the add-scene sheet from two sides: the list that types()
 * hands out is compared whole with a literal copy, and parseTypes() is fed small texts that each
 * try one rule of its "name|description" lines. Both compare vectors of name and description
 * pairs, so a missing, extra or reordered entry fails just as a changed word does. Neither test
 * opens a window or a studio.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QovVovividir/Prepare/Scenes/AddSceneSheet.h"

namespace {

using QovVovividir::AddSceneSheet;
using Type = AddSceneSheet::Type;

TEST(AddSceneSheetTypes, TheEighteenPartsOfAServiceInTheirOrderAsWritten) {
  const std::vector<Type> expected = {
      {"Pre-service", "Counts down to the service while people arrive."},
      {"Welcome", "The host says hello, with their name on screen."},
      {"Worship", "The band and singers."},
      {"Prayer", "A quiet, steady picture while someone prays."},
      {"Announcements", "Church news, with Series bars ready underneath."},
      {"Offering", "Giving time, with your own words about how to give."},
      {"Sermon", "The preacher, their name, and this Sunday's slides."},
      {"Response", "The invitation after the message."},
      {"Closing", "The blessing and goodbye."},
      {"Communion", "The table while communion is shared."},
      {"Baptism", "The baptistry or water."},
      {"Baby dedication", "A family at the front, with their names on screen."},
      {"Testimony", "Someone tells their story, with their name on screen."},
      {"Kids moment", "A children's talk, with the leader's name on screen."},
      {"Video or media", "A video that comes in through a camera or capture input."},
      {"Technical break", "The Holding slide while something is fixed."},
      {"Interview", "A conversation, with the guest's name on screen."},
      {"Custom", "An empty scene to build your own."},
  };
  EXPECT_EQ(AddSceneSheet::types(), expected);
  // Equal addresses mean that both calls refer to one kept object; a list returned by value could
  // not even have its address taken here.
  EXPECT_EQ(&AddSceneSheet::types(), &AddSceneSheet::types()) << "read once, then kept";
}

TEST(AddSceneSheetTypes, LinesAreSplitAtTheirFirstBarAndTrimmedOfSpacesAndTabs) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<Type> types;
  };
  // In "Custom|x|y" the first bar ends the name, which leaves "x|y" as the description. A line
  // whose name or description is blank once trimmed is dropped, and the lines after it are still
  // read.
  const std::vector<Case> cases = {
      {"a later bar stays in the description", "Custom|x|y", {{"Custom", "x|y"}}},
      {"spaces and tabs at both ends of each piece",
       " \tKids moment \t|\t A talk  ",
       {{"Kids moment", "A talk"}}},
      {"empty lines and a last line feed", "\n\nA | a\n\n\nB | b\n", {{"A", "a"}, {"B", "b"}}},
      {"a line without a bar", "Lonely\nA | a", {{"A", "a"}}},
      {"a blank name", " \t| a\nB | b", {{"B", "b"}}},
      {"a blank description", "A |  \t\nB | b", {{"B", "b"}}},
      {"a bar alone", "|", {}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AddSceneSheet::parseTypes(c.text), c.types);
  }
}

}  // namespace
