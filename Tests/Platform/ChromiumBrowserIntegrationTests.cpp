#include "Platform/Web/ChromiumBrowser.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "Platform/Base/Base64.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Web/DevToolsClient.h"
#include "Platform/Web/JpegPictures.h"
#include "Platform/Web/ScreencastFrame.h"
#include "Support/TemporaryFolder.h"
#include "Support/Web/PageServer.h"

namespace {

using Platform::ChromiumBrowser;
using Platform::DevToolsClient;
using Platform::DevToolsMessage;

constexpr auto patience = std::chrono::seconds(20);

// What a browser said, kept for the test thread to wait on.
class Heard {
 public:
  void event(DevToolsMessage&& message) {
    std::lock_guard<std::mutex> hold(mutex_);
    events_.push_back(std::move(message));
    changed_.notify_all();
  }
  void closed(const std::string& reason) {
    std::lock_guard<std::mutex> hold(mutex_);
    closed_ = reason;
    changed_.notify_all();
  }
  // The first event of that method not yet taken; none after the patience ran out.
  std::optional<DevToolsMessage> take(const std::string& method) {
    std::unique_lock<std::mutex> hold(mutex_);
    std::optional<DevToolsMessage> found;
    changed_.wait_for(hold, patience, [&] {
      for (auto at = events_.begin(); at != events_.end(); ++at) {
        if (at->method != method) continue;
        found = std::move(*at);
        events_.erase(at);
        return true;
      }
      return false;
    });
    return found;
  }
  std::optional<std::string> waitClosed() {
    std::unique_lock<std::mutex> hold(mutex_);
    changed_.wait_for(hold, patience, [&] { return closed_.has_value(); });
    return closed_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<DevToolsMessage> events_;
  std::optional<std::string> closed_;
};

// Sends a command and waits for its answer.
std::optional<DevToolsMessage> ask(DevToolsClient& client, const std::string& method,
                                   nlohmann::json params, const std::string& session = {}) {
  std::mutex mutex;
  std::condition_variable answered;
  std::optional<DevToolsMessage> answer;
  const bool sent =
      client.command(method, std::move(params), session, [&](const DevToolsMessage& message) {
        std::lock_guard<std::mutex> hold(mutex);
        answer = message;
        answered.notify_all();
      });
  if (!sent) return std::nullopt;
  std::unique_lock<std::mutex> hold(mutex);
  answered.wait_for(hold, patience, [&] { return answer.has_value(); });
  return answer;
}

struct Browser {
  Heard heard;
  DevToolsClient client{[this](DevToolsMessage&& message) { heard.event(std::move(message)); }};
  std::shared_ptr<ChromiumBrowser> browser;
  std::string session;

  explicit Browser(const std::filesystem::path& profiles) {
    ChromiumBrowser::Options options;
    options.profiles = profiles;
    options.width = 320;
    options.height = 240;
    auto launched = ChromiumBrowser::launch(
        options, {[this](DevToolsMessage&& message) { client.receive(std::move(message)); },
                  [this](const std::string& reason) { heard.closed(reason); }});
    EXPECT_TRUE(launched) << (launched ? "" : launched.error().sentence);
    if (!launched) return;
    browser = std::move(*launched);
    client.connect(browser);
  }

