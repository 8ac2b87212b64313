/*
 * Checks the update driver's decisions without a server or a download: which settings configure
 * updates, what it does with no controller, and what it refuses or holds back while the studio is
 * busy. Each driver gets a manual main queue and a busy question the test answers, so held steps
 * move on only when the test runs the queue or advances its time. The gate's waiting value shows
 * which step is held.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/TessaryApp/AppUpdater.h"

namespace {

using QovVovividir::AppUpdater;
using Waiting = Studio::UpdateGate::Waiting;

const Platform::AppcastItem item{"1.5", "31", "https://updates.example.org/tessary-1.5.zip",
                                 1000, std::string(88, 'A'), "Faster start."};

// A null argument leaves its entry out altogether, which is how the table below expresses a
// missing feed or key; an empty text or a number is stored as it is.
SupportKit::AppVersion::Info infoWith(StreamBase::Json feed, StreamBase::Json key) {
  SupportKit::AppVersion::Info info;
  if (!feed.is_null()) info[AppUpdater::feedKey] = std::move(feed);
  if (!key.is_null()) info[AppUpdater::publicKeyKey] = std::move(key);
  return info;
}

TEST(AppUpdater, OnlyAnHttpsFeedAndAKeyConfigureUpdates) {
  const std::string key = "MCowBQYDK2VwAyEA";
  struct Case {
    const char* what;
    StreamBase::Json feed;
    StreamBase::Json key;
    bool configured;
  };
  // Each refused row departs from the accepted first row in either the feed or the key, so a
  // failure points to one rule.
  const std::vector<Case> cases{
      {"https and a key", "https://updates.example.org/appcast.json", key, true},
      {"http", "http://updates.example.org/appcast.json", key, false},
      {"https: alone", "https:", key, false},
      {"https without a host", "https:///appcast.json", key, false},
      {"no scheme", "updates.example.org/appcast.json", key, false},
      {"another scheme", "ftp://updates.example.org/appcast.json", key, false},
      {"upper case scheme", "HTTPS://updates.example.org/appcast.json", key, false},
      {"not a text", 443, key, false},
      {"no feed", nullptr, key, false},
      {"an empty key", "https://updates.example.org/appcast.json", "", false},
      {"a key that is not a text", "https://updates.example.org/appcast.json", 7, false},
      {"no key", "https://updates.example.org/appcast.json", nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AppUpdater::isConfigured(infoWith(c.feed, c.key)), c.configured) << c.what;
}

TEST(AppUpdater, WithoutAControllerNothingIsOfferedEvenWhenTheStudioIsFree) {
  Platform::ManualMainQueue main;
  // Configured, but given no framework: still no controller.
  AppUpdater updater(main, [] { return false; },
                     infoWith("https://updates.example.org/appcast.json", "MCowBQYDK2VwAyEA"));
  // The busy question answers false here, so the refusal to check comes from the missing
  // controller and not from the gate.
  EXPECT_FALSE(updater.hasController());
  EXPECT_FALSE(updater.canCheck());
  updater.checkForUpdates();
  updater.checkInBackground();
  updater.offer();
  EXPECT_FALSE(updater.gate().isBusy());
}

TEST(AppUpdater, TheRefusalNamesTheServiceAndOnlyTheBackgroundCheckIsRefused) {
  Platform::ManualMainQueue main;
  Platform::Observable<bool> busy{true};
  AppUpdater updater(main, [&] { return busy.get(); });
  EXPECT_EQ(updater.mayCheck(Platform::UpdateCheck::background),
            (Platform::UpdateRefusal{"Tessary.Updates", 1,
                                     "Tessary checks for updates after the service."}));
  // The refusal also leaves the check waiting in the gate, to be taken up once the studio is free.
  EXPECT_EQ(updater.gate().waiting(), Waiting::check);
  // A check the user asked for is never refused; the controls are disabled instead.
  EXPECT_EQ(updater.mayCheck(Platform::UpdateCheck::user), std::nullopt);
  EXPECT_TRUE(updater.supportsGentleReminders());
  // No time is advanced here: the change of the observable, followed by a run of the queue, is
  // enough to clear the waiting check.
  busy.set(false);
  main.runUntilIdle();
  EXPECT_EQ(updater.gate().waiting(), Waiting::nothing);
  EXPECT_EQ(updater.mayCheck(Platform::UpdateCheck::background), std::nullopt);
}

TEST(AppUpdater, HeldBackStepsKeepTheMostImportantAndOnlyTheNewestInstallRuns) {
  Platform::ManualMainQueue main;
  bool busy = true;  // read without observation: only the recheck sees it change
  AppUpdater updater(main, [&] { return busy; });
  std::vector<int> installed;

  // False means the found update is not shown now; the gate keeps an offer waiting in its place.
  EXPECT_FALSE(updater.shouldShowFound(item, false));
  EXPECT_EQ(updater.gate().waiting(), Waiting::offer);
  // A later refused check does not lower a waiting offer.
  EXPECT_TRUE(updater.mayCheck(Platform::UpdateCheck::background).has_value());
  EXPECT_EQ(updater.gate().waiting(), Waiting::offer);
  // True means the relaunch is held back with its callback kept. The second call replaces the
  // first callback, so 1 is never installed.
  EXPECT_TRUE(updater.shouldPostponeRelaunch(item, [&] { installed.push_back(1); }));
  EXPECT_TRUE(updater.shouldPostponeRelaunch(item, [&] { installed.push_back(2); }));
  EXPECT_EQ(updater.gate().waiting(), Waiting::install);
  // Nor do a later found update or refused check replace a waiting install.
  EXPECT_FALSE(updater.shouldShowFound(item, true));
  EXPECT_TRUE(updater.mayCheck(Platform::UpdateCheck::background).has_value());
  EXPECT_EQ(updater.gate().waiting(), Waiting::install);

  // While busy the gate looks again every five seconds.
  main.advance(AppUpdater::recheckSeconds);
  EXPECT_TRUE(updater.gate().isRechecking());
  EXPECT_TRUE(installed.empty());
  // Nothing announces a change to this plain variable, so the gate learns of it at its next look.
  busy = false;
  // With looks five seconds apart, the last was at 5 and found the studio busy. At 9.99 nothing
  // has run yet; the final 0.01 reaches 10, where the install runs.
  main.advance(AppUpdater::recheckSeconds - 0.01);
  EXPECT_TRUE(installed.empty());
  main.advance(0.01);
  EXPECT_EQ(installed, std::vector<int>{2});
  EXPECT_EQ(updater.gate().waiting(), Waiting::nothing);
  // Once free, a relaunch is not postponed.
  EXPECT_FALSE(updater.shouldPostponeRelaunch(item, [&] { installed.push_back(3); }));
  // The same call that was refused at the start of the test now passes, since the studio is free.
  EXPECT_TRUE(updater.shouldShowFound(item, false));
}

}  // namespace
