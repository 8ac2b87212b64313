#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "SetupStore/Defaults.h"
#include "Studio/Session/PictureSizeSetting.h"
#include "Studio/Session/StandardHeadroomCheck.h"
#include "Support/ScopedVariables.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

bool holdsAnything(const fs::path& folder) {
  std::error_code error;
  return fs::directory_iterator(folder, error) != fs::directory_iterator();
}

// The setting of this computer records its check in the user's cache folder, and a setting let
// go while the check runs cuts it short, cleans up and tells no one.
TEST(StandardHeadroomCheck, RecordsInTheCacheFolderAndStopsWhenTheSettingGoes) {
  TestSupport::TemporaryFolder home;
  const TestSupport::ScopedVariables variables(
      {{"XDG_CACHE_HOME", (home / "cache").string()}, {"XDG_CONFIG_HOME", (home / "config").string()}});
  const fs::path folder = home / "cache" / "Tessary" / "Headroom";
  EXPECT_EQ(Studio::headroomCheckFolder(), folder);

  Platform::ManualMainQueue main;
  SetupStore::Defaults defaults(SetupStore::Defaults::standardFile());
  bool applied = false;
  bool over = false;
  auto setting = Studio::PictureSizeSetting::ofThisMac(
      main, defaults, [] { return std::nullopt; }, [] { return std::nullopt; },
      [&applied](const StreamBase::CanvasSize&) { applied = true; });
  setting->choose(1440, [&over] { over = true; });
  EXPECT_EQ(setting->checking(), OutputKit::OutputSize::p1440);

  // The check's own test folder appears once its pipeline is built.
  const auto begun = std::chrono::steady_clock::now();
  while (!holdsAnything(folder) && std::chrono::steady_clock::now() - begun < std::chrono::minutes(2)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(holdsAnything(folder));
  EXPECT_TRUE(fs::directory_iterator(folder)->path().filename().string().starts_with(
      "tessary-headroom-"));

  // Well before the 120 seconds the check would take.
  const auto letGo = std::chrono::steady_clock::now();
  setting.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - letGo, std::chrono::seconds(60));
  EXPECT_FALSE(holdsAnything(folder));
  main.runUntilIdle();
  EXPECT_FALSE(over);
  EXPECT_FALSE(applied);
  EXPECT_EQ(SetupStore::Defaults(SetupStore::Defaults::standardFile()).value("headroomChecks"),
            std::nullopt);
}

}  // namespace
