#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "InputKit/Adapters/NDI/NDIRuntime.h"
#include "NDIBridge/FakeRuntime/FakeNdiRuntime.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Studio/Support/NDIInputsFixture.h"

namespace {

using namespace NDIInputsFixtures;
using RunnerFixtures::eventually;

// The watch over the NDI runtime the program loads, searching on a queue of its own; the
// network's sources are the stand-in runtime's. The bridge keeps the first library it loads,
// so the test without one comes first for a run of the whole program; ctest runs each alone.
class NDIWatchRuntimeTest : public NDIInputsTest {
 protected:
  void TearDown() override {
    actions.reset();
    NDIInputsTest::TearDown();
  }

  // Waits for the look that counts `looks` verdicts on the input, then lets the watch sleep.
  bool lookedAt(const std::string& id, int looks) {
    const bool seen = eventually(main, [&] {
      const auto found = actions->ndiSeen().find(SourceID(id));
      return found != actions->ndiSeen().end() && found->second.looks == looks;
    });
    main.advance(Studio::NDIWatch::pause);
    return seen;
  }

  Platform::SerialQueue searches{"Tessary NDI watch test"};
};

TEST_F(NDIWatchRuntimeTest, WithoutTheLibraryEveryInputThatDoesNotReceiveGoesMissing) {
  const std::filesystem::path empty = folder / "No NDI";
  std::filesystem::create_directories(empty);
  openWith({ndi("lyrics", "HALL-PC (Lyrics)"), ndi("notes", "HALL-PC (Notes)")}, searches);
  receiving({SourceID("notes")});
  actions->watchNDI(InputKit::NDIRuntime(empty.string()));
  EXPECT_TRUE(lookedAt("lyrics", 1));
  EXPECT_TRUE(lookedAt("lyrics", 2));
  EXPECT_TRUE(eventually(main, [&] { return !actions->ndiAway().empty(); }));
  EXPECT_EQ(actions->ndiAway(), away({{"lyrics", missing}}));
  actions->keepRunning({});
}

TEST_F(NDIWatchRuntimeTest, ASourceSentFromAnotherComputerIsFollowed) {
  const std::string runtime = NDIBridgeTesting::FakeNdiRuntime::folder("complete");
  const NDIBridgeTesting::FakeNdiRuntime fake(InputKit::NDIRuntime::load(runtime));
  fake.reset();
  fake.addNamed("PROJ-PC (Lyrics)");
  fake.addNamed("PROJ-PC (Notes)");
  openWith({ndi("lyrics", "HALL-PC (Lyrics)")}, searches);
  actions->watchNDI(InputKit::NDIRuntime(runtime));
  EXPECT_TRUE(lookedAt("lyrics", 1));
  EXPECT_TRUE(lookedAt("lyrics", 2));
  EXPECT_EQ(fake.lastWait(), 1000u) << "each search waits a second for the network";
  ASSERT_TRUE(eventually(main, [&] { return saved("lyrics").deviceName == "PROJ-PC (Lyrics)"; }));
  EXPECT_EQ(actions->ndiAway(), away({{"lyrics", back(0)}}));
  EXPECT_EQ(fake.waits(), 3);
}

}  // namespace
