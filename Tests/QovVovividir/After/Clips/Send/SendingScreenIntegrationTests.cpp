// The sending page and its stopped form over the real flow and sender, through the clip-making
// page: the share sent in words, bar and route, the time left on the page's second tick, the
// stages, why it stopped and until when it can be carried on; and the words' rules alone.

#include "QovVovividir/After/Clips/Send/SendingScreen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <cmath>
#include <limits>

#include "QovVovividir/After/Clips/Flow/ClipsPageFixture.h"
#include "QovVovividir/After/Clips/Flow/FillCapsule.h"
#include "QovVovividir/After/Clips/Send/SendingStage.h"
#include "QovVovividir/After/Clips/Send/SendingTile.h"
#include "QovVovividir/After/Clips/Send/SendingWords.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "QovVovividir/After/Parts/NoteLine.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using ClipsPageFixtures::ClipsPageTest;
using Phase = Studio::SermonSender::Phase;
using Stage = QovVovividir::SendingStage::Stage;
namespace Words = QovVovividir::SendingWords;

// A kept upload of 120 seconds whose reservation was made at the given time. The tests vary only
// that time, so a difference in their results comes from the reservation's age.
Pellora::PendingUpload reservedAt(Platform::Date at) {
  Pellora::PendingUpload pending("u1", "c1", Platform::Url::fromFilePath("/tmp/sermon.mp4"),
                                 "Sermon.mp4", 1000, 120, std::nullopt, std::nullopt);
  pending.reservation = Pellora::Reservation{"v1", "s1", "session-1", 100, 10, at};
  return pending;
}

// The share and its percent come from two separate rules, so each row is taken through both.
// Preparing gives 0 whatever the progress says, and progress outside 0 to 1 is held to that range,
// so 1.7 gives 1 and -0.2 gives 0. The percent is cut, not rounded: 0.999 gives 99 and 0.427 gives
// 42, so 100% appears only once the share is 1.
TEST(SendingWordsTest, ShareAndPercent) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    bool stopped;
    Phase::Case phase;
    double progress;
    double share;
    int percent;
  } cases[] = {
      {false, Phase::Case::preparing, 0.5, 0, 0},
      {false, Phase::Case::uploading, 0.999, 0.999, 99},
      {false, Phase::Case::uploading, 1, 1, 100},
      {false, Phase::Case::uploading, 1.7, 1, 100},
      {false, Phase::Case::uploading, nan, 0, 0},
      {false, Phase::Case::uploading, -0.2, 0, 0},
      {true, Phase::Case::choosing, 0.427, 0.427, 42},
  };
  for (const auto& each : cases) {
    // With no upload kept, the sender's progress is what counts, even when stopped: the last row
    // still gives 0.427.
    const double share = Words::fraction(each.stopped, each.phase, std::nullopt, each.progress);
    EXPECT_DOUBLE_EQ(share, each.share) << each.progress;
    EXPECT_EQ(Words::percent(share), each.percent) << each.progress;
  }
  // Stopped with an upload kept, its confirmed share counts, not the sender's progress: none
  // before a reservation.
  Pellora::PendingUpload unreserved("u1", "c1", Platform::Url::fromFilePath("/tmp/s.mp4"), "s", 10,
                                    60, std::nullopt, std::nullopt);
  // The 0.8 is there to be ignored: an upload is kept but has no reservation, so the share is 0.
  EXPECT_EQ(Words::fraction(true, Phase::Case::choosing, unreserved, 0.8), 0);
  // The percent guards against NaN by itself, not only through the share's rule, because turning
  // NaN into an int is undefined in C++.
  EXPECT_EQ(Words::percent(nan), 0);
}

