/*
 * Exercises finding and loading the NDI library, listing sources, and what an input tells its sink
 * while the library or a sender is absent. Paths, delays and lists are checked by direct calls on
 * NDIRuntime, while the input scenarios run an NDIInput against a fake library and follow the
 * healths its sink records. Such an input reads a clock the test sets, so a scenario first moves
 * the clock and then waits for the health or the clock reads that must follow.
 */
#include "InputKit/Adapters/NDI/NDIRuntime.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "NDIFixture.h"
#include "Support/LogCapture.h"
#include "Support/OwnProcess.h"
#include "Support/TemporaryFolder.h"

// The bridge loads its library once per process, and the runtime logs only changes of the
// outcome; scenarios about loading run in processes of their own.

namespace {

namespace fs = std::filesystem;
using InputKit::NDIRuntime;
using NDIBridgeTesting::FakeNdiRuntime;
using StreamBase::InputHealth;
using TestSupport::inProcessOfItsOwn;

// Gathers the messages of category "ndi" in the order they were logged and passes over other
// records. The checks inside do not stop the loop, so a record with a wrong level still appears in
// the list the caller compares.
std::vector<std::string> ndiLines(const TestSupport::LogCapture& capture) {
  std::vector<std::string> lines;
  for (const Platform::LogRecord& record : capture.records()) {
    if (record.category != "ndi") continue;
    EXPECT_EQ(record.subsystem, "com.brevane.vovividir");
    EXPECT_EQ(record.level, Platform::LogLevel::info);
    lines.push_back(record.message);
  }
  return lines;
}

TEST(NDIRuntime, TheLoadOutcomeIsLoggedWhenItChanges) {
  inProcessOfItsOwn([] {
    const TestSupport::LogCapture capture;
    const TestSupport::TemporaryFolder empty;
    EXPECT_EQ(NDIRuntime::load(empty.path().string()), std::nullopt);
    EXPECT_EQ(NDIRuntime::load(std::nullopt), std::nullopt);
    // A third lookup that finds nothing, this time through an instance. The single line expected
    // next shows that the static load and an instance share the remembered outcome.
    EXPECT_FALSE(NDIRuntime(empty.path().string()).available());
    EXPECT_EQ(ndiLines(capture), std::vector<std::string>{"NDI runtime: not found"});
    const std::string complete = FakeNdiRuntime::folder("complete");
    EXPECT_EQ(NDIRuntime::load(complete), complete + "/libndi.so.6");
    EXPECT_TRUE(NDIRuntime(complete).available());
    EXPECT_EQ(ndiLines(capture),
              (std::vector<std::string>{"NDI runtime: not found",
                                        "NDI runtime: " + complete + "/libndi.so.6"}));
  });
}

TEST(NDIRuntime, ThePrivateLibraryFolderLiesBesideTheProgramsFolder) {
  const fs::path program = fs::read_symlink("/proc/self/exe");
  // A program at /opt/x/bin/app, for instance, gives /opt/x/lib/tessary: the first parent_path
  // drops the program's name, the second its folder.
  EXPECT_EQ(NDIRuntime::privateLibraryFolder(),
            (program.parent_path().parent_path() / "lib" / "tessary").string());
  EXPECT_EQ(NDIRuntime().frameworks, NDIRuntime::privateLibraryFolder());
}

TEST(NDIRuntime, TheBlackDelayStartsAtItsStandardAndMayBeNone) {
  EXPECT_EQ(NDIRuntime::blackDelay(), NDIRuntime::standardBlackDelay);
  NDIRuntime::setBlackDelay(std::nullopt);
  EXPECT_EQ(NDIRuntime::blackDelay(), std::nullopt);
  NDIRuntime::setBlackDelay(1.5);
  EXPECT_EQ(NDIRuntime::blackDelay(), 1.5);
  // The delay is static and outlives this test, so it is put back for whatever runs later in the
  // same process.
  NDIRuntime::setBlackDelay(NDIRuntime::standardBlackDelay);
}

TEST(NDIRuntime, SourcesAreListedAsValidTextAndTheWaitIsClamped) {
  InputKitTesting::NDIInputFixture network("complete");
  const NDIRuntime runtime(network.folder);
  network.fake.addNamed("HALL-PC (Cam 1)");
  network.fake.addNamed("Caf\xC3\xA9 \xFF");
  // 254 letters and a two-byte é make 256 bytes. A cut after 255 leaves half of the é, which is
  // dropped, so 254 letters are expected back.
  std::string long_ = std::string(254, 'a') + "\xC3\xA9";
  network.fake.addSource(long_.data(), static_cast<std::int32_t>(long_.size()), 0);
  EXPECT_EQ(runtime.sources(1),
            (std::vector<std::string>{"HALL-PC (Cam 1)", "Caf\xC3\xA9 \xEF\xBF\xBD",
                                      std::string(254, 'a')}));
  EXPECT_EQ(network.fake.lastWait(), 1000u);
  struct Case {
    double seconds;
    std::int32_t waits;  // waits so far
    std::uint32_t lastWait;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // The rows build on each other and on the one wait made above, so their order matters. Zero,
  // negative and NaN seconds list without waiting: the count and the last wait stay as they were.
  // 0.0015 s is 1.5 ms and becomes 1, and waits too long for the range end at 2147483647 ms.
  const std::vector<Case> cases = {{0, 1, 1000},          {-3, 1, 1000},
                                   {nan, 1, 1000},        {0.0015, 2, 1},
                                   {1e12, 3, 2147483647}, {inf, 4, 2147483647},
                                   {-inf, 4, 2147483647}, {2147483.6475, 5, 2147483647}};
  for (const Case& c : cases) {
    (void)runtime.sources(c.seconds);
    EXPECT_EQ(network.fake.waits(), c.waits) << c.seconds;
    EXPECT_EQ(network.fake.lastWait(), c.lastWait) << c.seconds;
  }
  // With the three names above the network now has 73 sources, more than the list may hold.
  for (int i = 0; i < 70; ++i) network.fake.addNamed("Source " + std::to_string(i));
  EXPECT_EQ(runtime.sources(0).size(), static_cast<std::size_t>(NDIRuntime::mostSources));
}

TEST(NDIRuntime, WithoutTheLibraryAnInputSaysSoAndTriesAgainEveryTwoSeconds) {
  inProcessOfItsOwn([] {
    using Fixture = InputKitTesting::NDIInputFixture;
    const TestSupport::TemporaryFolder folder;
    const auto sink = std::make_shared<InputKitTesting::NDISink>();
    // Declared before the input, whose closure refers to it, so that the clock is destroyed after
    // the input.
    InputKitTesting::ScriptedSeconds uptime(100);
    auto input =
        InputKit::NDIInput::make(Fixture::key, Fixture::source, NDIRuntime(folder.path().string()),
                                 nullptr, false, {}, [&] { return uptime(); });
    input->start(sink, [] {});
    ASSERT_TRUE(sink->waitForHealth(InputHealth::failed(std::string(NDIRuntime::missing))));
    const std::string library = folder.path().string() + "/libndi.so.6";
    fs::copy_file(FakeNdiRuntime::folder("complete") + "/libndi.so.6", library);
    uptime.set(101.9);
    // Counting starts after the clock was set, so both reads return 101.9. Without this wait the
    // next check could pass merely because the input had not yet looked at the new time.
    ASSERT_TRUE(uptime.waitForReads(2));
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so the question
    // itself does not load it.
    EXPECT_EQ(dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "tried too soon";
    // Tried again 2 s after the last try: the receiver opens, and no sender is there.
    uptime.set(105);
    EXPECT_TRUE(sink->waitForHealth(InputHealth::noSignal(
        Fixture::source +
        " is not on the network. Check that it is sending and on the same network as this "
        "computer.")));
    Fixture::stop(*input);
  });
}

TEST(NDIRuntime, WithoutAConnectionCountSilenceTellsTheSenderIsGone) {
  inProcessOfItsOwn([] {
    InputKitTesting::NDIInputFixture network("withoutConnections");
    const auto input = network.make();
    network.start(*input);
    network.at(104.9);
    // Compares the whole list, so an early health that was later replaced would show as well.
    EXPECT_EQ(network.sink->healths(), std::vector{InputHealth::starting()});
    network.uptime.set(105);
    ASSERT_TRUE(network.sink->waitForHealth(
        InputHealth::noSignal(network.source + " is not on the network.")));
    // The clock moves before the picture is sent, so the silence counts from 120: at 124.9 the
    // input still receives, at 125 the sender has been silent for 5 s. The sentence then differs
    // from the one for a sender that never sent.
    network.uptime.set(120);
    network.send({90, 90, 90, 255});
    ASSERT_TRUE(network.sink->waitForHealth(InputHealth::receiving()));
    network.at(124.9);
    EXPECT_EQ(network.sink->healths().back(), InputHealth::receiving());
    network.uptime.set(125);
    EXPECT_TRUE(network.sink->waitForHealth(InputHealth::noSignal(
        network.source + " stopped sending. It comes back by itself when it starts again.")));
  });
}

}  // namespace
