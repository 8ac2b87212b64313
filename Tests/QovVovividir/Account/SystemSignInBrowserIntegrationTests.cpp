#include "QovVovividir/Account/SignInBrowser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "Platform/Dispatch/LoopMainQueue.h"
#include "Support/TemporaryFolder.h"

namespace {

using QovVovividir::SystemSignInBrowser;

// A program in the browser opener's place, as xdg-open's generic road starts $BROWSER: it
// notes the address it was given and ends as told.
std::string opener(const TestSupport::TemporaryFolder& folder, int exitCode) {
  const std::string path = (folder / ("browser-" + std::to_string(exitCode))).string();
  std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (folder / "opened").string()
                      << "'\nexit " << exitCode << "\n";
  chmod(path.c_str(), 0755);
  return path;
}

std::string opened(const TestSupport::TemporaryFolder& folder) {
  std::ifstream in(folder / "opened");
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

TEST(SystemSignInBrowser, OpensThePageAndTellsOnlyOfAFailureToOpen) {
  TestSupport::TemporaryFolder folder;
  Platform::LoopMainQueue main;
  const std::string page = "http://127.0.0.1:9/connect/tessary?challenge=c&state=s";
  {
    SystemSignInBrowser browser(main, Platform::BrowserOpener(opener(folder, 1)));
    bool done = false;
    bool couldNotOpen = false;
    browser.open(
        Platform::Url(page), [&](std::optional<std::string>) { done = true; },
        [&] {
          couldNotOpen = true;
          main.quit();
        });
    main.runFor(20);
    EXPECT_TRUE(couldNotOpen);
    EXPECT_FALSE(done);
  }
  {
    SystemSignInBrowser browser(main, Platform::BrowserOpener(opener(folder, 0)));
    bool told = false;
    browser.open(
        Platform::Url(page), [&](std::optional<std::string>) { told = true; }, [&] { told = true; });
  }
  EXPECT_EQ(opened(folder), page + "\n" + page + "\n");
}

TEST(SystemSignInBrowser, ACancelledPageIsForgotten) {
  TestSupport::TemporaryFolder folder;
  Platform::LoopMainQueue main;
  bool told = false;
  {
    SystemSignInBrowser browser(main, Platform::BrowserOpener(opener(folder, 1)));
    browser.open(
        Platform::Url("https://example.org/a"), [&](std::optional<std::string>) { told = true; },
        [&] { told = true; });
    browser.cancel();
  }
  // The browser's queue ran the opener as it ended; whatever it handed to the main queue is
  // for a page that was cancelled.
  main.runFor(0);
  EXPECT_FALSE(told);
  EXPECT_EQ(opened(folder), "https://example.org/a\n");
}

}  // namespace
