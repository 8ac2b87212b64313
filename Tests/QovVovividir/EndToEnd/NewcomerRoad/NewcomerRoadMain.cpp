#include <gtest/gtest.h>

#include <string_view>

#include "NewcomerRoadFirstStart.h"
#include "NewcomerRoadRoles.h"
#include "NewcomerRoadStartAgain.h"
#include "Pellora/BrowserSignIn.h"
#include "QovVovividir/EndToEnd/Runs/ScriptedApplication.h"
#include "QovVovividir/TessaryApp/TessaryApp.h"

// The tests; or, started by the try-out with a run's argument, that run of the application;
// or, started by the try-out's browser with the sign-in's callback, the program itself, which
// hands the callback to the run.
int main(int argc, char** argv) {
  const std::string_view run = argc > 1 ? argv[1] : "";
  if (argc == 2 && run.starts_with(Pellora::BrowserSignIn::callbackScheme)) {
    return QovVovividir::TessaryApp::run(argc, argv);
  }
  if (run == NewcomerRoad::firstStartRun) {
    return EndToEnd::runApplication(argc, argv, NewcomerRoad::firstStart);
  }
  if (run == NewcomerRoad::startAgainRun) {
    return EndToEnd::runApplication(argc, argv, NewcomerRoad::startAgain);
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
