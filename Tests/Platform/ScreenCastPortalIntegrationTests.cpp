// Screen casts asked of a scripted desktop portal on a private message bus: grants kept and
// given again without a dialogue, refusals, a dialogue nobody answers, and no portal at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "Platform/Capture/Screen/ScreenCastPortal.h"
#include "Support/DBus/FakeScreenCastPortal.h"
#include "Support/DBus/PrivateBusDaemon.h"
#include "Support/Eventually.h"

namespace {

using Platform::ScreenCastSession;
using TestSupport::FakeScreenCastPortal;

// What the scripted portal has seen once it has served the calls sent without an answer.
FakeScreenCastPortal::Seen seenOnceClosed(const FakeScreenCastPortal& fake, int sessions,
                                          int requests) {
  // Closing is sent without waiting for an answer, so the counts may lag behind the client. If
  // they never reach the numbers asked for, the wait ends and the caller's expectations show the
  // counts that were seen.
  TestSupport::eventually([&] {
    const FakeScreenCastPortal::Seen seen = fake.seen();
    return seen.sessionsClosed >= sessions && seen.requestsClosed >= requests;
  });
  return fake.seen();
}

// Starts a bus for each test and points the process's bus addresses at it. A test that wants a
// portal calls portal(); until then nothing on the bus offers one.
class ScreenCastPortalOnABus : public ::testing::Test {
 protected:
  void SetUp() override {
    // A machine that cannot start a bus skips these tests instead of failing them.
    if (!bus_.failure().empty()) GTEST_SKIP() << bus_.failure();
    addresses_.emplace(bus_.address(), bus_.address());
  }

  FakeScreenCastPortal& portal(FakeScreenCastPortal::Script script = {}) {
    portal_.emplace(bus_.address(), script);
    EXPECT_EQ(portal_->failure(), "");
    return *portal_;
  }

