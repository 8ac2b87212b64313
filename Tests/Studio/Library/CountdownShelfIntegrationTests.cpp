#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "BrevaneLibrary/LibraryServer.h"
#include "CountdownDesigns/Fixtures.h"
#include "Platform/Dispatch/LoopMainQueue.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Time/HostClock.h"
#include "Studio/Library/CountdownShelf.h"
#include "Support/HeldWork.h"
#include "Support/Web/PageServer.h"

namespace {

namespace fs = std::filesystem;
using CountdownDesigns::CountdownCatalog;
using LibraryTests::LibraryServer;
using Studio::CountdownShelf;
using Choice = CountdownShelf::Choice;

const std::string catalogueAddress = LibraryServer::libraryPath("countdowns");

// A design over a blue background with one white box in the middle of the canvas.
std::string design(const std::string& id, const std::string& maxSeconds,
                   const std::string& category = "full", const std::string& name = "") {
  return R"({"id":")" + id + R"(","name":")" + (name.empty() ? id : name) +
         R"(","category":")" + category + R"(","maxSeconds":)" + maxSeconds +
         R"(,"fields":[],"background":"#204080","layers":[{"kind":"rect","x":660,"y":390,)"
         R"("w":600,"h":300,"fill":"#ffffff"}]})";
}

std::string catalogue(const std::vector<std::string>& designs, const std::string& version = "1") {
  std::string json = R"({"version":")" + version + R"(","schema":1,"designs":[)";
  for (std::size_t at = 0; at < designs.size(); ++at) json += (at ? "," : "") + designs[at];
  return json + "]}";
}

std::vector<std::string> idsOf(const std::vector<Choice>& choices) {
  std::vector<std::string> ids;
  for (const Choice& choice : choices) ids.push_back(choice.id);
  return ids;
}

// A church's shelf over the real library client, a scripted maker over TLS and the faces of
// the countdown fixtures, its completions run by a real main loop.
struct ShelfTest : LibraryServer {
  Platform::LoopMainQueue main;
  fs::path library = folder / "Library";
  BrevaneLibrary::RozuvaPictures pictures{"c1", api, library};
  std::shared_ptr<CountdownShelf> shelf;
  int loads = 0;
  std::optional<CountdownCatalog> lastCatalogue;
  bool lastHadFonts = false;

  explicit ShelfTest(std::optional<fs::path> fonts = CountdownFixtures::fontFolder(),
                     CountdownShelf::Workers workers = CountdownShelf::Workers::serial()) {
    shelf = make(pictures, std::move(fonts), std::move(workers));
  }

  std::shared_ptr<CountdownShelf> make(const BrevaneLibrary::RozuvaPictures& from,
                                       std::optional<fs::path> fonts,
                                       CountdownShelf::Workers workers) {
    auto made = CountdownShelf::make(main, from, std::move(fonts), std::move(workers));
    made->loaded = [this](const auto& catalogue, const auto& faces) {
      ++loads;
      lastCatalogue = catalogue;
      lastHadFonts = faces.has_value();
    };
    return made;
  }

  void store(const std::string& json) {
    fs::create_directories(library / "c1");
    std::ofstream(library / "c1" / "countdowns.json", std::ios::binary) << json;
  }

  // Starts the operation and runs the main loop until its completion has run.
  void await(const std::function<void(std::function<void()>)>& start) {
    bool finished = false;
    start([&] {
      finished = true;
      main.quit();
    });
    main.runFor(60);
    ASSERT_TRUE(finished);
  }
  void load() {
    await([&](auto done) { shelf->load(done); });
  }
  void sync() {
    await([&](auto done) { shelf->sync(done); });
  }
  void preview(const std::string& id) {
    await([&](auto done) { shelf->preview(id, done); });
  }
  // Runs what the main loop has been handed so far.
  void drain() {
    main.async([this] { main.quit(); });
    main.runFor(60);
  }
};

