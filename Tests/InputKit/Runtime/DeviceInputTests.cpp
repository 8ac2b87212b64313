/*
 * Runs a DeviceInput against a scripted driver, presence and permission check, and compares what
 * its sink is told with what its driver is asked. A typical test starts the input, then plays a
 * timeline in which each row alters the fakes and steps the input once on its own queue, at the
 * time the row gives. The helpers that read the sink and the driver consume what they return, so a
 * comparison covers only what is new since the one before. One test leaves the checks to the
 * input's own timer, and the last two need no input.
 */
#include "InputKit/Runtime/DeviceInput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InputKit/Runtime/Permissions.h"
#include "InputKit/Runtime/SinkLog.h"
#include "Platform/RealTime/AtomicCount.h"

namespace {

using InputKit::DeviceInput;
using InputKit::DeviceKind;
using StreamBase::InputKey;
using StreamBase::Permission;
using StreamBase::SourceID;
using Lines = std::vector<std::string>;

// A driver whose answers the test sets; what it was asked is kept in order. Touched on the
// input's queue, and by the test between steps (each step waits for the queue).
class ScriptedDriver final : public InputKit::DeviceDriver {
 public:
  // What open() answers: empty lets the driver open, a sentence refuses it and comes back as the
  // reason in the failed health.
  std::optional<std::string> refusal;
  std::optional<std::string> trouble;
  // Grows and is not reset when the driver is closed, so after a reopening the input has to look
  // for a change, not for a total above zero.
  Platform::AtomicCount count;
  Lines calls;

  std::optional<std::string> open(const InputKey&,
                                  std::shared_ptr<StreamBase::InputSink> sink) override {
    calls.push_back(refusal ? "open refused" : "open");
    // An extra line no test expects, so an open without a sink fails whichever comparison comes
    // next.
    if (!sink) calls.push_back("without a sink");
    return refusal;
  }
  void close() override { calls.push_back("close"); }
  const Platform::AtomicCount& deliveries() const override { return count; }
  std::optional<std::string> problem() const override { return trouble; }
};

struct ScriptedPresence final : InputKit::DevicePresence {
  std::atomic<bool> present{true};
  bool isPresent(const std::string& id, DeviceKind) const override {
    // The id must match exactly, so a camera that opens at all also shows that the input asked
    // about its own device.
    return present && id == "usb-Cam_Link-video-index0";
  }
};

struct ScriptedPermissions final : InputKit::PermissionCheck {
  std::atomic<bool> granted{true};
  // The answer is the same for whichever permission is asked; which one a kind needs is checked by
  // the traits test.
  bool isAllowed(Permission) const override { return granted; }
};

// One step of a timeline: at uptime `at`, after `change`, the input tells `told` and asks its
// driver `calls`.
struct Row {
  double at;
  // Runs on the input's queue just before the step, so the check at `at` already sees the change.
  std::function<void(ScriptedDriver&, ScriptedPresence&, ScriptedPermissions&)> change;
  Lines told;
  Lines calls;
};

const auto nothing = [](ScriptedDriver&, ScriptedPresence&, ScriptedPermissions&) {};
const auto deliver = [](ScriptedDriver& driver, ScriptedPresence&, ScriptedPermissions&) {
  driver.count.raise(1);
};

class DeviceInputTest : public testing::Test {
 protected:
  void make(DeviceKind kind, std::string name = "Cam Link") {
    // The id is the one ScriptedPresence knows. Unlike in ChecksFourTimesASecondOnItsOwn, the
    // clock is the test's own, and the checks come from play().
    input = DeviceInput::make(key, {"usb-Cam_Link-video-index0", kind, std::move(name)},
                              {driver, presence, permissions}, std::nullopt,
                              [this] { return uptime.load(); });
  }

  void start(double at) {
    // Set before the start, because the input reads its clock through `uptime` and the later rows
    // count from this moment.
    uptime = at;
    std::promise<void> started;
    input->start(log, [&started] { started.set_value(); });
    started.get_future().wait();
  }

  void stop() {
    std::promise<void> stopped;
    input->stop([&stopped] { stopped.set_value(); });
    stopped.get_future().wait();
  }