  // The order matters at the end: members are destroyed in reverse, so the portal leaves while its
  // bus still runs, and the addresses are given up before the bus stops.
  TestSupport::PrivateBusDaemon bus_;
  std::optional<TestSupport::BusAddresses> addresses_;
  std::optional<FakeScreenCastPortal> portal_;
};

TEST_F(ScreenCastPortalOnABus, AGrantKeptByItsTokenOpensAgainWithoutADialogue) {
  FakeScreenCastPortal& fake = portal();
  std::string token;
  {
    // The block ends the first session before the second one starts, so the second can rest on
    // nothing but the token.
    auto first = ScreenCastSession::start("");
    ASSERT_TRUE(first) << first.error().sentence;
    const ScreenCastSession::Stream& stream = (*first)->stream();
    EXPECT_EQ(stream.node, 42u);
    EXPECT_EQ(stream.width, 2560);
    EXPECT_EQ(stream.height, 1440);
    token = (*first)->restoreToken();
    EXPECT_FALSE(token.empty());
    // The descriptor now belongs to the test, which has to close it.
    const int pipeWire = (*first)->takePipeWire();
    ASSERT_GE(pipeWire, 0);
    struct stat status {};
    ASSERT_EQ(fstat(pipeWire, &status), 0);
    // A descriptor passed over the bus gets a new number, so the inode is what shows that it is
    // the same open file.
    EXPECT_EQ(status.st_ino, fake.pipeWireInode());
    close(pipeWire);
  }
  auto second = ScreenCastSession::start(token);
  ASSERT_TRUE(second) << second.error().sentence;
  // Each grant gives a new token; the used one is spent.
  EXPECT_FALSE((*second)->restoreToken().empty());
  EXPECT_NE((*second)->restoreToken(), token);
  second->reset();

  // Two sessions are closed, one by the end of the block and one by the reset, yet only the first
  // start showed a dialogue.
  const FakeScreenCastPortal::Seen seen = seenOnceClosed(fake, 2, 0);
  EXPECT_EQ(seen.dialogues, 1);
  EXPECT_EQ(seen.sessionsClosed, 2);
  ASSERT_EQ(seen.selections.size(), 2u);
  for (const auto& selection : seen.selections) {
    EXPECT_EQ(selection.types, 1u);  // monitors
    EXPECT_FALSE(selection.multiple);
    EXPECT_EQ(selection.cursorMode, 2u);   // drawn into the picture
    EXPECT_EQ(selection.persistMode, 2u);  // until revoked
  }
  // An empty token is not sent as an empty string: the option is left out altogether.
  EXPECT_EQ(seen.selections[0].restoreToken, std::nullopt);
  EXPECT_EQ(seen.selections[1].restoreToken, token);
}

TEST_F(ScreenCastPortalOnABus, APortalThatKeepsNoGrantsIsAskedForNone) {
  // Before version 4 there are no grants to keep, and the options for them are unknown; nor is
  // the pointer asked for where the portal cannot draw it.
  FakeScreenCastPortal& fake = portal({.version = 3, .cursorModes = 1});
  // A token is given here on purpose; with version 3 it must not reach the portal.
  auto session = ScreenCastSession::start("grant-7");
  ASSERT_TRUE(session) << session.error().sentence;
  EXPECT_EQ((*session)->restoreToken(), "");
  const auto seen = fake.seen();
  ASSERT_EQ(seen.selections.size(), 1u);
  EXPECT_EQ(seen.selections[0].persistMode, std::nullopt);
  EXPECT_EQ(seen.selections[0].restoreToken, std::nullopt);
  EXPECT_EQ(seen.selections[0].cursorMode, std::nullopt);
}

// Whoever ends the dialogue, a refusal is permission_denied. A grant that lists no stream is a
// protocol_error, since the portal agreed but its answer cannot be used.
TEST_F(ScreenCastPortalOnABus, RefusalsAndAnswersOutOfFormAreTold) {
  const struct {
    const char* what;
    FakeScreenCastPortal::Script script;
    std::errc code;
  } cases[] = {
      {"the person refused", {.choice = 1}, std::errc::permission_denied},
      {"the desktop ended it", {.choice = 2}, std::errc::permission_denied},
      {"granted without a stream", {.listsStreams = false}, std::errc::protocol_error},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    portal_.reset();
    portal(each.script);
    auto session = ScreenCastSession::start("");
    ASSERT_FALSE(session);
    EXPECT_EQ(session.error().code, each.code) << session.error().sentence;
  }
}

TEST_F(ScreenCastPortalOnABus, ADialogueNobodyAnswersEndsAtItsLimitAndIsClosed) {
  FakeScreenCastPortal& fake = portal({.answersStart = false});
  const auto began = std::chrono::steady_clock::now();
  // The limits are in microseconds: 5 s for an ordinary answer and 300 ms for the person's choice.
  // Waiting at least 300 ms but less than 5 s shows that the limit for the choice ended it.
  auto session = ScreenCastSession::start("", {.answer = 5'000'000, .choice = 300'000});
  const auto waited = std::chrono::steady_clock::now() - began;
  ASSERT_FALSE(session);
  EXPECT_EQ(session.error().code, std::errc::timed_out);
  EXPECT_EQ(session.error().sentence, "The screen-cast portal did not answer.");
  EXPECT_GE(waited, std::chrono::milliseconds(300));
  EXPECT_LT(waited, std::chrono::seconds(5));
  // No session is waited for, only the closing of the one request, which is what takes the
  // unanswered dialogue away.
  EXPECT_EQ(seenOnceClosed(fake, 0, 1).requestsClosed, 1);
}

// The bus runs but portal() is not called, so the failure comes from the absent service and not
// from an absent bus.
TEST_F(ScreenCastPortalOnABus, WithoutAPortalThereIsNoDevice) {
  auto session = ScreenCastSession::start("");
  ASSERT_FALSE(session);
  EXPECT_EQ(session.error().code, std::errc::no_such_device) << session.error().sentence;
}

}  // namespace