TEST(CountdownShelf, OffersTheDesignsOfTenMinutesOrMoreInCatalogueOrder) {
  ShelfTest test;
  test.store(catalogue({design("short", "599"), design("ten", "600"), design("hour", "3600"),
                        design("text", "\"3600\""), design("negative", "-600"),
                        design("twin", "900", "on-background", "First twin"),
                        design("twin", "1200", "full", "Second twin")}));
  test.load();
  EXPECT_EQ(test.shelf->choices.get(),
            (std::vector<Choice>{{"ten", "ten", "full"},
                                 {"hour", "hour", "full"},
                                 {"twin", "First twin", "on-background"},
                                 {"twin", "Second twin", "full"}}));
  // The owner is given the whole catalogue, the short design too.
  EXPECT_EQ(test.loads, 1);
  ASSERT_TRUE(test.lastCatalogue);
  ASSERT_FALSE(test.lastCatalogue->designs.empty());
  EXPECT_EQ(test.lastCatalogue->designs.front().id, "short");
  EXPECT_TRUE(test.lastHadFonts);
  // Of two designs with one id the first is kept, and its preview is the one drawn.
  ASSERT_EQ(test.shelf->designs().size(), 3u);
  EXPECT_EQ(test.shelf->designs().at("twin").name, "First twin");
  test.preview("twin");
  const Platform::Image::Ref twin = test.shelf->previews->at("twin");
  EXPECT_EQ(twin->pixel(2, 2).alpha, 0);
}

TEST(CountdownShelf, PreviewsAreDrawnOnceAndOnlyForOfferedDesigns) {
  ShelfTest test;
  test.store(catalogue({design("ten", "600"), design("short", "599")}));
  // Before any load nothing is offered.
  bool answered = false;
  test.shelf->preview("ten", [&] { answered = true; });
  EXPECT_TRUE(answered);
  test.load();
  for (const std::string id : {"short", "unknown", ""}) {
    answered = false;
    test.shelf->preview(id, [&] { answered = true; });
    EXPECT_TRUE(answered) << id;
  }
  EXPECT_TRUE(test.shelf->previews->empty());

  // A second ask while the first draws returns at once, before the picture is there.
  bool second = false;
  test.await([&](auto done) {
    test.shelf->preview("ten", done);
    test.shelf->preview("ten", [&] { second = true; });
    EXPECT_TRUE(second);
    EXPECT_TRUE(test.shelf->previews->empty());
  });
  ASSERT_EQ(test.shelf->previews->size(), 1u);
  const Platform::Image::Ref drawn = test.shelf->previews->at("ten");
  EXPECT_EQ(drawn->width(), 480);
  EXPECT_EQ(drawn->height(), 270);
  // Once drawn it is served as it is.
  test.preview("ten");
  EXPECT_EQ(test.shelf->previews->at("ten"), drawn);
}

TEST(CountdownShelf, ADesignOverAnotherPictureLeavesItsBackgroundOut) {
  ShelfTest test;
  test.store(catalogue({design("over", "600", "on-background"), design("full", "600")}));
  test.load();
  test.preview("over");
  test.preview("full");
  const Platform::Image& over = *test.shelf->previews->at("over");
  const Platform::Image& full = *test.shelf->previews->at("full");
  // The box covers the middle of the canvas; the corners show the background or nothing.
  for (const auto& [x, y] : {std::pair{2, 2}, {477, 2}, {2, 267}, {477, 267}, {100, 135}}) {
    EXPECT_EQ(over.pixel(x, y).alpha, 0) << x << "," << y;
    EXPECT_TRUE(CountdownFixtures::looksLike(full.pixel(x, y), 0x20, 0x40, 0x80));
    EXPECT_EQ(full.pixel(x, y).alpha, 255);
  }
  for (const Platform::Image* each : {&over, &full}) {
    EXPECT_TRUE(CountdownFixtures::looksLike(each->pixel(240, 135), 0xff, 0xff, 0xff));
    EXPECT_EQ(each->pixel(240, 135).alpha, 255);
  }
}

TEST(CountdownShelf, EveryLoadEmptiesThePreviewsAndTellsTheOwnerOnce) {
  ShelfTest test;
  test.store(catalogue({design("ten", "600")}));
  test.load();
  test.preview("ten");
  ASSERT_EQ(test.shelf->previews->size(), 1u);
  test.load();
  EXPECT_TRUE(test.shelf->previews->empty());
  EXPECT_EQ(idsOf(test.shelf->choices), std::vector<std::string>{"ten"});
  EXPECT_EQ(test.loads, 2);

  // No usable catalogue: nothing offered, and the owner told so.
  for (const std::string stored : {"not json", R"({"version":"1","schema":2,"designs":[]})"}) {
    test.store(stored);
    test.load();
    EXPECT_TRUE(test.shelf->choices->empty());
    EXPECT_TRUE(test.shelf->designs().empty());
    EXPECT_FALSE(test.lastCatalogue);
  }
  fs::remove(test.library / "c1" / "countdowns.json");
  test.load();
  EXPECT_FALSE(test.lastCatalogue);
  EXPECT_EQ(test.loads, 5);
}