  // What was told and asked since the last look.
  Lines told() {
    const Lines all = log->lines();
    // The log is never cleared; `seenLines` marks how far it was read, so with 3 lines seen out of
    // 5 this gives the last 2.
    Lines fresh(all.begin() + static_cast<std::ptrdiff_t>(seenLines), all.end());
    seenLines = all.size();
    return fresh;
  }
  Lines calls() {
    // Taken on the input's queue, where the driver writes its calls, and left empty for the next
    // look.
    return input->queue().sync([this] { return std::exchange(driver->calls, {}); });
  }

  void play(const std::vector<Row>& timeline) {
    for (const Row& row : timeline) {
      // Change and step share one piece of queue work, so nothing else on that queue runs between
      // them. The time goes straight to step(); `uptime` stays as start() set it.
      input->queue().sync([&] {
        row.change(*driver, *presence, *permissions);
        input->step(row.at);
      });
      EXPECT_EQ(told(), row.told) << "at " << row.at;
      EXPECT_EQ(calls(), row.calls) << "at " << row.at;
    }
  }

  // Source and revision give the "cam.1" at the end of each health line.
  InputKey key{SourceID("cam"), 1};
  std::shared_ptr<ScriptedDriver> driver = std::make_shared<ScriptedDriver>();
  std::shared_ptr<ScriptedPresence> presence = std::make_shared<ScriptedPresence>();
  std::shared_ptr<ScriptedPermissions> permissions = std::make_shared<ScriptedPermissions>();
  std::shared_ptr<InputKitTests::SinkLog> log = std::make_shared<InputKitTests::SinkLog>();
  std::atomic<double> uptime{0};
  // Declared after the fakes, the log and `uptime`, so the fixture lets go of the input before the
  // clock value it reads is destroyed.
  std::shared_ptr<DeviceInput> input;
  std::size_t seenLines = 0;
};

TEST_F(DeviceInputTest, OpensARefusedCameraOnlyOnceItIsAllowed) {
  make(DeviceKind::camera);
  // Refused before the start, so the very first check meets it: "starting" is still told, but the
  // driver is not asked to open.
  permissions->granted = false;
  start(10);
  EXPECT_EQ(told(), (Lines{"health starting cam.1", "health needsPermission cam.1"}));
  EXPECT_EQ(calls(), Lines{});
  play({
      {10.25, nothing, {}, {}},
      {10.5,
       [](auto&, auto&, ScriptedPermissions& p) { p.granted = true; },
       {"health starting cam.1"},
       {"open"}},
      {10.75, deliver, {"health receiving cam.1"}, {}},
      {11.0,
       [](auto&, auto&, ScriptedPermissions& p) { p.granted = false; },
       {"health needsPermission cam.1"},
       {"close"}},
  });
}

TEST_F(DeviceInputTest, ClosesAnUnpluggedCameraAndOpensItWhenItIsBack) {
  make(DeviceKind::camera);
  start(0);
  EXPECT_EQ(told(), Lines{"health starting cam.1"});
  EXPECT_EQ(calls(), Lines{"open"});
  const std::string unplugged =
      "health noSignal Cam Link is unplugged. Plug it back in and it comes back by itself. cam.1";
  // Unplugging is told and closes the driver at the next check, with no wait for silence. At 1.25
  // the count is still 1 from the picture at 0.25, so the reopened camera is not yet receiving;
  // the delivery at 1.5 makes it 2.
  play({
      {0.25, deliver, {"health receiving cam.1"}, {}},
      {0.5, [](auto&, ScriptedPresence& p, auto&) { p.present = false; }, {unplugged}, {"close"}},
      {0.75, nothing, {}, {}},
      {1.0,
       [](auto&, ScriptedPresence& p, auto&) { p.present = true; },
       {"health starting cam.1"},
       {"open"}},
      {1.25, nothing, {}, {}},
      {1.5, deliver, {"health receiving cam.1"}, {}},
  });
}

TEST_F(DeviceInputTest, TriesADriverThatCannotOpenEveryTwoSecondsAndTellsItOnce) {
  make(DeviceKind::camera);
  driver->refusal = "Cam Link is used by another program.";
  start(0);
  EXPECT_EQ(told(), (Lines{"health starting cam.1",
                           "health failed Cam Link is used by another program. cam.1"}));
  EXPECT_EQ(calls(), Lines{"open refused"});
  // Attempts fall at 0, 2.0 and 4.0; at 1.75 and 3.75 only 1.75 s have passed since the last one.
  // The repeated refusal at 2.0 is asked but not told, as the health is unchanged, and "starting"
  // returns once an open succeeds.
  play({
      {0.25, nothing, {}, {}},
      {1.75, nothing, {}, {}},
      {2.0, nothing, {}, {"open refused"}},
      {3.75, nothing, {}, {}},
      {4.0,
       [](ScriptedDriver& d, auto&, auto&) { d.refusal.reset(); },
       {"health starting cam.1"},
       {"open"}},
  });
}

TEST_F(DeviceInputTest, ReopensACameraThatFellSilentAfterThreeSecondsThenEveryTwo) {
  make(DeviceKind::camera);
  start(0);
  told();
  calls();
  const std::string silent = "health noSignal Cam Link is not sending pictures. cam.1";
  // The last picture is seen at 0.25, so 1.5 is the first check with more than 1 s of quiet. The 3
  // s to the first reopening count from there: 4.25 is 2.75 s on, 4.5 is 3 s. Later ones follow 2
  // s apart, at 6.5 and 8.5, until a picture arrives.
  play({
      {0.25, deliver, {"health receiving cam.1"}, {}},
      {1.25, nothing, {}, {}},  // quiet for exactly 1 s: not yet
      {1.5, nothing, {silent}, {}},
      {4.25, nothing, {}, {}},
      {4.5, nothing, {}, {"close", "open"}},  // 3 s of silence; no "starting" while silent
      {6.25, nothing, {}, {}},
      {6.5, nothing, {}, {"close", "open"}},
      {8.5, nothing, {}, {"close", "open"}},
      {8.75, deliver, {"health receiving cam.1"}, {}},
      {9.5, nothing, {}, {}},
  });
}

TEST_F(DeviceInputTest, GivesASoundDeviceThatNeverDeliversFiveSeconds) {
  make(DeviceKind::sound, "USB Audio");
  start(0);
  told();
  calls();
  // Before any delivery the limit is 5 s instead of 1 s, and exactly 5 s is still within it. The
  // reopening again comes 3 s after the silence was told: 5.25 + 3 = 8.25.
  play({
      {5.0, nothing, {}, {}},
      {5.25, nothing, {"health noSignal USB Audio is not sending sound. cam.1"}, {}},
      {8.0, nothing, {}, {}},
      {8.25, nothing, {}, {"close", "open"}},
  });
}

TEST_F(DeviceInputTest, LetsAStillDisplayIdleButTellsItsProblemAtOnce) {
  make(DeviceKind::screen, "Display 1 (1920 \u00D7 1080)");
  start(0);
  told();
  calls();
  // Nearly 600 s without a new picture change nothing, because a screen may idle. A problem is
  // told at the next check, but the reopening waits 3 s, from 600.25 to 603.25. When the problem
  // clears at 603.5 no picture has come since the reopening, so the health is noSignal, not
  // receiving.
  play({
      {0.25, deliver, {"health receiving cam.1"}, {}},
      {60, nothing, {}, {}},
      {600, nothing, {}, {}},
      {600.25,
       [](ScriptedDriver& d, auto&, auto&) { d.trouble = "The screen capture stopped."; },
       {"health failed The screen capture stopped. cam.1"},
       {}},
      {603.0, nothing, {}, {}},
      {603.25, nothing, {}, {"close", "open"}},
      {603.5,
       [](ScriptedDriver& d, auto&, auto&) { d.trouble.reset(); },
       {"health noSignal Display 1 (1920 \u00D7 1080) is not sending pictures. cam.1"},
       {}},
      {603.75, deliver, {"health receiving cam.1"}, {}},
  });
}

TEST_F(DeviceInputTest, IgnoresASecondStartAndTellsStartingAgainAfterAStop) {
  make(DeviceKind::camera);
  start(0);
  // The helper waits for the callback, so a second start must still report that it is done, though
  // it tells and opens nothing.
  start(0.1);
  EXPECT_EQ(told(), Lines{"health starting cam.1"});
  EXPECT_EQ(calls(), Lines{"open"});
  stop();
  EXPECT_EQ(calls(), Lines{"close"});
  play({{0.5, deliver, {}, {}}});  // stopped: no checks
  start(1);
  // Also covers the stop: had it told the sink anything, that line would stand before this one.
  EXPECT_EQ(told(), Lines{"health starting cam.1"});
  EXPECT_EQ(calls(), Lines{"open"});
}

TEST_F(DeviceInputTest, ClosesTheDriverEvenWhenLetGoOfRightAfterTheStop) {
  make(DeviceKind::camera);
  start(0);
  EXPECT_EQ(calls(), Lines{"open"});
  std::promise<void> stopped;
  input->stop([&stopped] { stopped.set_value(); });
  // Let go of before the stop is known to be done, so the pending work itself must see the driver
  // closed.
  input.reset();
  stopped.get_future().wait();
  // Read directly, as there is no input queue left to ask; the wait above has already seen the
  // stop end.
  EXPECT_EQ(driver->calls, Lines{"close"});
}

TEST_F(DeviceInputTest, ChecksFourTimesASecondOnItsOwn) {
  input = DeviceInput::make(key, {"usb-Cam_Link-video-index0", DeviceKind::camera, "Cam Link"},
                            {driver, presence, permissions});
  EXPECT_EQ(input->queue().label(), "input.device.cam.1");
  std::promise<void> received;
  // Set before the start, since it runs on whichever thread tells the sink. `said` is needed
  // because a promise throws when its value is set twice.
  log->before = [&received, said = false](const std::string& line) mutable {
    if (!said && line.starts_with("health receiving")) {
      said = true;
      received.set_value();
    }
  };
  std::promise<void> started;
  input->start(log, [&] { started.set_value(); });
  started.get_future().wait();
  driver->count.raise(1);
  received.get_future().wait();  // told by a timer's check, within a quarter of a second
  // Stopped before the test returns, because `log->before` still refers to the local promise.
  stop();
  input.reset();
}

TEST(DeviceInputTraits, FollowTheKind) {
  const auto camera = DeviceInput::traitsOf(DeviceKind::camera);
  EXPECT_TRUE(camera.video && !camera.audio && !camera.alpha);
  EXPECT_EQ(camera.needsPermission, Permission::camera);
  EXPECT_DOUBLE_EQ(*camera.maxFrameInterval, 1.0 / 15);
  const auto sound = DeviceInput::traitsOf(DeviceKind::sound);
  EXPECT_TRUE(!sound.video && sound.audio);
  EXPECT_EQ(sound.needsPermission, Permission::microphone);
  EXPECT_EQ(sound.maxFrameInterval, std::nullopt);
  const auto screen = DeviceInput::traitsOf(DeviceKind::screen);
  EXPECT_TRUE(screen.video && !screen.audio);
  EXPECT_EQ(screen.needsPermission, Permission::screenRecording);
  for (const auto& traits : {camera, sound, screen}) {
    EXPECT_FALSE(traits.playable || traits.pageable || traits.browsable || traits.producesOnMain);
  }
  // This is what lets the still display above go without pictures while a quiet camera is
  // reported.
  EXPECT_TRUE(DeviceInput::idles(DeviceKind::screen));
  EXPECT_FALSE(DeviceInput::idles(DeviceKind::camera) || DeviceInput::idles(DeviceKind::sound));
}

TEST(Permissions, GrantsWhatLinuxDoesNotAsk) {
  const InputKit::Permissions permissions;
  for (const Permission permission :
       {Permission::microphone, Permission::screenRecording, Permission::localNetwork}) {
    EXPECT_TRUE(permissions.isAllowed(permission));
    // Starts false and is read right after the request, so the callback must have run, with true,
    // before request() returned.
    bool answer = false;
    InputKit::Permissions::request(permission, [&answer](bool granted) { answer = granted; });
    EXPECT_TRUE(answer);
  }
}

}  // namespace
