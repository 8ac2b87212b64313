// The runtime with the application's maker: a picture, a deck, a video file and a screen are made,
// started through the arrival watch and reach `receiving` with their pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "../MediaFixtures.h"
#include "InputKit/Contract/Pageable.h"
#include "InputKit/Contract/SourceRegistry.h"
#include "InputKit/Runtime/DeviceInputs.h"
#include "InputKit/Runtime/InputRuntime.h"
#include "Platform/Capture/Screen/Displays.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Draw/DrawContext.h"
#include "SoundKit/Engine/SoundEngine.h"
#include "Support/Documents/PdfDecks.h"
#include "Support/TemporaryFolder.h"
#include "Support/X11/XvfbServer.h"

namespace {

using StreamBase::InputHealth;
using StreamBase::InputKey;

// The engine's side: the last health of every key, and whether a picture came.
class EngineSink final : public StreamBase::InputSink {
 public:
  void video(const StreamBase::VideoFrame&, const InputKey& from) override { saw(from); }
  void still(const std::optional<StreamBase::VideoFrame>& frame, const InputKey& from) override {
    // An empty still carries no picture, so it must not count as one having come.
    if (frame) saw(from);
  }
  void health(const InputHealth& health, const InputKey& from) override {
    const std::lock_guard hold(mutex_);
    // Only the latest health is kept, so an input that falls back from receiving no longer
    // satisfies the wait.
    healths_.insert_or_assign(from, health);
    changed_.notify_all();
  }

  // Waits, 30 s at most, until every key is receiving and has shown a picture.
  bool waitForAll(const std::vector<InputKey>& keys) {
    std::unique_lock hold(mutex_);
    // The condition is checked under the lock on each wake-up and once more at the time limit. The
    // answer is thus whether all keys were ready together, not whether a notification came.
    return changed_.wait_for(hold, std::chrono::seconds(30), [&] {
      for (const InputKey& key : keys) {
        const auto health = healths_.find(key);
        if (health == healths_.end() || health->second != InputHealth::receiving() ||
            !pictures_.contains(key)) {
          return false;
        }
      }
      return true;
    });
  }
  std::unordered_map<InputKey, InputHealth> healths() const {
    const std::lock_guard hold(mutex_);
    return healths_;
  }

