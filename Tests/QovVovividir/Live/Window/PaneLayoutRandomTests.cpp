// The fuzz target's reader of the saved pane sizes over random bytes and over its seeds with
// bytes changed, bounded and with a fixed seed, so that the normal suite runs it too; and some of
// the same inputs as the value a window opens on, through a real settings file.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "PaneLayoutInput.h"
#include "SetupStore/Defaults.h"
#include "Support/MutatedBytes.h"
#include "Support/TemporaryFolder.h"

namespace QovVovividir {
namespace {

TEST(PaneLayoutRandom, NoInputCrashesTheReaderOrPutsAColumnOutOfBounds) {
  const std::vector<std::string> seeds = TestSupport::seedsIn(TESSARY_PANE_LAYOUT_SEEDS);
  ASSERT_GE(seeds.size(), 5u);
  std::mt19937 random(20261229);
  int read = 0;
  for (int round = 0; round < 10'000; ++round) {
    if (readPaneLayout(TestSupport::mutatedBytes(random, round, seeds))) ++read;
  }
  EXPECT_GT(read, 1000) << "the inputs reach the columns, not only the parser";
}

TEST(PaneLayoutRandom, AWindowOpensOnAnySavedBytesWithWhatTheyRead) {
  const std::vector<std::string> seeds = TestSupport::seedsIn(TESSARY_PANE_LAYOUT_SEEDS);
  std::mt19937 random(20261230);
  TestSupport::TemporaryFolder folder;
  for (int round = 0; round < 60; ++round) {
    const std::string bytes = TestSupport::mutatedBytes(random, round, seeds);
    SCOPED_TRACE(bytes);
    {
      SetupStore::Defaults writing(folder / "defaults.json");
      ASSERT_TRUE(writing.set(PaneLayout::key, SetupStore::Defaults::Data{bytes}));
    }
    SetupStore::Defaults defaults(folder / "defaults.json");
    const PaneLayout layout(defaults);
    const PaneLayout::Saved read = PaneLayout::Saved::read(bytes).value_or(PaneLayout::Saved{});
    EXPECT_EQ(layout.order.get(), read.order);
    EXPECT_EQ(layout.right.get(), read.right);
    EXPECT_EQ(layout.monitors.get(), read.monitors);
  }
}

}  // namespace
}  // namespace QovVovividir
