#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Observe/Observable.h"
#include "Studio/Session/UpdateGate.h"
#include "Studio/Session/SessionFixture.h"

namespace {

using Studio::UpdateGate;
using Waiting = Studio::UpdateGate::Waiting;

// The update driver cannot run here: it counts what the gate asks of it.
class FakeUpdater final : public Studio::Updater {
 public:
  void checkInBackground() override { asked.push_back("check"); }
  void offer() override { asked.push_back("offer"); }
  std::vector<std::string> asked;
};

// A gate over the fixture's session and a sermon sender's flag, rechecking every 5 seconds as
// the update driver makes it.
class UpdateGateTest : public SessionFixtures::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    gate = makeGate(session.get());
  }
  void TearDown() override {
    gate.reset();
    SessionTest::TearDown();
  }

  std::unique_ptr<UpdateGate> makeGate(const Studio::ServiceSession* studio) {
    auto made = std::make_unique<UpdateGate>(
        main, 5, [studio, this] { return UpdateGate::isBusy(studio, &sending); });
    made->setUpdater(updater);
    return made;
  }

  // Counts the runs of each install closure.
  std::function<void()> install(const std::string& name) {
    return [this, name] { installed.push_back(name); };
  }

  Platform::Observable<bool> sending{false};
  std::shared_ptr<FakeUpdater> updater = std::make_shared<FakeUpdater>();
  std::vector<std::string> installed;
  std::unique_ptr<UpdateGate> gate;
};

TEST_F(UpdateGateTest, WhatWaitsRisesButIsNeverLowered) {
  sending.set(true);
  struct Step {
    const char* request;
    Waiting after;
  };
  const std::vector<Step> steps = {
      {"check", Waiting::check},   {"check", Waiting::check},  {"offer", Waiting::offer},
      {"check", Waiting::offer},   {"install", Waiting::install}, {"offer", Waiting::install},
      {"check", Waiting::install},
  };
  for (const Step& step : steps) {
    const std::string request = step.request;
    if (request == "check") {
      EXPECT_FALSE(gate->mayCheckInBackground());
    } else if (request == "offer") {
      EXPECT_FALSE(gate->mayShowFound());
    } else {
      EXPECT_TRUE(gate->postponeInstall(install("install")));
    }
    EXPECT_EQ(gate->waiting(), step.after) << request;
  }
  EXPECT_TRUE(updater->asked.empty());
  EXPECT_TRUE(installed.empty());
}

// The live state is observed: the held-back action goes through the moment the run closes, and
// the recheck then finds nothing waiting.
TEST_F(UpdateGateTest, AStreamedServiceThatEndsLetsTheHeldBackActionThroughAtOnce) {
  session->add(silentAt("own", SessionFixtures::Kind::custom, "rtmp"), "key-own");
  ASSERT_EQ(session->goLive("Sunday", false, {"own"}, false, false), std::nullopt);
  EXPECT_TRUE(gate->isBusy());
  EXPECT_FALSE(gate->mayCheckInBackground());
  EXPECT_FALSE(gate->mayShowFound());
  EXPECT_FALSE(gate->mayCheckInBackground());
  EXPECT_EQ(gate->waiting(), Waiting::offer);
  EXPECT_TRUE(gate->isRechecking());

  main.advance(2);
  session->end();
  main.runUntilIdle();
  EXPECT_EQ(updater->asked, std::vector<std::string>{"offer"});
  EXPECT_EQ(gate->waiting(), Waiting::nothing);

  main.advance(10);
  EXPECT_EQ(updater->asked, std::vector<std::string>{"offer"});
  EXPECT_FALSE(gate->isRechecking());
  endAndWait();
}

// The recorder stays after the run closes until its file is finished; it is not observed, so
// the recheck finds the studio free, within its 5 seconds. Of two installs only the later runs.
TEST_F(UpdateGateTest, AnInstallWaitsForTheRecorderAndOnlyTheLaterOneRuns) {
  ASSERT_EQ(session->goLive("Sunday", true, {}, false, false), std::nullopt);
  EXPECT_TRUE(gate->postponeInstall(install("first")));
  main.advance(1);
  EXPECT_TRUE(gate->postponeInstall(install("second")));
  EXPECT_EQ(gate->waiting(), Waiting::install);

  session->end();
  main.runUntilIdle();
  EXPECT_FALSE(session->isLive());
  ASSERT_TRUE(RunnerFixtures::eventually(main, [&] { return !session->isRecording(); }));
  EXPECT_TRUE(installed.empty());
  EXPECT_EQ(gate->waiting(), Waiting::install);

  main.advance(4);  // 5 seconds after the first hold-back
  EXPECT_EQ(installed, std::vector<std::string>{"second"});
  EXPECT_EQ(gate->waiting(), Waiting::nothing);
  main.advance(20);
  EXPECT_EQ(installed, std::vector<std::string>{"second"});
}

TEST_F(UpdateGateTest, TheSendersFlagHoldsEverythingBackEvenWithNoStudio) {
  const auto noStudio = makeGate(nullptr);
  for (UpdateGate* each : {gate.get(), noStudio.get()}) {
    SCOPED_TRACE(each == gate.get() ? "studio open" : "no studio");
    updater->asked.clear();
    installed.clear();
    sending.set(true);
    EXPECT_FALSE(each->mayCheckInBackground());
    EXPECT_FALSE(each->mayShowFound());
    EXPECT_EQ(each->waiting(), Waiting::offer);
    sending.set(false);
    main.runUntilIdle();
    EXPECT_EQ(updater->asked, std::vector<std::string>{"offer"});
    EXPECT_EQ(each->waiting(), Waiting::nothing);

    // Free: every request passes, and an install is neither kept nor run.
    EXPECT_TRUE(each->mayCheckInBackground());
    EXPECT_TRUE(each->mayShowFound());
    EXPECT_FALSE(each->postponeInstall(install("now")));
    main.advance(30);
    EXPECT_TRUE(installed.empty());
    EXPECT_EQ(updater->asked, std::vector<std::string>{"offer"});
  }
}

TEST_F(UpdateGateTest, WhatWaitsForADriverThatWentIsDropped) {
  sending.set(true);
  EXPECT_FALSE(gate->mayShowFound());
  const std::weak_ptr<FakeUpdater> gone = updater;
  updater.reset();
  EXPECT_TRUE(gone.expired());
  sending.set(false);
  main.runUntilIdle();
  EXPECT_EQ(gate->waiting(), Waiting::nothing);
}

// A gate let go ends its recheck and its watch silently, even from inside its own install.
TEST_F(UpdateGateTest, AGateLetGoIsNotCalledAgain) {
  sending.set(true);
  EXPECT_TRUE(gate->postponeInstall([this] {
    installed.push_back("relaunch");
    gate.reset();
  }));
  sending.set(false);
  main.runUntilIdle();
  EXPECT_EQ(installed, std::vector<std::string>{"relaunch"});
  EXPECT_EQ(gate, nullptr);

  gate = makeGate(nullptr);
  sending.set(true);
  EXPECT_FALSE(gate->mayCheckInBackground());
  gate.reset();
  sending.set(false);
  main.advance(10);
  EXPECT_TRUE(updater->asked.empty());
}

}  // namespace
