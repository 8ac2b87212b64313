// The page of an upload left unfinished over the real flow and sender, through the clip-making
// page: the sermon's share sent in the chip, the story and the bar, carrying on and discarding,
// and the church's other recordings dimmed; and the story's and the list's rules alone.

#include "QovVovividir/After/Clips/Interruptions/InterruptedScreen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QTest>

#include <fstream>
#include <string>
#include <vector>

#include "QovVovividir/After/Clips/Flow/Chip.h"
#include "QovVovividir/After/Clips/Flow/ClipsPageFixture.h"
#include "QovVovividir/After/Clips/Flow/FillCapsule.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Clips/Interruptions/DimRecordings.h"
#include "QovVovividir/After/Clips/Interruptions/InterruptedStory.h"
#include "QovVovividir/After/Clips/Send/SendingWords.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "QovVovividir/After/Parts/NoteLine.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using ClipsPageFixtures::ClipsPageTest;
namespace Story = QovVovividir::InterruptedStory;
namespace fs = std::filesystem;

// An upload of `seconds` of sermon in `cut`, cut from `recording`, `accepted` of its 1,000 bytes in
// parts the clip service confirmed, reserved at `reservedAt`; none of that when `reservedAt` is
// none.
Pellora::PendingUpload pendingUpload(std::optional<fs::path> recording, std::string fileName,
                                     double seconds, std::int64_t accepted,
                                     std::optional<Platform::Date> reservedAt,
                                     const fs::path& cut = "/tmp/cut.mp4") {
  Pellora::PendingUpload pending(
      "u1", "c1", Platform::Url::fromFilePath(cut), std::move(fileName), 1000, seconds,
      recording ? std::optional(Platform::Url::fromFilePath(*recording)) : std::nullopt,
      std::nullopt);
  if (reservedAt) {
    pending.reservation = Pellora::Reservation{"v1", "s1", "session-1", accepted, 2, *reservedAt};
    if (accepted > 0) pending.completedParts = {1};
  }
  return pending;
}