 private:
  void saw(const InputKey& from) {
    const std::lock_guard hold(mutex_);
    pictures_[from] = true;
    changed_.notify_all();
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::unordered_map<InputKey, InputHealth> healths_;
  std::unordered_map<InputKey, bool> pictures_;
};

// One object answers both questions with yes, so neither a missing device nor a missing permission
// keeps an input from starting.
struct Everywhere final : InputKit::DevicePresence, InputKit::PermissionCheck {
  bool isPresent(const std::string&, InputKit::DeviceKind) const override { return true; }
  bool isAllowed(StreamBase::Permission) const override { return true; }
};

// Adds the sources, has the runtime start them with the application's maker, expects every one
// to reach receiving with a picture, then stops them all; `check` sees the runtime meanwhile.
void expectAllReceiving(
    const std::vector<InputKit::InputConfig>& configs,
    const std::function<void(InputKit::InputRuntime&, const std::vector<InputKey>&)>& check = {}) {
  InputKit::SourceRegistry registry;
  std::vector<InputKey> keys;
  for (std::size_t index = 0; index < configs.size(); ++index) {
    const auto added = registry.add(configs[index], configs[index].name(),
                                    StreamBase::SourceID{"source-" + std::to_string(index)},
                                    InputKit::InputRole::camera, std::nullopt, std::nullopt, {});
    // This leaves only the helper, not the test that called it, but the failure is still recorded.
    ASSERT_TRUE(added.has_value());
    keys.push_back(added->key);
  }

  const auto everywhere = std::make_shared<Everywhere>();
  // Runs nothing until it is drained by hand. It is declared before the runtime that uses it, so
  // it is destroyed after it.
  Platform::ManualMainQueue main;
  // No sound engine is given, as the test waits only for health and pictures.
  const auto maker = std::make_shared<InputKit::DeviceInputs>(nullptr, StreamBase::CanvasSize::hd,
                                                              everywhere, everywhere, main);
  const auto sink = std::make_shared<EngineSink>();
  InputKit::InputRuntime runtime(sink, maker, main);
  runtime.need(InputKit::InputRuntime::Keys(keys.begin(), keys.end()), registry);
  // Carries out what need() left on the main queue before this thread blocks. During the wait
  // below nobody drains that queue, so the inputs have to reach receiving without it.
  main.runUntilIdle();
  // Only an expectation, so that a source that never arrives still lets the inputs be stopped
  // below.
  EXPECT_TRUE(sink->waitForAll(keys));
  for (const InputKey& key : keys) {
    // The runtime keeps its own record of health beside what the sink was told, and the two have
    // to agree.
    EXPECT_EQ(runtime.health(key), InputHealth::receiving()) << key.id.rawValue;
  }
  if (check) check(runtime, keys);

  // The stops end on the inputs' queues and come back to the main queue.
  bool stopped = false;
  runtime.stopAll([&] { stopped = true; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The completion arrives on the main queue, so this thread has to keep draining it; merely
  // waiting would never see the flag change. After 20 seconds the loop gives up and the
  // expectation below fails.
  while (!stopped && std::chrono::steady_clock::now() < deadline) {
    main.runUntilIdle();
    std::this_thread::yield();
  }
  EXPECT_TRUE(stopped);
}

// The session's X server, as the screen driver finds it, for the test's life.
class SessionDisplay {
 public:
  explicit SessionDisplay(const std::string& display) {
    // Copied into a string before the variable is changed, because the pointer getenv returns may
    // not survive setenv.
    if (const char* before = std::getenv("DISPLAY")) before_ = before;
    ::setenv("DISPLAY", display.c_str(), 1);
  }
  ~SessionDisplay() {
    // A variable that was not set is removed again, not left empty, since programs can tell the
    // two apart.
    if (before_) {
      ::setenv("DISPLAY", before_->c_str(), 1);
    } else {
      ::unsetenv("DISPLAY");
    }
  }
  // A copy would restore the variable a second time, and possibly while the first object still
  // needs its own value.
  SessionDisplay(const SessionDisplay&) = delete;
  SessionDisplay& operator=(const SessionDisplay&) = delete;

 private:
  std::optional<std::string> before_;
};

TEST(DeviceInputsWithTheRuntime, APictureADeckAndAVideoAreStartedAndReceiving) {
  const TestSupport::TemporaryFolder folder;
  TestSupport::writeNumberedDeck(folder / "deck.pdf", 3);
  auto context = Platform::DrawContext::make(64, 48);
  ASSERT_TRUE((*context->finishImage())->writePng(folder / "welcome.png").has_value());
  // The clip lasts 2 seconds but is set to loop below, so it cannot run out during a wait of up to
  // 30 seconds.
  InputKitTests::makeMedia(folder / "walk-in.mp4", "-f lavfi -i testsrc2=s=160x90:r=30:d=2",
                           "-c:v libx264 -pix_fmt yuv420p");

  expectAllReceiving(
      {InputKit::InputConfig::image(Platform::Url::fromFilePath(folder / "welcome.png")),
       InputKit::InputConfig(
           InputKit::PagesConfig::pdf(Platform::Url::fromFilePath(folder / "deck.pdf"))),
       InputKit::InputConfig(
           InputKit::FileConfig{Platform::Url::fromFilePath(folder / "walk-in.mp4"),
                                InputKit::FileConfig::AtEnd::loop})},
      [](InputKit::InputRuntime& runtime, const std::vector<InputKey>& keys) {
        // Keys follow the order of the configurations, so index 1 is the deck. Its 3 pages are
        // those written above, which shows that the control reaches the opened document.
        ASSERT_NE(runtime.control<InputKit::Pageable>(keys[1]), nullptr);
        EXPECT_EQ(runtime.control<InputKit::Pageable>(keys[1])->pageCount(), 3);
      });
}

TEST(DeviceInputsWithTheRuntime, AScreenOfTheSessionsXServerIsReceiving) {
  const TestSupport::XvfbServer server(1280, 720);
  ASSERT_EQ(server.failure(), "");
  // The screen's identifier is asked of the server just started, as the configuration must name a
  // display that is really online.
  const auto online = Platform::Displays(server.display()).online();
  ASSERT_FALSE(online.empty());
  // Declared after the server, so DISPLAY is put back before the server goes away.
  const SessionDisplay session(server.display());
  expectAllReceiving(
      {InputKit::InputConfig(InputKit::ScreenConfig{online[0].uuid, "Presentation screen"})});
}

}  // namespace
