// Quitting while the sermon is on its way, end to end: two runs of the application as the
// program makes it, one after the other, each this program started again under Qt's offscreen
// platform and driven through QtTest, over one home, the test's keyring (keyring-session.sh
// runs the test in a D-Bus session of its own with gnome-keyring) and the local clip service.
// The first run sends the Sunday sermon from After's clip pages and, with the third part held
// at the storage, quits through Ctrl+Q and its question; the second finds the upload unfinished
// and carries it on. The test follows what the runs say, the saved upload and what reached the
// clip service, and ends the second run by its id.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "ClipQuitRoles.h"
#include "ClipQuitWorld.h"
#include "Platform/Files/ReadFile.h"
#include "QovVovividir/EndToEnd/Runs/AppRun.h"
#include "Support/Eventually.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using ClipQuit::World;
using EndToEnd::AppRun;

bool exitedCleanly(const std::optional<int>& status) {
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(ClipPagesEndToEnd, QuittingWhileSendingKeepsTheUploadAndTheNextStartCarriesItOn) {
  World world;
  ASSERT_EQ(world.signIn(), "");
  ASSERT_EQ(world.record(), "");
  world.hold(3);
  const fs::path word = world.folder() / "quit now";
  const Clock::time_point started = Clock::now();

  AppRun quitting({AppRun::thisProgram(), std::string(ClipQuit::quittingRun), word.string()},
                  world.environment(), world.folder() / "quitting.log");
  ASSERT_TRUE(quitting.waitFor("sending")) << quitting.output();
  // The storage holds the third part: the first two are confirmed, and saved so.
  ASSERT_TRUE(TestSupport::eventually([&] { return world.holding(); }, std::chrono::seconds(90)))
      << quitting.output();
  const auto sending = world.uploads().read();
  ASSERT_TRUE(sending && sending->reservation);
  EXPECT_EQ(sending->completedParts, (std::set<std::int64_t>{1, 2}));
  const std::int64_t parts = sending->reservation->totalParts;
  EXPECT_GE(parts, 4) << sending->byteSize << " bytes";
  // The sermon the service's log found, as suggested.
  ASSERT_TRUE(sending->source);
  EXPECT_EQ(sending->source->start, World::sermonStart);
  EXPECT_EQ(sending->source->end, World::sermonEnd);

  std::ofstream(word) << "quit\n";
  ASSERT_TRUE(quitting.waitFor("asked: Your sermon is still being sent. Quit anyway?"))
      << quitting.output();
  EXPECT_TRUE(exitedCleanly(quitting.ending())) << quitting.output();
  const double quitAfter = secondsSince(started);
  // Kept as it was, and nothing given up at the clip service.
  const auto kept = world.uploads().read();
  EXPECT_EQ(kept, sending);
  EXPECT_EQ(world.server().requestCount(Pellora::ClipService::path("abort")), 0);
  ASSERT_TRUE(kept && kept->file.filePath());
  const auto cut = Platform::readWholeFile(*kept->file.filePath());
  ASSERT_TRUE(cut);
  world.release();

  AppRun carrying({AppRun::thisProgram(), std::string(ClipQuit::carryingOnRun)},
                  world.environment(), world.folder() / "carrying-on.log");
  ASSERT_TRUE(carrying.waitFor("interrupted")) << carrying.output();
  // The share the clip service confirmed, truncated; the sermon named after its service.
  const std::string percent = std::to_string(static_cast<int>(kept->fraction() * 100));
  EXPECT_TRUE(carrying.waitFor("chip: " + percent + "% sent")) << carrying.output();
  EXPECT_NE(
      carrying.output().find("story: The sermon from Sunday, March 1 (3 minutes 20 seconds) is " +
                             percent + "% sent."),
      std::string::npos)
      << carrying.output();
  ASSERT_TRUE(carrying.waitFor("done")) << carrying.output();
  EXPECT_TRUE(exitedCleanly(carrying.end())) << carrying.output();

  // Carried on under its one reservation from the third part: the first two went once.
  EXPECT_EQ(world.service().reservations(), 1);
  std::vector<std::int64_t> puts;
  for (const auto& step : world.service().steps()) {
    if (step.rfind("put ", 0) == 0) puts.push_back(std::stoll(step.substr(4)));
  }
  std::vector<std::int64_t> eachOnce(static_cast<std::size_t>(parts));
  std::iota(eachOnce.begin(), eachOnce.end(), 1);
  EXPECT_EQ(puts, eachOnce);
  const auto session = world.service().session(kept->idempotencyKey);
  ASSERT_TRUE(session && session->joined);
  EXPECT_TRUE(*session->joined == *cut) << "the joined upload is not the cut";
  EXPECT_EQ(world.server().requestCount(Pellora::ClipService::path("abort")), 0);
  EXPECT_FALSE(world.uploads().read());
  std::fprintf(stderr,
               "The sermon, %lld bytes in %lld parts, was %s%% sent when the first run quit, "
               "%.1f s in; the second run finished it %.1f s after the start\n",
               static_cast<long long>(kept->byteSize), static_cast<long long>(parts),
               percent.c_str(), quitAfter, secondsSince(started));
}

}  // namespace
