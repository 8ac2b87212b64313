/*
 * Presses the browse window's hear button and checks that the studio listens to that page alone,
 * and stops when the window turns to another page, closes, or the button is pressed again. The
 * fixture starts a sound server, points the process at it, and opens the studio with two scripted
 * pages, so one window can move between them.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <optional>
#include <string>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Layers/Browse/BrowseFixture.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/ScopedVariables.h"

namespace {

using BrowseFixtures::notices;
using QovVovividir::BrowseWindow;
using QovVovividir::QovButton;
using QovVovividir::QovButtonStyle;

const StreamBase::SourceID giving("giving");

// The studio listening through a sound server of the test's own, whose null sink stands for
// this computer's speakers: hearing a page here opens a real listening output there.
class BrowseHearingTest : public BrowseFixtures::BrowseTest {
 protected:
  // A fatal failure here keeps the test body from running, so a sound server that did not start is
  // reported as such and not as a page that cannot be heard.
  void SetUp() override {
    ASSERT_EQ(daemon.failure(), "");
    BrowseTest::SetUp();
    using InputActionsFixtures::record;
    using InputActionsFixtures::withUrl;
    openAt("https://notices.example.org/", Page::scripted,
           {withUrl(record("giving", "Giving", RigFixtures::Kind::webPage),
                    "https://give.example.org/")});
  }

  // Both parts are needed: the studio must be listening, and to this page rather than another.
  bool hearing(const StreamBase::SourceID& page) {
    return rig->soundPage().listening() && rig->soundPage().hearingPage() == page;
  }
  void pressHear() {
    // A disabled button ignores the click, so wait until the page can be heard.
    ASSERT_TRUE(runFor(10, [&] { return part("browse.hear").isEnabled(); }));
    QTest::mouseClick(&part<QovButton>("browse.hear"), Qt::LeftButton);
  }

  TestSupport::PulseAudioDaemon daemon{"tessary_speakers", 48000};
  // Must stay below the daemon: members are built in order and this one reads the daemon's
  // address. It is also destroyed first, so the variable is restored before the daemon goes.
  TestSupport::ScopedVariables server{{{"PULSE_SERVER", daemon.server()}}};
};

TEST_F(BrowseHearingTest, AnotherSourceOrClosingStopsHearingThePageHere) {
  BrowseWindow::open(*rig, notices, std::nullopt);
  pressHear();
  ASSERT_TRUE(hearing(notices)) << rig->said().value_or("");
  EXPECT_EQ(part<QovButton>("browse.hear").buttonStyle().kind, QovButtonStyle::Kind::primary);
  EXPECT_TRUE(part<QovButton>("browse.hear").isChecked());
  EXPECT_EQ(part<QovButton>("browse.hear").symbol(), "speaker.wave.2.fill");

  BrowseWindow::open(*rig, giving, std::nullopt);
  EXPECT_EQ(rig->soundPage().hearingPage(), std::nullopt);
  EXPECT_FALSE(rig->soundPage().listening()) << "listening to that page alone ends";
  EXPECT_EQ(part<QovButton>("browse.hear").buttonStyle().kind, QovButtonStyle::Kind::secondary);

  pressHear();
  ASSERT_TRUE(hearing(giving));
  browse().close();
  EXPECT_EQ(rig->soundPage().hearingPage(), std::nullopt);
  EXPECT_FALSE(rig->soundPage().listening());

  BrowseWindow::open(*rig, giving, std::nullopt);
  ASSERT_TRUE(runFor(10, [&] { return host() != nullptr; }));
  EXPECT_FALSE(part<QovButton>("browse.hear").isChecked()) << "reopened with hearing off";

  pressHear();
  pressHear();
  EXPECT_FALSE(hearing(giving)) << "the button turns it off again";
}

}  // namespace
