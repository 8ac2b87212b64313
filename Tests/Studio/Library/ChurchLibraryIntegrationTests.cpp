#include <gtest/gtest.h>

#include "CountdownDesigns/Fixtures.h"
#include "LibraryBoardFixture.h"
#include "Studio/Library/ChurchLibrary.h"

namespace {

using namespace LibraryBoardTests;
using Studio::ChurchLibrary;

// A church opened from its folder: the board shows the cached listings before anything is
// asked of the maker, and the shelf's first load tells its owner of the stored catalogue.
TEST(LibraryBoardMaking, AnOpenedChurchShowsItsLibraryAndLoadsItsCountdowns) {
  BoardTest test;
  test.store("tolvaras", packs({pack("easter")}));
  test.write(test.root / "countdowns.json",
             R"({"version":"1","schema":1,"designs":[{"id":"ten","name":"Ten","category":"full",)"
             R"("maxSeconds":600,"fields":[],"background":"#204080","layers":[]}]})");
  int loads = 0;
  bool fonts = false;
  const ChurchLibrary opened = ChurchLibrary::open(
      test.main, "churches/c1", test.account, {"c1", test.api, test.library},
      CountdownFixtures::fontFolder(),
      [&](const auto& catalogue, const auto& faces) {
        ++loads;
        fonts = faces.has_value() && catalogue.has_value();
        test.main.quit();
      },
      test.library);
  ASSERT_TRUE(opened.board->contents->tolvaras);
  EXPECT_EQ(opened.board->contents->tolvaras->packs[0].slug, "easter");
  EXPECT_EQ(opened.board->library().root(), test.root);
  test.main.runFor(60);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(fonts);
  EXPECT_EQ(opened.shelf->choices->size(), 1u);
  EXPECT_EQ(test.server.requestCount(LibraryServer::libraryPath("tolvaras")), 0);
}

}  // namespace
