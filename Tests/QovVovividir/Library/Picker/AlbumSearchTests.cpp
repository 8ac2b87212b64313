#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "QovVovividir/Library/Picker/AlbumSearch.h"
#include "Support/HeldWork.h"

namespace {

using Places = std::vector<std::size_t>;
using QovVovividir::AlbumSearch;

// Four saved designs, found by their titles.
AlbumSearch::Listing searchedDesigns() {
  std::vector<Studio::LibraryAlbum> albums;
  for (const char* title : {"Easter morning", "Harvest", "easter evening", "Advent"}) {
    albums.push_back({std::string("design-") + title, title, "Design", std::nullopt, std::nullopt,
                      BrevaneLibrary::SavedDesign{title, title, std::nullopt}, "My designs"});
  }
  return std::make_shared<const std::vector<Studio::LibraryAlbum>>(std::move(albums));
}

// A search whose worker runs only when the test says, and the answers it gave, in order.
struct AlbumSearchTest {
  Platform::ManualMainQueue main;
  std::shared_ptr<TestSupport::HeldWork> worker = std::make_shared<TestSupport::HeldWork>();
  std::optional<AlbumSearch> search{std::in_place, main, worker};
  const AlbumSearch::Listing listing = searchedDesigns();
  std::vector<Places> answers;

  void ask(const std::string& text) {
    search->ask(listing, text, [this](Places places) { answers.push_back(std::move(places)); });
  }
  // Runs the worker's held search at that place and what it hands the main queue.
  void run(std::size_t place) {
    worker->run(place);
    main.runUntilIdle();
  }
};

// However the worker's searches and the main queue's turns fall, only the newest ask's albums
// are answered; an older one's answer is dropped, never shown after a newer one's.
TEST(AlbumSearch, OnlyTheNewestAskIsAnsweredWhicheverSearchEndsLast) {
  {
    SCOPED_TRACE("the older answer waits on the main queue when the newer ask comes");
    AlbumSearchTest test;
    test.ask("EASTER");
    test.worker->run(0);
    test.ask("harvest");
    test.main.runUntilIdle();
    EXPECT_TRUE(test.answers.empty());
    test.run(0);
    EXPECT_EQ(test.answers, std::vector<Places>{{1}});
  }
  {
    SCOPED_TRACE("the newer search ends first");
    AlbumSearchTest test;
    test.ask("easter");
    test.ask("advent");
    test.run(1);
    test.run(0);
    EXPECT_EQ(test.answers, std::vector<Places>{{3}});
  }
  {
    SCOPED_TRACE("an empty search is answered at once with every album");
    AlbumSearchTest test;
    test.ask("easter");
    test.ask("");
    EXPECT_EQ(test.answers, (std::vector<Places>{{0, 1, 2, 3}}));
    test.run(0);
    EXPECT_EQ(test.answers.size(), 1u);
  }
  {
    SCOPED_TRACE("one ask alone");
    AlbumSearchTest test;
    test.ask("easter");
    EXPECT_TRUE(test.answers.empty());
    test.run(0);
    EXPECT_EQ(test.answers, (std::vector<Places>{{0, 2}}));
  }
}

// Given up, or gone with its search on the worker or its answer on the main queue, the search
// answers nothing.
TEST(AlbumSearch, AGivenUpOrGoneSearchAnswersNothing) {
  {
    SCOPED_TRACE("given up");
    AlbumSearchTest test;
    test.ask("easter");
    test.search->giveUp();
    test.run(0);
    EXPECT_TRUE(test.answers.empty());
  }
  for (const bool searched : {false, true}) {
    SCOPED_TRACE(searched ? "gone with its answer waiting" : "gone before its search ran");
    AlbumSearchTest test;
    test.ask("easter");
    if (searched) test.worker->run(0);
    test.search.reset();
    if (!searched) test.worker->run(0);
    test.main.runUntilIdle();
    EXPECT_TRUE(test.answers.empty());
  }
}

}  // namespace