TEST(SendingWordsTest, TimeLeftLengthsAndTheRoutesStill) {
  // Seconds are rounded to the nearest minute, but not below one: 10 s would round to 0 and still
  // reads 1 minute. 89 / 60 is 1.48, so 1 minute; 90 / 60 is 1.5, so 2; 5430 / 60 is 90.5, so 91
  // minutes, told as 1 hour 31. A whole hour leaves the minutes out, and a time that isn't finite
  // or isn't known gives no words at all.
  const struct {
    std::optional<double> seconds;
    std::optional<std::string> words;
  } left[] = {{10, "About 1 minute left"},
              {89, "About 1 minute left"},
              {90, "About 2 minutes left"},
              {3600, "About 1 hour left"},
              {5430, "About 1 hour 31 minutes left"},
              {std::numeric_limits<double>::infinity(), std::nullopt},
              {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
              {std::nullopt, std::nullopt}};
  for (const auto& each : left) EXPECT_EQ(Words::timeLeft(each.seconds), each.words);

  // The range starts at 0, so its end is also its length: 3661 is 3600 + 60 + 1, one of each unit,
  // which checks the singular words and the padded clock together.
  Pellora::TrimRange range(7200);
  range.setEnd(3661);
  EXPECT_EQ(Words::sermonSeconds(std::nullopt, range), 3661);
  EXPECT_EQ(QovVovividir::AfterWords::length(3661, true), "1 hour 1 minute 1 second");
  EXPECT_EQ(Pellora::TrimRange::clock(3661), "1:01:01");
  // Rounding comes before the split into minutes and seconds. Otherwise 59.6 would read as 60
  // seconds here and 0:60 on the clock.
  EXPECT_EQ(QovVovividir::AfterWords::length(59.6, true), "1 minute");
  EXPECT_EQ(Pellora::TrimRange::clock(59.6), "1:00");
  // A kept upload's own 120 seconds win over the range's 3661, since the range is used only when
  // there is no kept upload. The reservation's age plays no part in this.
  EXPECT_EQ(Words::sermonSeconds(reservedAt(Platform::Date{0}), range), 120);
  // The still is taken from the middle of the range, here 1830.5 s in.
  EXPECT_EQ(Words::stillSeconds(range), 3661 / 2.0);
  EXPECT_EQ(Words::stillSeconds(Pellora::TrimRange(0)), 1) << "an empty range: 1 s in";
}

// Until the reservation's session ends, as long as the reservation can still be used; then
// carrying on starts over and promises nothing.
TEST(SendingWordsTest, UntilAndWhyItStopped) {
  // A fixed time stands in for the real clock, so the limits below can be tested to the second.
  const Platform::Date now = Platform::Date::fromUnixSeconds(1'767'200'000);
  const auto fresh = reservedAt(now.advanced(-3600));
  const auto until = Words::until(fresh, now);
  ASSERT_TRUE(until.has_value());
  // The session ends 43'200 s, or 12 hours, after the reservation. Made an hour ago, it leaves
  // 39'600 s, or 11 hours, from now.
  EXPECT_EQ(*until, QovVovividir::AfterWords::until(now.advanced(-3600 + 43'200), now));
  // Carrying on is promised up to an age of 42'600 s inclusive, which is 600 s before the session
  // itself ends. One second more and no time is given.
  EXPECT_EQ(Words::until(reservedAt(now.advanced(-42'601)), now), std::nullopt);
  EXPECT_TRUE(Words::until(reservedAt(now.advanced(-42'600)), now).has_value());
  EXPECT_EQ(Words::until(std::nullopt, now), std::nullopt);
  // A copy of the fresh upload with only its reservation taken away, so the missing time can have
  // no other cause.
  Pellora::PendingUpload unreserved = fresh;
  unreserved.reservation.reset();
  EXPECT_EQ(Words::until(unreserved, now), std::nullopt);
  EXPECT_TRUE(Words::until(reservedAt(now.advanced(3600)), now).has_value()) << "in the future";
  EXPECT_EQ(Words::until(reservedAt(Platform::Date::fromUnixSeconds(0)), now), std::nullopt);

  // The problem's own sentence comes first, then the promise with its time. Being offline adds no
  // sentence, and without a time the promise ends at "stopped" with no dangling "until".
  EXPECT_EQ(Words::stopBody(BrevaneWeb::Problem::unavailable, "11:05 PM tonight"),
            "Brevane is unavailable right now. Try again shortly. Nothing is lost. Carry on picks "
            "up where it stopped, until 11:05 PM tonight.");
  EXPECT_EQ(Words::stopBody(BrevaneWeb::Problem::offline, std::nullopt),
            "Nothing is lost. Carry on picks up where it stopped.");
  EXPECT_EQ(Words::stopBody(std::nullopt, std::nullopt),
            "Nothing is lost. Carry on picks up where it stopped.");
  EXPECT_TRUE(Words::isOffline(BrevaneWeb::Problem::offline));
  EXPECT_FALSE(Words::isOffline(BrevaneWeb::Problem::unavailable));
  EXPECT_FALSE(Words::isOffline(std::nullopt));
}

class SendingPage : public ClipsPageTest {
 public:
  template <class T>
  T* shown(const QString& name) const {
    return visible<T>(name);
  }
  QString label(const QString& name) const {
    const auto* text = shown<QLabel>(name);
    return text == nullptr ? QStringLiteral("<none>") : text->text();
  }
  // A missing bar gives -1, outside the range of a share, so it can't pass for an empty bar at 0.
  double share(const QString& name) const {
    const auto* capsule = shown<QovVovividir::FillCapsule>(name);
    return capsule == nullptr ? -1 : capsule->share();
  }
  // The stages in the order the page's child widgets are found, which the tests compare as a
  // sequence. Those hidden within the page are left out, so only the form now shown counts.
  std::vector<Stage> stages() const {
    std::vector<Stage> found;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
      const auto* stage = dynamic_cast<QovVovividir::SendingStage*>(widget);
      if (stage != nullptr && widget->isVisibleTo(page.get())) found.push_back(stage->stage());
    }
    return found;
  }
  // The half-sent upload is saved first and then read back into the sender, so the store and the
  // sender agree. Call this before makePage() for the page to open with it.
  void keepHalfway() {
    rig.savedHalfway();
    rig.sender->pending.set(rig.store.read());
  }
};

// Cutting: nothing sent yet; sending: the share in words, bar and line, the stages on.
TEST_F(SendingPage, WhileCuttingAndWhileSending) {
  rig.sender->phase.set(Phase::preparing());
  makePage();
  ASSERT_EQ(shownName(), "clips.screen.sending");
  EXPECT_EQ(label(QStringLiteral("clips.percent")), "0%");
  EXPECT_EQ(share(QStringLiteral("clips.bar")), 0);
  EXPECT_EQ(share(QStringLiteral("clips.routeline")), 0);
  EXPECT_EQ(label(QStringLiteral("clips.timeleft")), "");
  EXPECT_EQ(stages(), (std::vector<Stage>{Stage::spinning, Stage::upcoming, Stage::upcoming}));
  ViewTests::saveGrab(*page, "ClipsSending", "preparing");

  rig.sender->phase.set(Phase::uploading());
  rig.sender->progress.set(0.999);
  settle();
  // The words cut the share to 99% while the bar and the route line keep the exact 0.999.
  EXPECT_EQ(label(QStringLiteral("clips.percent")), "99%");
  EXPECT_DOUBLE_EQ(share(QStringLiteral("clips.bar")), 0.999);
  EXPECT_DOUBLE_EQ(share(QStringLiteral("clips.routeline")), 0.999);
  EXPECT_EQ(stages(), (std::vector<Stage>{Stage::ticked, Stage::spinning, Stage::upcoming}));
  // Progress beyond the whole must neither overfill the bar nor read 140%.
  rig.sender->progress.set(1.4);
  settle();
  EXPECT_EQ(label(QStringLiteral("clips.percent")), "100%");
  EXPECT_EQ(share(QStringLiteral("clips.bar")), 1);
  rig.sender->progress.set(0.42);
  settle();
  ViewTests::saveGrab(*page, "ClipsSending", "sending-42");
}

// Stopped: amber, why and "Stopped at 42%", without the connection the Wi-Fi mark; Carry on
// and Stop sending.
TEST_F(SendingPage, StoppedSaysWhyAndOffersCarryingOn) {
  keepHalfway();
  Studio::ClipsFlowPeer::sentHere(*rig.flow);
  rig.sender->problem.set(BrevaneWeb::Problem::offline);
  makePage();
  ASSERT_EQ(shownName(), "clips.screen.stopped");
  // The half comes from the kept upload's confirmed share; this test doesn't set the sender's
  // progress.
  EXPECT_EQ(label(QStringLiteral("clips.percent")), "50%");
  EXPECT_EQ(label(QStringLiteral("clips.timeleft")), "Stopped");
  EXPECT_EQ(label(QStringLiteral("clips.why.title")), "No internet. The upload stopped.");
  const auto* tile = shown<QovVovividir::SendingTile>(QStringLiteral("clips.tile"));
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->symbol(), "wifi.slash");
  // Stopped, the page shows two stages instead of the three shown while sending.
  EXPECT_EQ(stages(), (std::vector<Stage>{Stage::ticked, Stage::warning}));
  const auto* body = shown<QovVovividir::WrappedText>(QStringLiteral("clips.why.body"));
  ASSERT_NE(body, nullptr);
  // Only the opening is compared, because the time that follows depends on when the reservation
  // was made.
  EXPECT_TRUE(
      body->text().startsWith("Nothing is lost. Carry on picks up where it stopped, until "))
      << body->text().toStdString();
  ViewTests::saveGrab(*page, "ClipsSending", "stopped-offline");

  // The problem changes while the page is up. The tile and body pointers taken above are used
  // again below, so the page has to update those widgets in place, not replace them.
  rig.sender->problem.set(BrevaneWeb::Problem::unavailable);
  settle();
  EXPECT_EQ(label(QStringLiteral("clips.why.title")), "The upload stopped.");
  EXPECT_EQ(tile->symbol(), "exclamationmark.triangle");
  EXPECT_TRUE(body->text().startsWith("Brevane is unavailable right now. Try again shortly."));
  ViewTests::saveGrab(*page, "ClipsSending", "stopped-unavailable");

  auto* carryOn = shown<QovVovividir::AfterButton>(QStringLiteral("clips.carryon"));
  ASSERT_NE(carryOn, nullptr);
  // Taken before the key press, so only an activity begun by carrying on can raise it.
  const int sendings = rig.activities;
  carryOn->setFocus();
  QTest::keyClick(carryOn, Qt::Key_Space);
  settle();
  EXPECT_GT(rig.activities, sendings) << "Space on the focused button carries the upload on";
}

// "Stop sending" asks first, on both forms.
TEST_F(SendingPage, StopSendingAsksFirst) {
  rig.sender->phase.set(Phase::uploading());
  makePage();
  auto* stop = shown<QovVovividir::AfterButton>(QStringLiteral("clips.stop"));
  ASSERT_NE(stop, nullptr);
  QTest::mouseClick(stop, Qt::LeftButton);
  settle();
  // The click leaves only a question waiting, named by the action it would carry out.
  EXPECT_EQ(page->discarding(), std::optional<QString>(QStringLiteral("Stop sending")));
  ASSERT_NE(page->discardSheet(), nullptr);
  EXPECT_EQ(rig.sender->phase.get(), Phase::uploading()) << "the upload goes on meanwhile";
}

// While sending, the note tells until when carrying on can pick the upload up; with nothing
// measured yet, no time left is guessed.
TEST_F(SendingPage, TheCarryOnNoteSaysUntilWhen) {
  keepHalfway();
  rig.sender->phase.set(Phase::uploading());
  makePage();
  // Finds the note by its opening words and searches afresh at each call, so no pointer is kept
  // across a settle(). With no such note it gives an empty string, which fails the comparisons
  // below.
  const auto carryOn = [this] {
    for (QWidget* widget : page->findChildren<QWidget*>()) {
      const auto* note = dynamic_cast<QovVovividir::NoteLine*>(widget);
      if (note != nullptr && note->text().text().startsWith("If sending stops"))
        return note->text().text();
    }
    return QString();
  };
  // The expected time is worked out from the rig's clock, so the page must read that clock too and
  // not the system's.
  const auto until = Words::until(rig.sender->pending.get(), rig.now);
  ASSERT_TRUE(until.has_value());
  EXPECT_EQ(carryOn(), QString::fromStdString("If sending stops, Carry on picks up where it "
                                              "stopped, until " +
                                              *until + "."));
  // One tick of the page with no progress made: there is no speed to reckon from, so the label
  // stays empty.
  rig.main.advance(1);
  settle();
  EXPECT_EQ(label(QStringLiteral("clips.timeleft")), "");
  // Past the reservation's use, carrying on starts over: no promise of a time.
  rig.now = rig.now.advanced(42'601);
  // The page works the note out again on its tick. The jump is one second past the greatest usable
  // age of 42'600 s, so even a reservation made at the earlier time has run out.
  rig.main.advance(1);
  settle();
  EXPECT_EQ(carryOn(), "If sending stops, Carry on picks up where it stopped.");
}

}  // namespace
