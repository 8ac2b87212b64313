#include <gtest/gtest.h>

#include <memory>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/TessaryApp/AppUpdater.h"

namespace {

using QovVovividir::AppUpdater;

// Counts what the gate and the menu ask of the update controller.
struct CountingUpdater final : Studio::Updater {
  int background = 0;
  int offers = 0;
  void checkInBackground() override { ++background; }
  void offer() override { ++offers; }
};

TEST(AppUpdater, WithoutAControllerNothingIsOfferedEvenWhenTheStudioIsFree) {
  Platform::ManualMainQueue main;
  AppUpdater updater(main, [] { return false; });
  EXPECT_FALSE(updater.hasController());
  EXPECT_FALSE(updater.canCheck());
  updater.checkForUpdates();  // does nothing, and does not crash
  EXPECT_FALSE(updater.gate().isBusy());
}

TEST(AppUpdater, ACheckAsksTheControllerOnlyWhileTheStudioIsFreeAtTheMomentItIsChosen) {
  Platform::ManualMainQueue main;
  Platform::Observable<bool> busy{false};
  auto controller = std::make_shared<CountingUpdater>();
  AppUpdater updater(
      main, [&] { return busy.get(); }, controller);
  ASSERT_TRUE(updater.canCheck());
  // The menu was built while the studio was free; it turned busy before the item was chosen.
  busy.set(true);
  updater.checkForUpdates();
  EXPECT_EQ(controller->offers, 0);
  EXPECT_FALSE(updater.canCheck());
  busy.set(false);
  updater.checkForUpdates();
  EXPECT_EQ(controller->offers, 1);
}

TEST(AppUpdater, TheGateDrivesTheControllerItWasGiven) {
  Platform::ManualMainQueue main;
  Platform::Observable<bool> busy{true};
  auto controller = std::make_shared<CountingUpdater>();
  AppUpdater updater(
      main, [&] { return busy.get(); }, controller);
  // A background check held back while busy runs once the studio is free.
  EXPECT_FALSE(updater.gate().mayCheckInBackground());
  busy.set(false);
  main.runUntilIdle();
  EXPECT_EQ(controller->background, 1);
}

}  // namespace
