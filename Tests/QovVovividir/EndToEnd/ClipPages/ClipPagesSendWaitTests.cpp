// Send while the clip service has not yet said what was sent from the recording, for real: the
// check page waits for the answer rather than send a second copy, Back gives the wait up for
// good, and an answer that comes sends.

#include <gtest/gtest.h>

#include <QLabel>

#include <chrono>
#include <string>
#include <vector>

#include "ClipPagesWindow.h"
#include "Studio/After/ClipsFlow.h"

namespace {

using ClipPagesEndToEndTests::ClipPagesWindow;
using Clock = std::chrono::steady_clock;

TEST(ClipPagesEndToEnd, SendWaitsForWhatWasSentBackGivesTheWaitUpAndAnAnswerSends) {
  ClipPagesWindow road(ClipPagesWindow::LookUps::held);
  ASSERT_NO_FATAL_FAILURE(road.open());
  ASSERT_NO_FATAL_FAILURE(road.toCheck());
  // The look-up goes to the clip service from a queue of its own: it may arrive only after the
  // check page shows.
  ASSERT_TRUE(road.until([&] { return road.lookUps->holding(); }));
  const auto waiting = [&] {
    const auto* shown = road.visible<QWidget>(QStringLiteral("clips.waiting"));
    const auto* words = shown == nullptr ? nullptr : shown->findChild<QLabel*>();
    return words != nullptr && words->text() == QStringLiteral("Checking what was sent\u2026");
  };

  road.press(QStringLiteral("clips.send"));
  const auto firstSend = Clock::now();
  ASSERT_TRUE(road.until(waiting));
  EXPECT_FALSE(road.enabled(QStringLiteral("clips.send")));
  road.grab("wait-checking");

  // Given up, the wait sends nothing, not even once its time is over and the check page is
  // back.
  road.press(QStringLiteral("clips.back"));
  ASSERT_TRUE(road.until([&] { return road.shownName() == "clips.screen.trim"; }));
  road.press(QStringLiteral("clips.next"));
  ASSERT_TRUE(road.until([&] { return road.shownName() == "clips.screen.check"; }));
  EXPECT_FALSE(waiting());
  EXPECT_TRUE(road.enabled(QStringLiteral("clips.send")));
  const auto waitOver =
      firstSend + std::chrono::duration_cast<Clock::duration>(
                      std::chrono::duration<double>(Studio::ClipsFlow::longestWait + 1));
  EXPECT_FALSE(
      road.until([&] { return road.sender->isBusy() || road.rig.service.reservations() > 0; },
                 std::chrono::duration<double>(waitOver - Clock::now()).count()));
  EXPECT_EQ(road.rig.service.steps(), std::vector<std::string>{});

  // Pressed again, it waits again; the answer sends.
  road.press(QStringLiteral("clips.send"));
  ASSERT_TRUE(road.until(waiting));
  road.lookUps->open();
  bool sending = false;
  ASSERT_TRUE(road.until([&] {
    sending = sending || road.shownName() == "clips.screen.sending";
    return road.shownName() == "clips.screen.done";
  })) << road.shownName();
  EXPECT_TRUE(sending);
  EXPECT_EQ(road.rig.service.reservations(), 1);
}

}  // namespace
