/*
 * Checks what the actions on a media source answer, from its saved settings as well as from a
 * running web page. A hook on the fixture's input maker supplies a scripted page for web page
 * configurations, and the tests read and change that page directly through a shared pointer. The
 * pointer is null until a test calls run(), so run() has to come before any use of it. Starting
 * and stopping take effect through the main loop, which is why both are waited for with
 * eventually.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Studio/Support/InputActionsFixture.h"
#include "Studio/Support/ScriptedPage.h"

namespace {

using namespace InputActionsFixtures;
using RunnerFixtures::eventually;

const SourceID page("page");

// The church's catalogue with its web page run by a scripted page while a test keeps it running.
class MediaActionsTest : public InputActionsTest {
 protected:
  void SetUp() override {
    InputActionsTest::SetUp();
    // The hook captures the fixture and stores the page it makes, so the test and the engine side
    // hold the same object. A page made later replaces the pointer to the earlier one.
    maker->real = [this](const StreamBase::InputKey& key,
                         const InputConfig& config) -> std::shared_ptr<InputKit::Input> {
      if (config.as<InputKit::WebPageConfig>() == nullptr) return nullptr;
      shown = std::make_shared<StudioFixtures::ScriptedPage>(key);
      return shown;
    };
  }
  void TearDown() override {
    // The page is released from running first, then the test's own pointer is dropped, and the
    // base fixture is taken down last.
    actions->keepRunning({});
    shown.reset();
    InputActionsTest::TearDown();
  }

  // A failing ASSERT_TRUE returns only from the function it stands in, which must return void.
  void run() {
    actions->keepRunning({page});
    ASSERT_TRUE(eventually(main, [&] { return actions->isRunning(page); }));
  }

  std::shared_ptr<StudioFixtures::ScriptedPage> shown;
};

TEST_F(MediaActionsTest, TheSavedFileOrAddressStandsInWhileTheInputCannotSay) {
  struct Case {
    std::string id;
    std::optional<std::string> file;
    std::optional<std::string> address;
  };
  const std::vector<Case> notRunning = {
      {"clip", "file:///videos/clip.mp4", "file:///videos/clip.mp4"},
      {"page", "https://notices.example.org/", "https://notices.example.org/"},
      {"camA", std::nullopt, std::nullopt},
      {"nowhere", std::nullopt, std::nullopt},
  };
  for (const Case& each : notRunning) {
    SCOPED_TRACE(each.id);
    const std::optional<Platform::Url> file = actions->file(SourceID(each.id));
    // The address is turned into optional text so that "no file" and a wrong file are both caught
    // by one comparison.
    EXPECT_EQ(file ? std::optional<std::string>(file->absoluteString) : std::nullopt, each.file);
    EXPECT_EQ(actions->address(SourceID(each.id)), each.address);
  }

  // From here the page's own address wins over the saved one. Once the page reports an empty
  // address, the answer falls back to the saved one.
  run();
  EXPECT_EQ(actions->address(page), "https://example.org/live") << "the page's own address";
  shown->shownAddress.clear();
  EXPECT_EQ(actions->address(page), "https://notices.example.org/") << "the page says none";
}

TEST_F(MediaActionsTest, GoReadsTheTypedTextAsAWebAddressAndSendsOnlyARunningPage) {
  const std::optional<std::string> badAddress(InputActions::badAddressSentence);
  struct Case {
    const char* what;
    std::string typed;
    std::optional<std::string> sentence;
    std::optional<std::string> sent;
  };
  // With ".org" the host has 10,004 characters, and it must reach the page whole.
  const std::string longHost = std::string(10'000, 'a') + ".org";
  const std::vector<Case> cases = {
      {"a host and path", "  www.example.org/hymns ", std::nullopt,
       "https://www.example.org/hymns"},
      {"an http address", "http://example.org/", std::nullopt, "http://example.org/"},
      {"a scheme in capitals", "HTTPS://Example.org", std::nullopt, "HTTPS://Example.org"},
      {"10,000 characters", longHost, std::nullopt, "https://" + longHost},
      {"empty", "", badAddress, std::nullopt},
      {"blanks", " \t ", badAddress, std::nullopt},
      {"a scheme alone", "http://", badAddress, std::nullopt},
      {"another scheme", "ftp://x.org", badAddress, std::nullopt},
      {"a host without a dot", "localhost", badAddress, std::nullopt},
      {"an address in brackets", "[::1]", badAddress, std::nullopt},
      {"a control character", "example\x01.org", badAddress, std::nullopt},
      {"a line break inside", "example.org/a\nb", badAddress, std::nullopt},
  };
  run();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // Cleared for each case, so that a refused text has to leave the list empty and an accepted
    // one leaves exactly one request.
    shown->asked.clear();
    EXPECT_EQ(actions->go(page, each.typed), each.sentence);
    EXPECT_EQ(shown->asked, each.sent ? std::vector<std::string>{"go " + *each.sent}
                                      : std::vector<std::string>{});
  }
  EXPECT_EQ(saved("page").url, Platform::Url("https://notices.example.org/"))
      << "the saved address stays";

  // A good address for anything but a running web page.
  shown->asked.clear();
  for (const char* id : {"camA", "clip", "nowhere"}) {
    EXPECT_EQ(actions->go(SourceID(id), "example.org"), std::string(InputActions::notRunningSentence))
        << id;
  }
  // The test still holds the page after it stops running, so its list can be read at the end to
  // show that nothing more was sent.
  actions->keepRunning({});
  ASSERT_TRUE(eventually(main, [&] { return !actions->isRunning(page); }));
  EXPECT_EQ(actions->go(page, "example.org"), std::string(InputActions::notRunningSentence));
  EXPECT_TRUE(shown->asked.empty());
}

TEST_F(MediaActionsTest, ThePageStateIsLoadingWhileItLoadsAndElseItsHealth) {
  EXPECT_EQ(actions->pageState(page), std::nullopt) << "not running";
  run();
  EXPECT_EQ(actions->pageState(page), "Ready");
  // The flag hides the health only while it is set, and the next call reads it without any wait.
  shown->loading = true;
  EXPECT_EQ(actions->pageState(page), "Loading\u2026");
  // "Loading" takes 7 bytes and the ellipsis 3 in UTF-8, which makes 10; three full stops would
  // give the same size, so the text itself is compared above.
  EXPECT_EQ(actions->pageState(page)->size(), 10u) << "one ellipsis character, three bytes";
}

}  // namespace
