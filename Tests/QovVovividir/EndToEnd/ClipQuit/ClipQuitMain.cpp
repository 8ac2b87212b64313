#include <gtest/gtest.h>

#include <string_view>

#include "ClipQuitRoles.h"
#include "ClipQuitRuns.h"
#include "QovVovividir/EndToEnd/Runs/ScriptedApplication.h"

// The tests, or, when the test starts the program again with a run's argument, that run of the
// application.
int main(int argc, char** argv) {
  const std::string_view run = argc > 1 ? argv[1] : "";
  if (run == ClipQuit::quittingRun && argc > 2) {
    const std::filesystem::path word = argv[2];
    return EndToEnd::runApplication(argc, argv, [word](QovVovividir::Shell& shell) {
      return ClipQuit::quitWhileSending(shell, word);
    });
  }
  if (run == ClipQuit::carryingOnRun) {
    return EndToEnd::runApplication(argc, argv, ClipQuit::carryOn);
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
