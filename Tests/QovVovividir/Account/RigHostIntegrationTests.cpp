/*
 * Drives the studio holder through opening, closing, switching church, changing picture size and
 * forgetting the PIN, over the fixture's real parts and scripted inputs. Each opened studio adds
 * one entry to `makers`, so its size counts the studios built and its index picks the studio whose
 * inputs are checked. Work that finishes on another thread or a queue is waited for with
 * `eventually`, while `settle` is used before checking that nothing happened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "OutputKit/Stream/OutputSize.h"
#include "QovVovividir/Account/RigHost.h"
#include "QovVovividir/Account/RigHostFixture.h"
#include "SetupStore/MacSettings.h"
#include "SetupStore/UserDefaultsPreferences.h"
#include "Studio/Session/VolunteerLock.h"

namespace {

using OutputKit::OutputSize;
using QovVovividir::LiveModel;
using QovVovividir::RigHost;
using Screen = QovVovividir::LiveModel::Screen;

struct RigHostTest : ViewTests::RigHostFixture {
  // A PIN stored and the lock on, as a volunteer left them.
  void lockWithPIN() {
    // Built over the same PIN store and defaults the host is given, so a studio opened afterwards
    // finds the PIN and the lock. The lock object itself can go once both are written.
    Studio::VolunteerLock lock(pins, defaults);
    ASSERT_TRUE(lock.setPIN("2580"));
    lock.lock();
  }
  // Looks in the secret store itself, so it also answers while no studio is open.
  bool hasPIN() { return pins.read(std::string(Studio::VolunteerLock::pinAccount)).has_value(); }
  std::optional<SetupStore::Defaults::Value> forgetFor() {
    return defaults.value(RigHost::forgetForKey);
  }
};

// The fixture is a plain struct, so the gtest base is added here. It comes second, which means the
// fixture's parts are built before it and destroyed after it.
class RigHostIntegrationTest : public RigHostTest, public ::testing::Test {};

TEST_F(RigHostIntegrationTest, OpeningTwiceForTheSameChurchKeepsTheOneStudioAndItsScreens) {
  const auto started = std::chrono::steady_clock::now();
  host->open(identity("c1"));
  Studio::Rig* rig = host->rig();
  ASSERT_NE(rig, nullptr);
  ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  std::fprintf(stderr, "RigHost: open to a launched studio took %lld ms\n",
               static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - started)
                                          .count()));
  EXPECT_EQ(RigHost::current(), rig);
  ASSERT_NE(host->models(), nullptr);
  EXPECT_EQ(host->models()->sender, sender);
  EXPECT_TRUE(inputsRunning(0));

  // Kept by address to tell the same screen state from an equal new one. Prepare is set because a
  // newly opened studio starts on Live, so a replaced state would show.
  LiveModel* screens = &host->screens();
  screens->screen.set(Screen::prepare);
  int told = 0;
  const auto watch = host->observeStudio([&] { ++told; });
  host->open(identity("c1"));
  EXPECT_EQ(host->rig(), rig);
  EXPECT_EQ(&host->screens(), screens);
  EXPECT_EQ(host->screens().screen.get(), Screen::prepare);
  EXPECT_EQ(makers.size(), 1u);
  EXPECT_EQ(told, 0);
}

TEST_F(RigHostIntegrationTest, OnlyTheOpenChurchsCloseShutsTheStudioDown) {
  host->open(identity("c1"));
  Studio::Rig* rig = host->rig();
  LiveModel* screens = &host->screens();
  // Another church of the same user, and the same church of another user.
  for (const Identity& other : {identity("c2"), identity("c1", "u2")}) {
    // A close must match both the church and the user: "c2" of "u1" and "c1" of "u2" each differ
    // in one part, and both leave the studio running.
    host->close(other);
    EXPECT_EQ(host->rig(), rig) << other.scope();
    EXPECT_TRUE(host->isOpenFor(identity("c1")));
    EXPECT_TRUE(rig->engine().isRunning());
    EXPECT_TRUE(inputsRunning(0));
  }
  host->close(identity("c1"));
  EXPECT_EQ(host->rig(), nullptr);
  EXPECT_EQ(host->models(), nullptr);
  EXPECT_EQ(RigHost::current(), nullptr);
  EXPECT_TRUE(inputsStopped(0));
  // The screen state stays until the next open replaces it.
  EXPECT_EQ(&host->screens(), screens);
  host->open(identity("c1"));
  EXPECT_NE(host->rig(), nullptr);
  EXPECT_EQ(makers.size(), 2u);
}

TEST_F(RigHostIntegrationTest, OpeningAnotherChurchShutsTheOpenStudioDownFirst) {
  host->open(identity("c1"));
  // Moved off Live so that finding Live after the switch proves the screen state is new and not
  // carried over.
  host->screens().screen.set(Screen::after);
  host->open(identity("c2"));
  ASSERT_EQ(makers.size(), 2u);
  EXPECT_TRUE(inputsStopped(0));
  EXPECT_TRUE(inputsRunning(1));
  EXPECT_TRUE(host->isOpenFor(identity("c2")));
  EXPECT_EQ(RigHost::current(), host->rig());
  EXPECT_EQ(host->screens().screen.get(), Screen::live);
  EXPECT_EQ(host->screens().preparePage.get(), QovVovividir::PreparePage::thisSunday);
}

TEST_F(RigHostIntegrationTest, ANewPictureSizeReopensTheStudioAtItOnTheLiveScreen) {
  // 2K passed this computer's check on an earlier run, so choosing it needs no check now.
  SetupStore::UserDefaultsPreferences preferences(defaults);
  // Recorded before the host opens or chooses anything; the choice of 1440 below relies on this
  // entry to take effect at once.
  SetupStore::MacSettings(preferences).setHeadroom({{1440, true}});
  host->open(identity("c1"));
  EXPECT_EQ(host->rig()->canvas(), OutputSize::p1080.size());
  LiveModel* before = &host->screens();
  before->screen.set(Screen::prepare);

  // The size change happens inside this call: the second maker exists as soon as it returns, with
  // no queue run in between. The old screen state is replaced, so `before` is only compared by
  // address from here on.
  host->pictureSize().choose(1440);
  ASSERT_EQ(makers.size(), 2u);
  EXPECT_TRUE(inputsStopped(0));
  EXPECT_EQ(host->rig()->canvas(), OutputSize::p1440.size());
  EXPECT_EQ(RigHost::current(), host->rig());
  EXPECT_NE(&host->screens(), before);
  EXPECT_EQ(host->screens().screen.get(), Screen::live);
}

TEST_F(RigHostIntegrationTest, APictureSizeChosenWhileNoStudioIsOpenWaitsForTheNextOpen) {
  SetupStore::UserDefaultsPreferences preferences(defaults);
  SetupStore::MacSettings(preferences).setHeadroom({{1440, true}});
  host->open(identity("c1"));
  host->close(identity("c1"));

  // With no studio open the choice is only remembered. The maker count stays at 1, and the next
  // open builds its canvas at 1440.
  host->pictureSize().choose(1440);
  EXPECT_EQ(host->rig(), nullptr) << "no studio for a user who is not shown";
  EXPECT_EQ(RigHost::current(), nullptr);
  EXPECT_EQ(makers.size(), 1u);
  host->open(identity("c1"));
  EXPECT_EQ(host->rig()->canvas(), OutputSize::p1440.size());
}

TEST_F(RigHostIntegrationTest, AForgetRequestDeletesThePINOnlyAtItsOwnUsersOpen) {
  // A request counts only if it is a string, not empty and equal to the opening user. The empty
  // row matches its user exactly ("" and "") and still deletes nothing.
  const struct {
    const char* name;
    SetupStore::Defaults::Value requestedFor;
    std::string user;
    bool forgotten;
  } cases[] = {{"another user's request", std::string("u2"), "u1", false},
               {"the same user's request", std::string("u1"), "u1", true},
               {"an empty user's request", std::string(), "", false},
               {"a request of the wrong type", std::int64_t{1}, "u1", false}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    // Set again for each row, since the row that forgets deletes the PIN and releases the lock.
    lockWithPIN();
    ASSERT_TRUE(defaults.set(RigHost::forgetForKey, each.requestedFor));
    host->open(identity("c1", each.user));
    EXPECT_EQ(host->rig()->lock().hasPIN(), !each.forgotten);
    EXPECT_EQ(host->rig()->lock().isLocked(), !each.forgotten);
    EXPECT_EQ(hasPIN(), !each.forgotten);
    // A request that was carried out is removed, so it cannot delete a PIN set later. One that was
    // not stays stored as it was.
    EXPECT_EQ(forgetFor(), each.forgotten
                               ? std::nullopt
                               : std::optional<SetupStore::Defaults::Value>(each.requestedFor));
    // Needed between rows: the first two open the same church and user, and opening what is
    // already open keeps the studio, so the second row's request would not be acted on.
    host->close(identity("c1", each.user));
  }
}

TEST_F(RigHostIntegrationTest, ForgettingThePINSignsOutAndTheNextOpenDeletesIt) {
  lockWithPIN();
  host->open(identity("c1"));
  // Gives the sender a recording to hold, so that its being cleared below shows the sender was
  // stopped.
  sender->recording.set(folders.recordings / "Sunday.mkv");

  // `nullopt` means the request was accepted; a refusal returns the message to show. Accepting
  // stores the user's id for the next open and starts the sign-out, which completes through the
  // queues.
  EXPECT_EQ(host->forgetPIN(identity("c1")), std::nullopt);
  EXPECT_EQ(forgetFor(), std::optional<SetupStore::Defaults::Value>("u1"));
  EXPECT_EQ(sender->recording.get(), std::nullopt) << "the sender stopped";
  EXPECT_TRUE(hasPIN()) << "only the next open deletes it";
  ASSERT_TRUE(eventually([&] { return !session->identity().get(); }));

  // The signed-in content went with the sign-out; the user signs in again.
  host->close(identity("c1"));
  host->open(identity("c1"));
  EXPECT_FALSE(hasPIN());
  EXPECT_FALSE(host->rig()->lock().isLocked());
  EXPECT_EQ(forgetFor(), std::nullopt);
}

TEST_F(RigHostIntegrationTest, ForgettingThePINWhileLiveIsRefusedAndChangesNothing) {
  lockWithPIN();
  host->open(identity("c1"));
  Studio::Rig& rig = *host->rig();
  // Going live needs the runner ready as well as the studio launched, and both arrive through the
  // main queue.
  ASSERT_TRUE(eventually([&] { return rig.isLaunched() && rig.runner().isReady(); }));
  ASSERT_EQ(rig.session().goLive("Sunday", true, {}, false, false), std::nullopt);
  ASSERT_TRUE(rig.session().isLive());

  EXPECT_EQ(host->forgetPIN(identity("c1")),
            "End the service first, then sign in again to forget the PIN.");
  // Runs whatever the refused call might have queued, so a sign-out started by mistake would show
  // in the checks below.
  settle();
  EXPECT_EQ(forgetFor(), std::nullopt);
  EXPECT_TRUE(session->identity().get().has_value());
  EXPECT_TRUE(hasPIN());

  bool ended = false;
  // The service is ended and waited for, so the fixture does not take the studio down in the
  // middle of one.
  rig.session().end([&] { ended = true; });
  ASSERT_TRUE(eventually([&] { return ended; }));
}

TEST_F(RigHostIntegrationTest, AForgetRequestThatCannotBeKeptIsRefusedAndKeepsTheUserSignedIn) {
  // The settings file cannot be written: its folder is a plain file.
  std::ofstream(folder / "blocked") << "not a folder";
  SetupStore::Defaults unwritable(folder / "blocked/defaults.json");
  // Replaces the fixture's host with one over the unwritable settings. Those are local to this
  // test while the host is a fixture member, so it has to be reset before the test ends.
  host = std::make_unique<RigHost>(setting(unwritable));
  host->open(identity("c1"));
  sender->recording.set(folders.recordings / "Sunday.mkv");

  // The request has to be stored before anything else is done. When that fails, the user stays
  // signed in and the sender keeps its recording, as otherwise the person would be signed out with
  // the PIN still in place.
  const std::optional<std::string> refused = host->forgetPIN(identity("c1"));
  ASSERT_TRUE(refused.has_value());
  EXPECT_FALSE(refused->empty());
  settle();
  EXPECT_TRUE(session->identity().get().has_value());
  EXPECT_EQ(sender->recording.get(), folders.recordings / "Sunday.mkv");
  host.reset();  // before the settings it holds
}

}  // namespace
