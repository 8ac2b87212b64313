/*
 * Drives the update controller from the check to the relaunch, against a local HTTPS server, real
 * files and a real signature. UpdateRig ties the parts together: a scripted delegate gives the
 * program's answers, a recording interface keeps what the user would see, and a manual main queue
 * makes callbacks run when a test lets them. A test usually sets the delegate or the server first,
 * starts a check, waits with settle or runUntil, and answers through the stored choose callback.
 * Expectations then read the request counts, the recorded calls and the folders on disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/ArgumentsMarker/StartMarker.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Files/ReadFile.h"
#include "Platform/Http/CurlHttpSession.h"
#include "Platform/Update/UpdateController.h"
#include "Support/Documents/ZipArchives.h"
#include "Support/Eventually.h"
#include "Support/Nginx/TestCertificates.h"
#include "Support/TemporaryFolder.h"
#include "Support/Update/SigningKey.h"
#include "Support/Web/LocalWebServer.h"

namespace {

namespace fs = std::filesystem;
using Platform::AppcastItem;
using Platform::UpdateCheck;
using Platform::UpdateRefusal;
using TestSupport::ZipEntry;

// Shared by the cases in which the feed is read but holds nothing newer than the running version.
const std::string newestRuns = "You have the newest version of Tessary.";

// The program's answers, as a test sets them, and what it was asked.
struct ScriptedDelegate final : Platform::UpdateDelegate {
  std::optional<UpdateRefusal> refusal;
  bool postpone = false;
  bool gentle = false;
  bool showFound = true;
  std::vector<UpdateCheck> checks;
  std::vector<std::pair<std::string, bool>> showAsked;
  std::function<void()> postponed;

  std::optional<UpdateRefusal> mayCheck(UpdateCheck kind) override {
    // Recorded before the answer is given, so a refused check is counted too.
    checks.push_back(kind);
    return refusal;
  }
  bool shouldPostponeRelaunch(const AppcastItem&, std::function<void()> install) override {
    // The action is kept only when the relaunch is postponed; otherwise `postponed` stays empty,
    // and a test can wait for it to become callable.
    if (postpone) postponed = std::move(install);
    return postpone;
  }
  bool supportsGentleReminders() override { return gentle; }
  bool shouldShowFound(const AppcastItem& item, bool immediateFocus) override {
    // Keeps the version and the focus flag, so a test can tell that the delegate was not asked at
    // all from its having agreed.
    showAsked.emplace_back(item.version, immediateFocus);
    return showFound;
  }
};

// What the user was shown; `answer` stands for the user's click.
struct SeenInterface final : Platform::UpdateUserInterface {
  struct Found {
    AppcastItem item;
    bool gentle;
    std::function<void(bool)> choose;
  };
  // Each entry owns its choose callback. Clearing the vector destroys the callbacks, which is how
  // a test lets a window go without an answer.
  std::vector<Found> found;
  std::vector<std::string> outcomes;

  void showFound(const AppcastItem& item, bool gentle, std::function<void(bool)> choose) override {
    found.push_back({item, gentle, std::move(choose)});
  }
  void showOutcome(const std::string& sentence) override { outcomes.push_back(sentence); }
};

// An update server over HTTPS that the controller's session trusts alone, offering version 1.5
// of an application folder whose program is the arguments marker, signed by the test's key.
struct UpdateRig {
  // Members are built in this order and destroyed in reverse. The secrets folder must come before
  // the certificates and the key, which take its path, and the certificates before the server. The
  // controller stands last so that it goes first, while the queue, delegate and interface it was
  // given still exist.
  TestSupport::TemporaryFolder top;
  TestSupport::TemporaryFolder secrets;
  TestSupport::TestCertificates certificates{secrets.path()};
  TestSupport::SigningKey key{secrets.path()};
  TestSupport::LocalWebServer server{certificates.localhost()};
  fs::path archive = secrets / "Tessary-1.5.zip";
  std::string archiveBytes;
  AppcastItem offered;
  fs::path marker = top / "relaunched";
  Platform::ManualMainQueue main;
  ScriptedDelegate delegate;
  SeenInterface ui;
  // Counts calls of the relaunch function, not program starts; the marker file shows that the
  // program really ran.
  int relaunches = 0;
  std::unique_ptr<Platform::UpdateController> controller;

  UpdateRig() {
    // The archive has to be written first, because the feed entry's length and signature are taken
    // from the finished file. The mode 0755 makes the program executable by its owner.
    TestSupport::writeZip(
        archive, {{"bin/", "", ZipEntry::Kind::folder},
                  {"bin/tessary", *Platform::readWholeFile(TESSARY_ARGUMENTS_MARKER),
                   ZipEntry::Kind::file, false, S_IFREG | 0755},
                  {"share/notes.txt", "Version 1.5", ZipEntry::Kind::file, false, S_IFREG | 0644}});
    archiveBytes = *Platform::readWholeFile(archive);
    offered = {"1.5",
               "31",
               server.url("/Tessary-1.5.zip"),
               archiveBytes.size(),
               key.sign(archive),
               "Countdowns end on time."};
    // The feed also lists 1.3, so the controller has to pick 1.5 out of several items. With 1.4
    // running, 1.5 is the only newer one.
    serveFeed({offered, older("1.3")});
    serveArchive(archiveBytes);
    controller = make("1.4");
  }

  // Builds a controller on the rig's current state without storing it. A test that needs another
  // running version assigns the result to `controller`; an empty `running` stands for a build
  // without a version.
  std::unique_ptr<Platform::UpdateController> make(std::optional<std::string> running) {
    Platform::UpdateSettings settings;
    settings.feed = server.url("/appcast.json");
    settings.publicKey = key.publicKey();
    settings.runningVersion = std::move(running);
    settings.folders = {top / "cache" / "Tessary" / "Updates",
                        top / "share" / "Tessary" / "Versions"};
    settings.executableName = "bin/tessary";
    // The first argument tells the marker program where to write. The tests read back just
    // "--relaunched" as its arguments, so the path is not part of what it reports.
    settings.arguments = {marker.string(), "--relaunched"};
    // The app's quit path, decided at once.
    auto relaunch = [this](std::function<void()> start) {
      // Counting before starting means that a test which sees the marker file also finds the count
      // raised.
      ++relaunches;
      start();
    };
    // The session is given the test's own authority, without which the local server's certificate
    // would not be accepted.
    return std::make_unique<Platform::UpdateController>(
        main, std::make_shared<Platform::CurlHttpSession>(certificates.authority()), settings,
        delegate, ui, relaunch);
  }

  // Changes nothing but the version: address, length and signature stay those of the 1.5 archive,
  // so the version alone decides whether such an item is offered.
  AppcastItem older(const std::string& version) const {
    AppcastItem item = offered;
    item.version = version;
    return item;
  }

  // Replaces the answer for the feed's address, so a test can call it again after the rig has
  // served its default feed. An item without a build is written with an empty string.
  void serveFeed(const std::vector<AppcastItem>& items) {
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& item : items) {
      entries.push_back({{"version", item.version},
                         {"build", item.build.value_or("")},
                         {"url", item.url},
                         {"length", item.length},
                         {"ed25519", item.ed25519},
                         {"notes", item.notes}});
    }
    server.answer("/appcast.json",
                  {200, nlohmann::json{{"items", entries}}.dump(), "application/json", {}});
  }
  // Changes the served bytes but not the feed, whose length and signature still describe the
  // original archive. The download tests rely on that difference.
  void serveArchive(const std::string& bytes) {
    server.answer("/Tessary-1.5.zip", {200, bytes, "application/zip", {}});
  }

  // Returns as soon as the check is started; its result needs the main queue to run, so a caller
  // follows with settle.
  void check(UpdateCheck kind) {
    kind == UpdateCheck::user ? controller->checkByUser() : controller->checkInBackground();
  }
  // Runs the main queue, and the worker's answers on it, until the condition holds.
  bool runUntil(const std::function<bool()>& condition) {
    // The queue is emptied before each look at the condition. Without that, answers waiting on it
    // would not be delivered and the condition could not come true.
    return TestSupport::eventually([&] {
      main.runUntilIdle();
      return condition();
    });
  }
  // Until the check has ended or shows what it found.
  bool settle() {
    // Waiting for the controller to be idle would not be enough: it stays busy while a found
    // update awaits its answer, so a filled `found` ends the wait too.
    return runUntil([&] { return !controller->isBusy() || !ui.found.empty(); });
  }
  // Runs a check that shows the offered update; gives whether it did.
  bool showsFound(UpdateCheck kind) {
    // Expects `found` to be empty beforehand. An entry left from an earlier check would end the
    // wait at once, and a second one would make the size 2 and the result false.
    check(kind);
    return settle() && ui.found.size() == 1;
  }

  int feedRequests() { return server.requestCount("/appcast.json"); }
  int archiveRequests() { return server.requestCount("/Tessary-1.5.zip"); }
  fs::path installedProgram() const { return top / "share/Tessary/Versions/1.5/bin/tessary"; }
  bool downloadsEmpty() const {
    // The folder need not exist yet, as when nothing was downloaded, so a missing one counts as
    // empty.
    const fs::path downloads = top / "cache/Tessary/Updates";
    return !fs::exists(downloads) || fs::is_empty(downloads);
  }
};

TEST(UpdateController, ARefusedCheckFetchesNothing) {
  UpdateRig rig;
  rig.delegate.refusal = UpdateRefusal{"Tessary.Updates", 1, "Not during the service."};
  rig.controller->checkInBackground();
  rig.controller->checkByUser();
  // Gives any queued work the chance to run before the counts are read; otherwise a late request
  // could go unnoticed.
  rig.main.runUntilIdle();
  // Both checks reach the delegate, in the order they were started, although neither goes further.
  EXPECT_EQ(rig.delegate.checks,
            (std::vector<UpdateCheck>{UpdateCheck::background, UpdateCheck::user}));
  EXPECT_FALSE(rig.controller->isBusy());
  EXPECT_EQ(rig.feedRequests(), 0);
  // Only the user's own check says why.
  EXPECT_EQ(rig.ui.outcomes, std::vector<std::string>{"Not during the service."});
  EXPECT_TRUE(rig.ui.found.empty());
}

TEST(UpdateController, ACheckWithoutAnUpdateToOfferEndsWithTheReason) {
  struct Case {
    const char* name;
    std::optional<std::string> running;
    std::function<void(UpdateRig&)> serve;
    std::string outcome;
  };
  // An empty `serve` leaves the default feed with 1.5 in place. So in the first three rows the
  // running version alone decides: 1.5 equals the offer, 1.6 is above it, and a build without a
  // version is offered nothing.
  const std::vector<Case> cases{
      {"the offered version runs", "1.5", {}, newestRuns},
      {"a newer version runs", "1.6", {}, newestRuns},
      {"a development build", std::nullopt, {}, newestRuns},
      {"only older items, replayed", "1.4",
       [](UpdateRig& rig) {
         // Both items are well signed but not newer than the running 1.4, so an old feed served
         // again cannot lead to a downgrade.
         rig.serveFeed({rig.older("1.4"), rig.older("1.3.9")});
       },
       newestRuns},
      {"a feed the server refuses", "1.4",
       [](UpdateRig& rig) {
         rig.server.answer("/appcast.json", {404, "", "text/plain", {}});
       },
       "Tessary could not look for updates: The update server answered with status 404."},
      {"a feed that is not JSON", "1.4",
       [](UpdateRig& rig) {
         rig.server.answer("/appcast.json", {200, "<rss/>", "application/rss+xml", {}});
       },
       "Tessary could not look for updates: The update feed is not well-formed JSON."},
  };
  for (const auto& c : cases) {
    for (const auto kind : {UpdateCheck::user, UpdateCheck::background}) {
      SCOPED_TRACE(std::string(c.name) + (kind == UpdateCheck::user ? ", user" : ", background"));
      UpdateRig rig;
      if (c.serve) c.serve(rig);
      // The running version is part of the settings, so the controller is made anew instead of
      // altered.
      rig.controller = rig.make(c.running);
      rig.check(kind);
      // Busy at once, before the queue has run: the state changes in the call itself and not when
      // the feed arrives.
      EXPECT_TRUE(rig.controller->isBusy());
      ASSERT_TRUE(rig.settle());
      // One request even for the failing feeds, so a failure is not retried within the check.
      EXPECT_EQ(rig.feedRequests(), 1);
      EXPECT_TRUE(rig.ui.found.empty());
      EXPECT_TRUE(rig.delegate.showAsked.empty());
      // A background check ends silently.
      EXPECT_EQ(rig.ui.outcomes, kind == UpdateCheck::user ? std::vector<std::string>{c.outcome}
                                                           : std::vector<std::string>{});
    }
  }
}

TEST(UpdateController, AFeedOnAPlainAddressIsNeverFetched) {
  UpdateRig rig;
  // Made without a certificate, this second server speaks plain http. It would answer with a valid
  // empty feed, so an outcome that reports a failure cannot come from a bad answer.
  TestSupport::LocalWebServer plain;
  plain.answer("/appcast.json", {200, "{\"items\":[]}", "application/json", {}});
  // The second way to a plain address: the feed's own address is https, but its 302 answer points
  // to the plain server.
  rig.server.answer("/moved.json",
                    {302, "", "text/plain", {{"Location", plain.url("/appcast.json")}}});
  for (const std::string& feed : {plain.url("/appcast.json"), rig.server.url("/moved.json")}) {
    Platform::UpdateSettings settings;
    settings.feed = feed;
    settings.runningVersion = "1.4";
    // Replacing the controller is possible here because the previous round was settled. The
    // relaunch function does nothing, as no update can be reached.
    rig.controller = std::make_unique<Platform::UpdateController>(
        rig.main, std::make_shared<Platform::CurlHttpSession>(rig.certificates.authority()),
        settings, rig.delegate, rig.ui, [](std::function<void()>) {});
    rig.controller->checkByUser();
    ASSERT_TRUE(rig.settle());
  }
  // The decisive check: neither the direct address nor the redirect led to a request at the plain
  // server.
  EXPECT_EQ(plain.requestCount("/appcast.json"), 0);
  ASSERT_EQ(rig.ui.outcomes.size(), 2u);
  // Compares just the opening shared by all failed checks; the reason after it may differ between
  // a refused address and a refused redirect.
  for (const auto& outcome : rig.ui.outcomes) {
    EXPECT_TRUE(outcome.starts_with("Tessary could not look for updates: ")) << outcome;
  }
}

TEST(UpdateController, ANewerVersionIsShownAsTheDelegateAllows) {
  struct Case {
    const char* name;
    UpdateCheck kind;
    bool gentleReminders;
    bool showFound;
    std::optional<bool> shownGentle;  // none: not shown
  };
  // In the first row the delegate would hold the update back and supports gentle reminders, yet
  // the update is shown and not gently: a user who asked gets the answer directly. In the last row
  // the same delegate answers apply to a background check, and nothing is shown.
  const std::vector<Case> cases{
      {"a user check", UpdateCheck::user, true, false, false},
      {"a background check", UpdateCheck::background, false, true, false},
      {"a background check, gently", UpdateCheck::background, true, true, true},
      {"a background check held back", UpdateCheck::background, true, false, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateRig rig;
    rig.delegate.gentle = c.gentleReminders;
    rig.delegate.showFound = c.showFound;
    rig.check(c.kind);
    ASSERT_TRUE(rig.settle());
    // Only an update a background check found is the delegate's to hold back.
    const std::vector<std::pair<std::string, bool>> asked{{"1.5", false}};
    // For a user check the expected list is empty, so the delegate must not even be asked. The
    // false in the background entry is the immediate focus flag.
    EXPECT_EQ(rig.delegate.showAsked,
              c.kind == UpdateCheck::background ? asked : decltype(asked){});
    if (c.shownGentle) {
      ASSERT_EQ(rig.ui.found.size(), 1u);
      EXPECT_EQ(rig.ui.found[0].item, rig.offered);
      EXPECT_EQ(rig.ui.found[0].gentle, *c.shownGentle);
      // A shown update keeps the controller busy until it is answered, whereas one held back ends
      // the check.
      EXPECT_TRUE(rig.controller->isBusy());
    } else {
      EXPECT_TRUE(rig.ui.found.empty());
      EXPECT_FALSE(rig.controller->isBusy());
    }
    EXPECT_TRUE(rig.ui.outcomes.empty());
  }
}

TEST(UpdateController, LaterDownloadsNothingAndAnUnansweredWindowCountsAsLater) {
  UpdateRig rig;
  ASSERT_TRUE(rig.showsFound(UpdateCheck::user));
  // The first answer settles the matter. If the following true were accepted, the archive would be
  // requested and the count at the end would not be 0.
  rig.ui.found[0].choose(false);
  rig.ui.found[0].choose(true);  // a second answer does not count
  rig.main.runUntilIdle();
  EXPECT_FALSE(rig.controller->isBusy());
  // showsFound expects exactly one entry, so the answered one has to go before the second check.
  rig.ui.found.clear();

  ASSERT_TRUE(rig.showsFound(UpdateCheck::user));
  EXPECT_TRUE(rig.controller->isBusy());
  // Dropping the stored callback unanswered must free the controller; otherwise it would stay busy
  // and later checks would be ignored.
  rig.ui.found.clear();  // the window went without an answer
  rig.main.runUntilIdle();
  EXPECT_FALSE(rig.controller->isBusy());
  EXPECT_EQ(rig.archiveRequests(), 0);
  EXPECT_EQ(rig.relaunches, 0);
}

TEST(UpdateController, InstallDownloadsVerifiesInstallsAndRelaunchesIntoTheNewVersion) {
  UpdateRig rig;
  ASSERT_TRUE(rig.showsFound(UpdateCheck::background));
  rig.ui.found[0].choose(true);
  EXPECT_TRUE(rig.controller->isBusy());
  // Download, verification and unpacking end in the call to relaunch, so its count is the sign
  // that the whole chain has run.
  ASSERT_TRUE(rig.runUntil([&] { return rig.relaunches > 0; }));
  EXPECT_FALSE(rig.controller->isBusy());
  EXPECT_EQ(rig.archiveRequests(), 1);
  EXPECT_EQ(rig.relaunches, 1);
  EXPECT_EQ(*Platform::readWholeFile(rig.top / "share/Tessary/Versions/1.5/share/notes.txt"),
            "Version 1.5");
  EXPECT_TRUE(rig.downloadsEmpty());
  struct stat facts {};
  ASSERT_EQ(::stat((rig.top / "cache/Tessary/Updates").c_str(), &facts), 0);
  // Masking with 0777 leaves the permission bits: 0700 gives the downloads folder to its owner
  // alone.
  EXPECT_EQ(facts.st_mode & 0777, 0700u);

  // The new program is a process of its own and writes the marker in its own time, so the test
  // polls until the marker can be read.
  std::optional<TestSupport::StartMarker> started;
  ASSERT_TRUE(TestSupport::eventually(
      [&] { return (started = TestSupport::readStartMarker(rig.marker)).has_value(); }));
  EXPECT_EQ(started->program, rig.installedProgram().string());
  EXPECT_EQ(started->arguments, std::vector<std::string>{"--relaunched"});
  EXPECT_TRUE(rig.ui.outcomes.empty());
}

TEST(UpdateController, ADownloadThatIsNotTheSignedFileIsDeletedAndNothingInstalled) {
  struct Case {
    const char* name;
    std::function<void(UpdateRig&)> serve;
    std::string reason;
  };
  // Turns a change of bytes into a serve step. It works on a copy of the archive, so the rig's own
  // bytes remain as signed.
  const auto served = [](std::function<std::string(std::string)> change) {
    return [change](UpdateRig& rig) { rig.serveArchive(change(rig.archiveBytes)); };
  };
  // The rows reach different checks. A wrong length is caught against the feed's length, with
  // separate sentences for too short and too long; the flipped bit keeps the length and so gets as
  // far as the signature.
  const std::vector<Case> cases{
      {"one byte short", served([](std::string b) { return b.substr(0, b.size() - 1); }),
       "The downloaded update is not the size the update feed gives."},
      {"one byte long", served([](std::string b) { return b + "x"; }),
       "The downloaded update is larger than the update feed gives."},
      {"one flipped bit", served([](std::string b) {
         b[b.size() / 2] ^= 0x10;
         return b;
       }),
       "The downloaded update is not the file its maker signed."},
      {"refused by the server",
       [](UpdateRig& rig) {
         rig.server.answer("/Tessary-1.5.zip", {404, "gone", "text/plain", {}});
       },
       "The update server answered with status 404."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UpdateRig rig;
    // Altered before the check begins, yet the update is still shown, because the feed itself is
    // intact. The failure comes after the user has chosen to install.
    c.serve(rig);
    ASSERT_TRUE(rig.showsFound(UpdateCheck::user));
    rig.ui.found[0].choose(true);
    ASSERT_TRUE(rig.runUntil([&] { return !rig.controller->isBusy(); }));
    EXPECT_EQ(rig.archiveRequests(), 1);
    EXPECT_EQ(rig.ui.outcomes,
              std::vector<std::string>{"Tessary could not install the update: " + c.reason});
    EXPECT_TRUE(rig.downloadsEmpty());
    EXPECT_FALSE(fs::exists(rig.top / "share/Tessary/Versions/1.5"));
    EXPECT_EQ(rig.relaunches, 0);
  }
}

TEST(UpdateController, APostponedRelaunchRunsOnlyWhenItsActionIsInvokedAndOnlyOnce) {
  UpdateRig rig;
  rig.delegate.postpone = true;
  ASSERT_TRUE(rig.showsFound(UpdateCheck::user));
  rig.ui.found[0].choose(true);
  // The delegate receives the action after the install is done, so waiting for it also waits for
  // the program to be in place.
  ASSERT_TRUE(rig.runUntil([&] { return static_cast<bool>(rig.delegate.postponed); }));
  EXPECT_FALSE(rig.controller->isBusy());
  EXPECT_TRUE(fs::exists(rig.installedProgram()));
  EXPECT_EQ(rig.relaunches, 0);
  EXPECT_FALSE(fs::exists(rig.marker));

  // From here the action has to work without the controller. What it needs of the rig, the
  // relaunch count and the marker path, is still alive.
  rig.controller.reset();  // the action stands on its own
  rig.delegate.postponed();
  // The second call must do nothing, or the program would be started twice and the count would be
  // 2.
  rig.delegate.postponed();
  EXPECT_EQ(rig.relaunches, 1);
  EXPECT_TRUE(TestSupport::eventually([&] { return fs::exists(rig.marker); }));
}

TEST(UpdateController, StartChecksInTheBackgroundAfterTheFirstDelayThenAtEachInterval) {
  UpdateRig rig;
  // Holding each update back lets the check end by itself. A shown one would stay open and keep
  // the controller busy when the next interval is reached.
  rig.delegate.showFound = false;
  rig.controller->start();
  const auto checksAfter = [&rig](double seconds) {
    // Moves the queue's own clock, so a day passes without waiting; settle then lets the real
    // request finish before the count is read.
    rig.main.advance(seconds);
    EXPECT_TRUE(rig.settle());
    return rig.feedRequests();
  };
  // Steps add up on one clock: 3599 + 1 gives the first check at 3600 seconds, and 86399 + 1 the
  // second, 86400 seconds after it. Stopping one second short shows that neither comes early.
  EXPECT_EQ(checksAfter(3599), 0);
  EXPECT_EQ(checksAfter(1), 1);
  EXPECT_EQ(checksAfter(86399), 1);
  EXPECT_EQ(checksAfter(1), 2);
  EXPECT_EQ(checksAfter(86400), 3);
  EXPECT_EQ(rig.delegate.checks, std::vector<UpdateCheck>(3, UpdateCheck::background));
}

TEST(UpdateController, ACheckInFlightIsDroppedWhenTheControllerGoes) {
  UpdateRig rig;
  // Keeps the feed's answer back, so the check is certain to be still under way when the
  // controller is destroyed.
  rig.server.hold("/appcast.json");
  rig.controller->checkByUser();
  rig.controller->checkByUser();  // ignored while the first runs
  // Without this wait the controller might go before its request had reached the server, and the
  // test would show less than it claims.
  ASSERT_TRUE(rig.server.waitForRequests("/appcast.json", 1));
  rig.controller.reset();
  rig.main.runUntilIdle();
  // One entry, not two: the ignored second call did not get as far as asking the delegate.
  EXPECT_EQ(rig.delegate.checks.size(), 1u);
  EXPECT_TRUE(rig.ui.outcomes.empty());
}

}  // namespace