  // A new page, attached, its events enabled.
  bool open() {
    const auto target = ask(client, "Target.createTarget", {{"url", "about:blank"}});
    if (!target || target->error) return false;
    const auto attached =
        ask(client, "Target.attachToTarget",
            {{"targetId", target->body.value("targetId", "")}, {"flatten", true}});
    if (!attached || attached->error) return false;
    session = attached->body.value("sessionId", "");
    const auto enabled = ask(client, "Page.enable", nlohmann::json::object(), session);
    return enabled && !enabled->error;
  }
};

TEST(ChromiumBrowser, ShowsAPageOfTheLocalServerAndSendsItsPicturesAsJpegs) {
  TestSupport::TemporaryFolder folder;
  TestSupport::PageServer server;
  server.add("/red", {"<html><body style='margin:0;background:#ff0000'></body></html>"});
  Browser browser(folder.path());
  ASSERT_TRUE(browser.browser);
  ASSERT_TRUE(browser.open());

  struct stat profile {};
  ASSERT_EQ(stat(browser.browser->profile().c_str(), &profile), 0);
  EXPECT_EQ(profile.st_mode & 0777, 0700u);

  ASSERT_TRUE(ask(browser.client, "Emulation.setDeviceMetricsOverride",
                  {{"width", 160}, {"height", 90}, {"deviceScaleFactor", 1}, {"mobile", false}},
                  browser.session));
  const auto navigated =
      ask(browser.client, "Page.navigate", {{"url", server.url("/red")}}, browser.session);
  ASSERT_TRUE(navigated);
  EXPECT_FALSE(navigated->body.contains("errorText"));
  ASSERT_TRUE(browser.heard.take("Page.loadEventFired"));
  ASSERT_TRUE(ask(browser.client, "Page.startScreencast",
                  {{"format", "jpeg"}, {"quality", 80}, {"everyNthFrame", 1}}, browser.session));
  auto event = browser.heard.take("Page.screencastFrame");
  ASSERT_TRUE(event);
  EXPECT_EQ(event->sessionId, browser.session);
  const auto frame = Platform::ScreencastFrame::of(*event);
  ASSERT_TRUE(frame);
  const auto jpeg = Platform::base64Bytes(frame->data);
  ASSERT_TRUE(jpeg);
  Platform::JpegPictures pictures;
  const auto size = pictures.size(*jpeg);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 160);
  EXPECT_EQ(size->height, 90);
  const auto buffer =
      Platform::PixelBuffer::make(size->width, size->height, Platform::PixelFormat::bgra);
  ASSERT_TRUE(pictures.decode(*jpeg, *buffer));
  const std::uint8_t* middle = buffer->plane(0).data + 45 * buffer->plane(0).bytesPerRow + 80 * 4;
  EXPECT_LT(middle[0], 20);   // blue
  EXPECT_LT(middle[1], 20);   // green
  EXPECT_GT(middle[2], 235);  // red
  EXPECT_EQ(middle[3], 255);
}

TEST(ChromiumBrowser, ABrowserThatEndsIsToldOnceAndItsProfileGoesWithIt) {
  TestSupport::TemporaryFolder folder;
  std::filesystem::path profile;
  {
    Browser browser(folder.path());
    ASSERT_TRUE(browser.browser);
    profile = browser.browser->profile();
    ASSERT_TRUE(browser.open());
    ASSERT_EQ(kill(browser.browser->process(), SIGKILL), 0);
    EXPECT_TRUE(browser.heard.waitClosed());
    EXPECT_FALSE(browser.client.command("Page.reload"));
  }
  EXPECT_FALSE(std::filesystem::exists(profile));
}

TEST(ChromiumBrowser, ABrowserThatStopsReadingHoldsNoCommandAndEndsAfterTheLimit) {
  TestSupport::TemporaryFolder folder;
  Browser browser(folder.path());
  ASSERT_TRUE(browser.browser);
  ASSERT_TRUE(browser.open());
  // Stopped, it reads nothing: a command larger than the pipe can never be written whole.
  ASSERT_EQ(kill(browser.browser->process(), SIGSTOP), 0);
  const std::string words(1 << 20, 'a');
  const auto began = std::chrono::steady_clock::now();
  EXPECT_TRUE(browser.client.command("Runtime.evaluate", {{"expression", "'" + words + "'"}},
                                     browser.session));
  // Nor do the commands after it wait for room.
  for (int n = 0; n < 10; ++n) {
    EXPECT_TRUE(browser.client.command("Page.reload", nlohmann::json::object(), browser.session));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - began,
            std::chrono::duration<double>(ChromiumBrowser::Options().commandLimit));
  EXPECT_EQ(browser.heard.waitClosed(), "The browser stopped taking commands.");
  EXPECT_GE(std::chrono::steady_clock::now() - began,
            std::chrono::duration<double>(ChromiumBrowser::Options().commandLimit));
  EXPECT_FALSE(browser.client.command("Page.reload", nlohmann::json::object(), browser.session));
  kill(browser.browser->process(), SIGCONT);
}

TEST(ChromiumBrowser, RunsSandboxedUnlessThisProgramIsRoot) {
  const ChromiumBrowser::Options options;
  for (const bool root : {false, true}) {
    const auto arguments = ChromiumBrowser::arguments(options, "/tmp/p", root);
    EXPECT_EQ(std::count(arguments.begin(), arguments.end(), "--no-sandbox"), root ? 1 : 0);
    EXPECT_EQ(std::count(arguments.begin(), arguments.end(), "--remote-debugging-pipe"), 1);
    EXPECT_EQ(std::count(arguments.begin(), arguments.end(), "--user-data-dir=/tmp/p/data"), 1);
  }
}

}  // namespace
