// The road of one sermon through the clip pages in one window, for real: from the welcome page
// to the sermon sent, the pieces the clip service joined checked against the cut, and the
// recording found sent afterwards.

#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "ClipPagesRecording.h"
#include "ClipPagesWindow.h"
#include "InputKit/MediaFixtures.h"
#include "Platform/Crypto/Sha256.h"
#include "QovVovividir/After/Clips/Flow/Chip.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Clips/Trim/TrimBar.h"
#include "QovVovividir/Kit/Text/MiddleCutText.h"

namespace {

namespace fs = std::filesystem;
using ClipPagesEndToEndTests::ClipPagesWindow;
using Clock = std::chrono::steady_clock;
namespace Recording = ClipPagesEndToEndTests::ClipPagesRecording;

double secondsSince(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// The tag over a card's still; empty without one.
QString tagOf(const QWidget& card) {
  for (QWidget* each : card.findChildren<QWidget*>()) {
    if (dynamic_cast<QovVovividir::Chip*>(each) != nullptr) return each->accessibleName();
  }
  return {};
}

// Drags the trim bar's end handle from where it is to `seconds`, with the mouse on the window.
void dragEndTo(ClipPagesWindow& road, double seconds) {
  auto* bar = road.visible<QovVovividir::TrimBar>();
  ASSERT_NE(bar, nullptr);
  const Pellora::TrimRange& range = road.sender->range.get();
  const auto at = [&](double time) {
    const double x = QovVovividir::TrimBar::position(time, bar->width(), range.duration());
    return bar->mapTo(&road.window,
                      QPoint(static_cast<int>(std::lround(x)), bar->spaceAbove() + 20));
  };
  QWindow* shown = road.window.windowHandle();
  const double from = range.end();
  QTest::mousePress(shown, Qt::LeftButton, {}, at(from));
  QTest::mouseMove(shown, at((from + seconds) / 2));
  QTest::mouseMove(shown, at(seconds));
  QTest::mouseRelease(shown, Qt::LeftButton, {}, at(seconds));
}

TEST(ClipPagesEndToEnd, FromTheWelcomePageToTheSermonSentAndTheRecordingKnownAsSent) {
  ClipPagesWindow road;
  road.rig.relay.setPace(ClipPagesWindow::pace);
  road.measureTicks();
  ASSERT_NO_FATAL_FAILURE(road.open());
  road.grab("road-welcome");

  // The sermon suggested from the service log, its end dragged ten seconds earlier.
  ASSERT_NO_FATAL_FAILURE(road.toTrim());
  EXPECT_TRUE(road.until([&] {
    return road.label(QStringLiteral("clips.setstart.time")) == "0:06" &&
           road.label(QStringLiteral("clips.setend.time")) == "3:16";
  }));
  road.grab("road-trim");
  const double shortened = Recording::sermonTo - 10;
  ASSERT_NO_FATAL_FAILURE(dragEndTo(road, shortened));
  const double pixel = Recording::seconds / road.visible<QovVovividir::TrimBar>()->width();
  ASSERT_TRUE(road.until([&] {
    return std::abs(road.sender->range.get().end() - shortened) <= 2 * pixel;
  })) << road.sender->range.get().end();
  EXPECT_EQ(road.sender->range.get().start(), Recording::sermonFrom);

  // Both ends' pictures, where it goes and who sends it.
  road.press(QStringLiteral("clips.next"));
  const auto picture = [&](const char* name) {
    return road.visible<QovVovividir::FramePicture>(QString::fromLatin1(name));
  };
  ASSERT_TRUE(road.until([&] {
    const auto* start = picture("clips.playstart.picture");
    const auto* end = picture("clips.playend.picture");
    return start != nullptr && end != nullptr && !start->picture().isNull() &&
           !end->picture().isNull();
  })) << road.shownName();
  const auto value = [&](const char* name) {
    const auto* text = road.visible<QovVovividir::MiddleCutText>(QString::fromLatin1(name));
    return text == nullptr ? QStringLiteral("<none>") : text->text();
  };
  EXPECT_EQ(value("clips.goesto"), "Grace Chapel");
  EXPECT_EQ(value("clips.sentby"), "u1@example.org, account owner");
  road.grab("road-check");

  // Sending: the share only ever grows, and once the sender has measured the rate for over
  // 3 s it says how long is left.
  const Pellora::TrimRange marked = road.sender->range.get();
  road.press(QStringLiteral("clips.send"));
  const auto pressed = Clock::now();
  std::vector<int> percents;
  std::optional<double> timeLeftAfter;
  QString timeLeft;
  ASSERT_TRUE(road.until(
      [&] {
        road.keepTheCut();
        if (const auto percent = road.percent()) {
          if (percents.empty() || percents.back() != *percent) percents.push_back(*percent);
          const QString left = road.label(QStringLiteral("clips.timeleft"));
          if (!timeLeftAfter && !left.isEmpty() && left != "<none>") {
            timeLeftAfter = secondsSince(pressed);
            timeLeft = left;
            road.grab("road-sending");
          }
        }
        return road.shownName() == "clips.screen.done";
      },
      120))
      << road.shownName();
  const double sending = secondsSince(pressed);
  road.grab("road-done");
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_GE(percents.size(), 2u);
  ASSERT_TRUE(timeLeftAfter.has_value());
  EXPECT_EQ(timeLeft, "About 1 minute left");
  EXPECT_GE(*timeLeftAfter, 3);

  // Back at choosing, the recording says it was sent and leads to what was sent.
  road.press(QStringLiteral("clips.another"));
  ASSERT_TRUE(road.until([&] {
    const auto* card = road.visible<QAbstractButton>(road.card());
    return card != nullptr && tagOf(*card) == "Sent to Pellora";
  })) << road.shownName();
  road.press(road.card());
  ASSERT_TRUE(road.until([&] { return road.shownName() == "clips.screen.alreadysent"; }))
      << road.shownName();
  road.grab("road-alreadysent");
  const double longestGap = road.longestTickGap();

  // What the clip service joined is the cut, byte for byte, and plays as long as was marked.
  const auto joined = road.joined();
  ASSERT_TRUE(joined.has_value());
  const std::string cut = road.keptCut();
  ASSERT_FALSE(cut.empty());
  EXPECT_EQ(Platform::sha256Hex(*joined), Platform::sha256Hex(cut));
  const fs::path received = road.rig.folder / "received.mp4";
  std::ofstream(received, std::ios::binary) << *joined;
  EXPECT_NEAR(InputKitTests::ffprobeSeconds(received), marked.length(), 1.0 / 30);

  std::cout << "The sermon: " << joined->size() << " bytes in "
            << (static_cast<std::int64_t>(joined->size()) + ClipPagesWindow::partSize - 1) /
                   ClipPagesWindow::partSize
            << " parts, sent in " << sending << " s after Send; the longest gap between the main "
            << "queue's 50-ms ticks on the whole road: " << longestGap * 1000 << " ms\n";
}

}  // namespace