class InterruptedWords : public ::testing::Test {
 public:
  void pend(const std::optional<Pellora::PendingUpload>& pending) {
    rig.sender->pending.set(pending);
    rig.settle();
  }
  std::string until(Platform::Date reservedAt) const {
    return QovVovividir::AfterWords::until(reservedAt.advanced(43'200), rig.now);
  }
  ClipFlowTests::FlowRig rig;
};

// Which sermon, how long, how much sent and until when: the source by the service holding the
// recording, else the cut's file name, else "your recording"; the share cut towards 0; the until
// clause only while the reservation can be used.
TEST_F(InterruptedWords, TheStoryOfTheUnfinishedUpload) {
  const fs::path part = rig.firstPart("Evening", "fp-e");
  const std::string evening =
      "Evening, " + QovVovividir::AfterWords::day(rig.board->services.get().front().started);
  const Platform::Date now = rig.now;
  const struct {
    const char* what;
    std::optional<Pellora::PendingUpload> pending;
    int percent;
    std::string story;
  } cases[] = {
      {"no upload", std::nullopt, 0,
       "The sermon from your recording is 0% sent. Carry on picks up where it stopped."},
      {"the service's recording", pendingUpload(part, "Sermon.mp4", 2052, 420, now.advanced(-60)),
       42,
       "The sermon from " + evening +
           " (34 minutes 12 seconds) is 42% sent. Carry on picks up "
           "where it stopped, until " +
           until(now.advanced(-60)) + "."},
      {"0.999 is 99", pendingUpload(part, "Sermon.mp4", 3600, 999, now), 99,
       "The sermon from " + evening +
           " (1 hour) is 99% sent. Carry on picks up where it "
           "stopped, until " +
           until(now) + "."},
      {"never reserved", pendingUpload(part, "Sermon.mp4", 3661, 0, std::nullopt), 0,
       "The sermon from " + evening +
           " (1 hour 1 minute 1 second) is 0% sent. Carry on picks "
           "up where it stopped."},
      {"a file from elsewhere",
       pendingUpload("/elsewhere/talk.mov", "<b>Talk</b>.mov", 59.6, 0, now), 0,
       "The sermon from <b>Talk</b>.mov (1 minute) is 0% sent. Carry on picks up where it "
       "stopped, until " +
           until(now) + "."},
      {"no recording", pendingUpload(std::nullopt, "Cut.mp4", 10, 500, now), 50,
       "The sermon from Cut.mp4 (10 seconds) is 50% sent. Carry on picks up where it stopped, "
       "until " +
           until(now) + "."},
      // Past the reservation's use carrying on starts over: no time is promised, nor for one
      // reserved in 1970; one reserved in the future (a clock set back) still says its time.
      {"reserved 42,601 s ago", pendingUpload(part, "Sermon.mp4", 10, 500, now.advanced(-42'601)),
       50,
       "The sermon from " + evening +
           " (10 seconds) is 50% sent. Carry on picks up where it "
           "stopped."},
      {"reserved in 1970",
       pendingUpload(part, "Sermon.mp4", 10, 500, Platform::Date::fromUnixSeconds(0)), 50,
       "The sermon from " + evening +
           " (10 seconds) is 50% sent. Carry on picks up where it "
           "stopped."},
      {"reserved in the future", pendingUpload(part, "Sermon.mp4", 10, 500, now.advanced(600)), 50,
       "The sermon from " + evening +
           " (10 seconds) is 50% sent. Carry on picks up where it "
           "stopped, until " +
           until(now.advanced(600)) + "."},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    pend(each.pending);
    EXPECT_EQ(Story::percent(*rig.flow), each.percent);
    EXPECT_EQ(Story::story(*rig.flow, now).toStdString(), each.story);
  }

  // A byte size of 0 or 1 is a share like any other, never a division by nothing.
  for (const std::int64_t size : {0, 1}) {
    auto tiny = pendingUpload(part, "Sermon.mp4", 10, 1, now);
    tiny.byteSize = size;
    pend(tiny);
    EXPECT_GE(Story::percent(*rig.flow), 0);
    EXPECT_LE(Story::percent(*rig.flow), 100);
  }
}

// The still is taken halfway through the recording when the board knows its length, else 1 s in.
TEST_F(InterruptedWords, WhereTheStillIsTaken) {
  const fs::path part = rig.firstPart("Evening", "fp-e");
  EXPECT_EQ(Story::stillSeconds(*rig.flow), 1) << "no upload";
  pend(pendingUpload(part, "Sermon.mp4", 10, 0, std::nullopt));
  EXPECT_EQ(Story::stillSeconds(*rig.flow), 1) << "no length measured yet";
  auto lengths = rig.board->lengths.get();
  lengths[part] = 300;
  rig.board->lengths.set(lengths);
  EXPECT_EQ(Story::stillSeconds(*rig.flow), 150);
  pend(pendingUpload("/elsewhere/talk.mov", "talk.mov", 10, 0, std::nullopt));
  EXPECT_EQ(Story::stillSeconds(*rig.flow), 1) << "a file the board does not know";
  pend(pendingUpload(std::nullopt, "Cut.mp4", 10, 0, std::nullopt));
  EXPECT_EQ(Story::stillSeconds(*rig.flow), 1) << "no recording";
}

// The others: in the board's order, never one being recorded nor the one holding the upload's
// recording, at most three.
TEST_F(InterruptedWords, WhichOtherRecordingsAreShown) {
  const auto ids = [this] {
    std::vector<std::string> found;
    for (const auto& service : Story::others(*rig.flow)) found.push_back(service.id);
    return found;
  };
  EXPECT_TRUE(ids().empty());
  const fs::path held = rig.firstPart("Held", "fp-h");
  rig.board->services.set({rig.service("A", {"A.mp4"}), rig.service("Live", {"Live.mp4"}, true),
                           rig.service("Held", {"Held.mp4"}), rig.service("B", {"B.mp4"}),
                           rig.service("C", {"C.mp4"}), rig.service("D", {"D.mp4"})});
  EXPECT_EQ(ids(), (std::vector<std::string>{"A", "Held", "B"})) << "no upload: none held";
  pend(pendingUpload(held, "Sermon.mp4", 10, 0, std::nullopt));
  EXPECT_EQ(ids(), (std::vector<std::string>{"A", "B", "C"}));
  pend(pendingUpload(std::nullopt, "Cut.mp4", 10, 0, std::nullopt));
  EXPECT_EQ(ids(), (std::vector<std::string>{"A", "Held", "B"})) << "an upload of no recording";
}

class InterruptedPage : public ClipsPageTest {
 public:
  template <class T>
  T* shown(const QString& name) const {
    return visible<T>(name);
  }
  QString chip() const {
    const auto* sent = shown<QovVovividir::Chip>(QStringLiteral("clips.sent"));
    return sent == nullptr ? QStringLiteral("<none>") : sent->accessibleName();
  }
  QString story() const {
    const auto* text = shown<QovVovividir::WrappedText>(QStringLiteral("clips.story"));
    return text == nullptr ? QStringLiteral("<none>") : text->text();
  }
  double bar() const {
    const auto* capsule = shown<QovVovividir::FillCapsule>(QStringLiteral("clips.bar"));
    return capsule == nullptr ? -1 : capsule->share();
  }
  const QovVovividir::DimRecordings* dimmed() const {
    for (QWidget* widget : page->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<QovVovividir::DimRecordings*>(widget)) return found;
    }
    return nullptr;
  }
  bool noteShown() const {
    for (QWidget* widget : page->findChildren<QWidget*>()) {
      const auto* note = dynamic_cast<QovVovividir::NoteLine*>(widget);
      if (note != nullptr && widget->isVisibleTo(page.get()) &&
          note->text().text() == "Finish or discard this one to send another.")
        return true;
    }
    return false;
  }
  // Services "Service 1" … of one part each, after the one holding the upload's recording.
  fs::path servicesAndUpload(int others) {
    const fs::path held = rig.firstPart("Held", "fp-h");
    auto listed = rig.board->services.get();
    for (int number = 1; number <= others; ++number) {
      const std::string id = "Service " + std::to_string(number);
      listed.push_back(rig.service(id, {id + ".mp4"}));
    }
    rig.board->services.set(listed);
    // Saved as the sender saves it, its cut in the store's folder, where carrying on looks.
    fs::create_directories(rig.store.folder());
    const fs::path cut = rig.store.folder() / "CUT.mp4";
    std::ofstream(cut, std::ios::binary) << std::string(1000, 'x');
    EXPECT_TRUE(rig.store.save(pendingUpload(held, "Sermon.mp4", 2052, 427, rig.now, cut)));
    rig.sender->pending.set(rig.store.read());
    return held;
  }
};

// The share in the chip, the story and the bar (the bar exact, the words cut towards 0); Carry
// on, by Space on the focused button, picks the upload up, and the sending page's forms take this
// one's place; Discard it asks first.
TEST_F(InterruptedPage, ShowsTheShareSentAndCarriesOnOrAsksToDiscard) {
  servicesAndUpload(0);
  makePage();
  ASSERT_EQ(shownName(), "clips.screen.interrupted");
  EXPECT_EQ(frame()->objectName(), "clips.screen.interrupted");
  EXPECT_EQ(chip(), "42% sent");
  EXPECT_TRUE(story().startsWith("The sermon from Held, ")) << story().toStdString();
  EXPECT_TRUE(
      story().contains(" (34 minutes 12 seconds) is 42% sent. Carry on picks up where "
                       "it stopped, until "))
      << story().toStdString();
  EXPECT_DOUBLE_EQ(bar(), 0.427);
  EXPECT_TRUE(noteShown());
  const auto* none = dimmed();
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(none->isVisibleTo(page.get())) << "no other recording: no list, no label";
  EXPECT_EQ(none->shownCount(), 0);

  auto* discard = shown<QovVovividir::AfterButton>(QStringLiteral("clips.discard"));
  ASSERT_NE(discard, nullptr);
  QTest::mouseClick(discard, Qt::LeftButton);
  settle();
  EXPECT_EQ(page->discarding(), std::optional<QString>(QStringLiteral("Discard it")));
  ASSERT_NE(page->discardSheet(), nullptr);
  auto* keep = page->discardSheet()->findChild<QAbstractButton*>(QStringLiteral("discard.keep"));
  ASSERT_NE(keep, nullptr);
  QTest::mouseClick(keep, Qt::LeftButton);
  settle();
  EXPECT_EQ(page->discardSheet(), nullptr);
  EXPECT_TRUE(rig.sender->pending.get().has_value()) << "asking throws nothing away";

  auto* carryOn = shown<QovVovividir::AfterButton>(QStringLiteral("clips.carryon"));
  ASSERT_NE(carryOn, nullptr);
  const int sendings = rig.activities;
  carryOn->setFocus();
  QTest::keyClick(carryOn, Qt::Key_Space);
  settle();
  EXPECT_GT(rig.activities, sendings) << "Space on the focused button carries the upload on";
  // The rig's clip service is not there, so the upload stops again: carried on here, it is the
  // sending page's stopped form that shows, not this page.
  EXPECT_EQ(shownName(), "clips.screen.stopped");
}

// The others dimmed: three of four in a wide page, the first two when three columns do not fit;
// the list follows the board.
TEST_F(InterruptedPage, ShowsThreeOtherRecordingsDimmedOrTwoWhenNarrow) {
  servicesAndUpload(4);
  makePage({1100, 760});
  ASSERT_EQ(shownName(), "clips.screen.interrupted");
  const auto* list = dimmed();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisibleTo(page.get()));
  EXPECT_EQ(list->shownCount(), 3);
  for (const char* id : {"Service 1", "Service 2", "Service 3"}) {
    EXPECT_NE(shown<QWidget>(QStringLiteral("clips.dim.") + id), nullptr) << id;
  }
  EXPECT_EQ(shown<QWidget>(QStringLiteral("clips.dim.Service 4")), nullptr);
  EXPECT_EQ(shown<QWidget>(QStringLiteral("clips.dim.Held")), nullptr);
  const auto* effect = dynamic_cast<const QGraphicsOpacityEffect*>(list->graphicsEffect());
  ASSERT_NE(effect, nullptr);
  EXPECT_DOUBLE_EQ(effect->opacity(), QovVovividir::DimRecordings::opacity);
  ViewTests::saveGrab(*page, "ClipsSending", "interrupted");

  page->setGeometry(0, 0, 700, 760);
  settle();
  ASSERT_NE(dimmed(), nullptr);
  EXPECT_EQ(dimmed()->shownCount(), 2);
  EXPECT_EQ(shown<QWidget>(QStringLiteral("clips.dim.Service 3")), nullptr);
  ViewTests::saveGrab(*page, "ClipsSending", "interrupted-narrow");

  rig.board->services.set({rig.board->services.get().front()});
  settle();
  ASSERT_NE(dimmed(), nullptr);
  EXPECT_FALSE(dimmed()->isVisibleTo(page.get()));
  EXPECT_TRUE(noteShown());
}

// A name of 10,000 letters with markup is shown as it stands, wraps inside the page and breaks
// nothing; nor does an upload whose recording is gone.
TEST_F(InterruptedPage, LongMarkedUpNamesStayPlainAndInside) {
  const std::string name = "<b>" + std::string(10'000, 'W') + "</b>.mp4";
  rig.sender->pending.set(pendingUpload("/gone/Sermon.mp4", name, 60, 0, std::nullopt));
  makePage({900, 760});
  ASSERT_EQ(shownName(), "clips.screen.interrupted");
  EXPECT_TRUE(story().startsWith(QString::fromStdString("The sermon from " + name)));
  const auto* card = shown<QWidget>(QStringLiteral("clips.uploadcard"));
  ASSERT_NE(card, nullptr);
  EXPECT_LE(card->mapTo(page.get(), QPoint(card->width(), 0)).x(), 900);
  EXPECT_EQ(chip(), "0% sent");
  EXPECT_EQ(bar(), 0);
  ViewTests::saveGrab(*page, "ClipsSending", "interrupted-long-name");
}

}  // namespace
