// Keeping the computer awake, against fake login-manager and screen-saver services on a
// private message bus, and with no bus or a bus that never answers.
#include "OutputKit/Recorder/StayAwake.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>

#include "FakeInhibitServices.h"
#include "Support/DBus/PrivateBusDaemon.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

namespace {

using OutputKit::StayAwake;
using OutputKitTests::FakeInhibitServices;

class StayAwakeOnABus : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here also skips the test body, so no test runs with the addresses unset.
    if (!bus_.failure().empty()) GTEST_SKIP() << bus_.failure();
    addresses_.emplace(bus_.address(), bus_.address());
  }

  // Declared before the addresses, so it is destroyed after them and the daemon outlives the
  // settings that point at it.
  TestSupport::PrivateBusDaemon bus_;
  std::optional<TestSupport::BusAddresses> addresses_;
};

// Only notices of this one category count, so records from other parts of the program cannot upset
// the totals the tests expect.
std::size_t notices(const TestSupport::LogCapture& log) {
  std::size_t count = 0;
  for (const Platform::LogRecord& record : log.records()) {
    if (record.category == "OutputKit" && record.level == Platform::LogLevel::notice) ++count;
  }
  return count;
}

TEST_F(StayAwakeOnABus, HoldsASleepInhibitorAndAScreenSaverInhibitionWhileItLives) {
  const FakeInhibitServices services(bus_.address());
  ASSERT_EQ(services.failure(), "");
  const TestSupport::LogCapture log;
  {
    // The inner scope sets the object's lifetime: the checks inside it see both inhibitions held,
    // and those after it see what the destructor released.
    const StayAwake awake("Recording the service");
    EXPECT_EQ(awake.reason(), "Recording the service");
    const auto inhibitors = services.inhibitors();
    ASSERT_EQ(inhibitors.size(), 1u);
    EXPECT_EQ(inhibitors[0].what, "sleep:idle");
    EXPECT_EQ(inhibitors[0].who, "Tessary");
    EXPECT_EQ(inhibitors[0].why, "Recording the service");
    EXPECT_EQ(inhibitors[0].mode, "block");
    EXPECT_TRUE(services.held(0));
    const auto inhibitions = services.inhibitions();
    ASSERT_EQ(inhibitions.size(), 1u);
    EXPECT_EQ(inhibitions[0].application, "Tessary");
    EXPECT_EQ(inhibitions[0].reason, "Recording the service");
    EXPECT_FALSE(inhibitions[0].ended);
  }
  EXPECT_FALSE(services.held(0, true));
  EXPECT_TRUE(services.inhibitions()[0].ended);
  EXPECT_EQ(notices(log), 0u);
}

TEST_F(StayAwakeOnABus, EachObjectEndsOnlyItsOwnActivity) {
  const FakeInhibitServices services(bus_.address());
  ASSERT_EQ(services.failure(), "");
  // Held by pointer so that each can be ended on its own. The recorder is made first, so index 0
  // in the fake services' lists is its entry and index 1 is the engine's.
  auto recorder = std::make_unique<StayAwake>("Recording the service");
  auto engine = std::make_unique<StayAwake>("Tessary is on air: Morning worship");
  ASSERT_EQ(services.inhibitors().size(), 2u);
  EXPECT_EQ(services.inhibitors()[1].why, "Tessary is on air: Morning worship");
  // Distinct cookies are what let one screen-saver inhibition be ended without ending the other.
  EXPECT_NE(services.inhibitions()[0].cookie, services.inhibitions()[1].cookie);

  recorder.reset();
  EXPECT_FALSE(services.held(0, true));
  EXPECT_TRUE(services.held(1));
  EXPECT_TRUE(services.inhibitions()[0].ended);
  EXPECT_FALSE(services.inhibitions()[1].ended);

  engine.reset();
  EXPECT_FALSE(services.held(1, true));
  EXPECT_TRUE(services.inhibitions()[1].ended);
}

// The bus works but nobody offers the two services on it. Both are missing, yet the object logs a
// single notice, not one for each service.
TEST_F(StayAwakeOnABus, MissingServicesAreSkippedWithOneNotice) {
  const TestSupport::LogCapture log;
  { const StayAwake awake("Recording the service"); }
  EXPECT_EQ(notices(log), 1u);
}

TEST(StayAwake, WithoutAnyBusObjectsAreMadeAndReleased) {
  const TestSupport::TemporaryFolder folder;
  // No socket is ever made at this path in the fresh folder, so connecting fails.
  const std::string nowhere = "unix:path=" + (folder / "no-bus").string();
  const TestSupport::BusAddresses addresses(nowhere, nowhere);
  const TestSupport::LogCapture log;
  {
    const StayAwake first("Recording the service");
    const StayAwake second("Streaming the service");
    EXPECT_EQ(second.reason(), "Streaming the service");
  }
  // One notice for each object: the second is not silenced because the first has already logged
  // the same trouble.
  EXPECT_EQ(notices(log), 2u);
}

// A bus whose socket takes connections and never answers holds each call up for no more than
// its second.
TEST(StayAwake, ABusThatNeverAnswersHoldsTheCallerUpBriefly) {
  const TestSupport::TemporaryFolder folder;
  const std::filesystem::path socketPath = folder / "stuck";
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  // Zeroed first, because the copy below writes at most one byte less than the array holds; the
  // last byte stays zero and ends the path.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  // Nothing here calls accept. The kernel completes connections into the backlog by itself, so a
  // client connects and then waits for a reply that does not come.
  ASSERT_EQ(listen(listener, 8), 0);
  const TestSupport::BusAddresses addresses("unix:path=" + socketPath.string(),
                                            "unix:path=" + socketPath.string());
  const TestSupport::LogCapture log;

  const auto start = std::chrono::steady_clock::now();
  { const StayAwake awake("Recording the service"); }
  // Taken after the object's scope has closed, so the time covers its destructor as well as its
  // constructor.
  const auto took = std::chrono::steady_clock::now() - start;
  // Looser than the second allowed for each call, since more than one call may time out and a busy
  // machine adds its own delay.
  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_EQ(notices(log), 1u);
  close(listener);
}

}  // namespace
