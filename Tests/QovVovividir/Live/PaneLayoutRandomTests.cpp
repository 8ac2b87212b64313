// The fuzz target's reader of the saved pane sizes over random bytes and over mutations of its
// seeds, bounded and with a fixed seed, so that the normal suite runs it too; and a few of the
// same inputs as the value a window opens on, through a real settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "PaneLayoutInput.h"
#include "Platform/Files/ReadFile.h"
#include "SetupStore/Defaults.h"
#include "Support/TemporaryFolder.h"

namespace QovVovividir {
namespace {

// Inputs near the saved form: seeds with a few bytes changed, dropped or added, and every third
// one random bytes of any length up to 255.
class Inputs {
 public:
  Inputs() {
    for (const auto& entry : std::filesystem::directory_iterator(TESSARY_PANE_LAYOUT_SEEDS)) {
      if (auto bytes = Platform::readWholeFile(entry.path())) seeds_.push_back(std::move(*bytes));
    }
  }

  const std::vector<std::string>& seeds() const { return seeds_; }

  std::string next() {
    ++round_;
    std::string input = seeds_[round_ % seeds_.size()];
    if (round_ % 3 == 0) {
      input.assign(static_cast<std::size_t>(byte(random_)), '\0');
      for (char& each : input) each = static_cast<char>(byte(random_));
      return input;
    }
    const int changes = 1 + byte(random_) % 4;
    for (int change = 0; change < changes && !input.empty(); ++change) {
      const auto at = static_cast<std::size_t>(random_() % input.size());
      switch (byte(random_) % 3) {
        case 0:
          input[at] = static_cast<char>(byte(random_));
          break;
        case 1:
          input.erase(at, 1);
          break;
        default:
          input.insert(at, 1, "{}[]\",:0.5e-+n"[byte(random_) % 14]);
      }
    }
    return input;
  }

 private:
  std::vector<std::string> seeds_;
  std::mt19937 random_{20261229};
  std::uniform_int_distribution<int> byte{0, 255};
  std::size_t round_ = 0;
};

TEST(PaneLayoutRandom, NoInputCrashesTheReaderOrPutsAColumnOutOfBounds) {
  Inputs inputs;
  ASSERT_FALSE(inputs.seeds().empty());
  for (const std::string& seed : inputs.seeds()) readPaneLayout(seed);
  for (int round = 0; round < 4000; ++round) readPaneLayout(inputs.next());
}

TEST(PaneLayoutRandom, AWindowOpensOnAnySavedBytesWithWhatTheyRead) {
  Inputs inputs;
  ASSERT_FALSE(inputs.seeds().empty());
  TestSupport::TemporaryFolder folder;
  for (int round = 0; round < 60; ++round) {
    const std::string bytes = inputs.next();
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
