#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Support/AfterCrashFixture.h"
#include "Support/Nginx/NginxRtmpServer.h"

namespace {

using namespace AfterCrashFixtures;

// A recorded service streamed to three remembered destinations: "a" at a real ingest, "b" at
// a port that never answers, and one no longer saved. After carrying on, the banner tells the
// part, the destination back on air, the one still reconnecting and the one not found.
TEST_F(AfterCrashTest, TheBannerTellsThePartAndWhichDestinationsAreBackOnAir) {
  const TestSupport::NginxRtmpServer ingest(folder / "nginx", "key-a");
  known = {RunnerFixtures::destination("a", ingest.rtmpPort()), unanswered("b")};
  Entry entry = entryOf(std::nullopt, {"a", "b", "c"});
  entry.scene = "worship";
  entry.held = true;
  entry.crashes = 1;
  reopen(entry);
  ASSERT_TRUE(afterCrash->isOffered());
  EXPECT_EQ(afterCrash->closings().value_or("").substr(0, 21), "Tessary has closed 2 ");

  const std::string notFound =
      "Stream c could not be found. Choose where to stream and press Stream: the service carries "
      "on meanwhile.";
  EXPECT_EQ(afterCrash->carryOn(), std::vector<std::string>{notFound});
  ASSERT_TRUE(runner->run().has_value());
  EXPECT_FALSE(afterCrash->isOffered());
  EXPECT_EQ(afterCrash->refused(), std::nullopt);
  EXPECT_EQ(afterCrash->carried(),
            (AfterCrash::Carried{2, {{"a", "Stream a"}, {"b", "Stream b"}}, {notFound}}));

  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] {
    return afterCrash->carriedLines().size() == 4;
  })) << ::testing::PrintToString(afterCrash->carriedLines());
  EXPECT_EQ(afterCrash->carriedLines(),
            (std::vector<std::string>{"Recording continues as part 2.", "Stream a reconnected.",
                                      "Stream b is reconnecting.", notFound}));
}

}  // namespace