TEST(CountdownShelf, WithoutFacesTheChoicesStillComeButNoPreviewIsDrawn) {
  TestSupport::TemporaryFolder made;
  const fs::path broken = made / "fonts";
  fs::copy(CountdownFixtures::fontFolder(), broken);
  std::ofstream(broken / "anton-latin-400-normal.woff2", std::ios::binary | std::ios::trunc)
      << "wOF2 but not a font";
  for (const std::optional<fs::path>& fonts : {std::optional<fs::path>(broken),
                                               std::optional<fs::path>(made / "missing"),
                                               std::optional<fs::path>()}) {
    ShelfTest test(fonts);
    test.store(catalogue({design("ten", "600")}));
    test.load();
    EXPECT_EQ(idsOf(test.shelf->choices), std::vector<std::string>{"ten"});
    EXPECT_FALSE(test.shelf->fonts());
    EXPECT_FALSE(test.lastHadFonts);
    bool answered = false;
    test.shelf->preview("ten", [&] { answered = true; });
    EXPECT_TRUE(answered);
    EXPECT_TRUE(test.shelf->previews->empty());
  }
}

TEST(CountdownShelf, SyncKeepsOnlyACatalogueItCanReadAndIsSilentOffline) {
  ShelfTest test;
  test.store(catalogue({design("old", "600")}, "1"));
  test.load();
  test.preview("old");

  test.server.answer(catalogueAddress,
                     LibraryTests::reply(200, catalogue({design("new", "600")}, "2")));
  test.sync();
  EXPECT_EQ(idsOf(test.shelf->choices), std::vector<std::string>{"new"});
  EXPECT_TRUE(test.shelf->previews->empty());
  EXPECT_EQ(test.loads, 2);

  // An answer the shelf cannot read, or a refusal, leaves the stored catalogue, shown again.
  for (const LibraryTests::Server::Answer& answer :
       {LibraryTests::reply(200, R"({"version":"3","schema":1,"designs":"broken"})"),
        LibraryTests::reply(200, R"({"version":"3","schema":7,"designs":[]})"),
        LibraryTests::reply(500, R"({"error":"down"})")}) {
    test.server.answer(catalogueAddress, answer);
    test.sync();
    EXPECT_EQ(idsOf(test.shelf->choices), std::vector<std::string>{"new"});
  }
  EXPECT_EQ(test.loads, 5);

  // A maker that cannot be reached: the cache is shown, and nothing else is said.
  auto offline = std::make_shared<TestSupport::ScriptedWebAccount>(
      "https://127.0.0.1:" + std::to_string(TestSupport::PageServer::closedPort()) + "/");
  BrevaneLibrary::RozuvaPictures unreachable{
      "c1", BrevaneLibrary::LibraryAPI{offline, test.session}, test.library};
  test.shelf = test.make(unreachable, CountdownFixtures::fontFolder(),
                         CountdownShelf::Workers::serial());
  test.sync();
  EXPECT_EQ(idsOf(test.shelf->choices), std::vector<std::string>{"new"});
  EXPECT_EQ(test.loads, 6);
}

// The opening load may be slow; a refresh started meanwhile loads again. The slow load's files
// are older, so when it ends last it must not replace what the refresh showed.
TEST(CountdownShelf, ALoadThatEndsAfterALaterOneShowsNothing) {
  auto reading = std::make_shared<TestSupport::HeldWork>();
  ShelfTest test(CountdownFixtures::fontFolder(),
                 {reading, std::make_shared<Platform::SerialQueue>("Tessary test previews")});
  test.store(catalogue({design("old", "600")}, "1"));
  test.server.answer(catalogueAddress,
                     LibraryTests::reply(200, catalogue({design("new", "600")}, "2")));
  bool openingDone = false;
  bool syncDone = false;
  test.shelf->load([&] { openingDone = true; });
  test.shelf->sync([&] { syncDone = true; });
  ASSERT_EQ(reading->count(), 2u);
  reading->run(1);  // the refresh, which then starts its own load
  test.drain();
  ASSERT_EQ(reading->count(), 2u);
  reading->run(1);  // the refresh's load ends first
  test.drain();
  ASSERT_TRUE(syncDone);
  EXPECT_EQ(idsOf(test.shelf->choices), std::vector<std::string>{"new"});
  test.preview("new");
  ASSERT_EQ(test.loads, 1);

  reading->run(0);  // the opening load ends last
  test.drain();
  EXPECT_TRUE(openingDone);
  EXPECT_EQ(test.loads, 1);
  EXPECT_EQ(idsOf(test.shelf->choices), std::vector<std::string>{"new"});
  EXPECT_EQ(test.shelf->previews->size(), 1u);
}

}  // namespace
