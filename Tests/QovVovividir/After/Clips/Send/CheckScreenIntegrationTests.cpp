// The check page over the real flow, sender, studio and player: the two ends of the sermon with
// their pictures and play sheet, the facts (length, recording, church with its menu, sender),
// the warning in the card or the footer by height, what comes back, and Send held while the
// flow asks what was sent.

#include "QovVovividir/After/Clips/Send/CheckScreen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "Pellora/TrimRange.h"
#include "QovVovividir/After/Clips/Flow/FlowPage.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Clips/Trim/TrimFixture.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "QovVovividir/After/Parts/NoteLine.h"
#include "QovVovividir/After/Player/PlaySheet.h"
#include "QovVovividir/After/Player/SermonPlayer.h"
#include "QovVovividir/Kit/Look/OnCanvas.h"
#include "QovVovividir/Kit/Text/MiddleCutText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::AfterButton;
using QovVovividir::CheckScreen;

class CheckPage : public TrimFixtures::PageTest<CheckScreen> {
 public:
  // The morning service's sermon marked from 0:30 to 2:30, and on to checking it.
  void toCheck() {
    morning();
    mark(TrimFixtures::servicePart(), TrimFixtures::serviceSeconds);
    setRange(30, 150);
    rig.flow->next();
    settle();
    ASSERT_EQ(rig.flow->step(), Studio::ClipsStep::check);
  }

  QString value(const QString& name) const {
    const auto* text = shown<QovVovividir::MiddleCutText>(name);
    return text == nullptr ? QStringLiteral("<none>") : text->text();
  }
  bool saysAnywhere(const QString& words) const {
    for (QWidget* found : screen->findChildren<QWidget*>()) {
      const auto* text = dynamic_cast<QovVovividir::WrappedText*>(found);
      if (text != nullptr && text->isVisibleTo(screen.get()) && text->text() == words) return true;
    }
    return false;
  }
};

TEST(CheckScreenTimes, TheEndsPictureAndPlayTimes) {
  const struct {
    double duration, start, end, picture, play;
  } cases[] = {
      {600, 100, 400, 399.5, 390},
      {600, 100, 110, 109.5, 100},  // the shortest range: the end plays from the start
      {7, 0, 7, 6.5, 0},
      {0.4, 0, 0.4, 0, 0},  // under half a second: the end's picture is the start's
  };
  for (const auto& each : cases) {
    Pellora::TrimRange range(each.duration);
    range.setEnd(each.end);
    range.setStart(each.start);
    range.setEnd(each.end);
    EXPECT_EQ(CheckScreen::endPictureTime(range), each.picture) << each.end;
    EXPECT_EQ(CheckScreen::endPlayFrom(range), each.play) << each.end;
  }
}

// The ends: their pictures' times, the time under each, the facts and what comes back.
TEST_F(CheckPage, TheEndsTheFactsAndWhatComesBack) {
  toCheck();
  rig.flow->precheck.set(Pellora::Precheck{"ready", "Grace Chapel", true, true});
  showScreen();
  ASSERT_EQ(screen->page().objectName(), "clips.screen.check");
  const auto* start = shown<QovVovividir::FramePicture>(QStringLiteral("clips.playstart.picture"));
  const auto* end = shown<QovVovividir::FramePicture>(QStringLiteral("clips.playend.picture"));
  ASSERT_NE(start, nullptr);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(start->key(), QovVovividir::FramePicture::keyOf(TrimFixtures::servicePart(), 30));
  EXPECT_EQ(end->key(), QovVovividir::FramePicture::keyOf(TrimFixtures::servicePart(), 149.5));
  EXPECT_EQ(label(QStringLiteral("clips.playstart.time")), "0:30");
  EXPECT_EQ(label(QStringLiteral("clips.playend.time")), "2:30");
  EXPECT_EQ(value(QStringLiteral("clips.length")), "2 minutes");
  EXPECT_EQ(value(QStringLiteral("clips.recording")),
            QString::fromStdString("Morning, " +
                                   QovVovividir::AfterWords::day(TrimFixtures::serviceStart)));
  EXPECT_EQ(value(QStringLiteral("clips.goesto")), "Grace Chapel");
  EXPECT_EQ(value(QStringLiteral("clips.sentby")), "ann@example.org, account owner");
  const auto* ready = shown<QovVovividir::NoteLine>(QStringLiteral("clips.ready"));
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->text().text(),
            "Ready about 15 minutes after the upload. We email you when they are.");
  EXPECT_TRUE(settledUntil([&] { return !start->isLoading() && !end->isLoading(); }));
  ViewTests::saveGrab(*screen, "ClipsSending", "check-wide");

  // No answer yet: the chosen church by name, no owner mark, no promise of an e-mail.
  rig.flow->precheck.set(std::nullopt);
  settle();
  EXPECT_EQ(value(QStringLiteral("clips.goesto")), "Grace");
  EXPECT_EQ(value(QStringLiteral("clips.sentby")), "ann@example.org");
  ready = shown<QovVovividir::NoteLine>(QStringLiteral("clips.ready"));
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->text().text(), "Ready about 15 minutes after the upload.");
}

// 760 points of height and more: the warning box closes the facts; less: the lock in the footer.
TEST_F(CheckPage, TheWarningMovesIntoTheFooterBelow760) {
  toCheck();
  const QString warning =
      QStringLiteral("Once it is sent, the start and end can\u2019t be changed.");
  for (const auto& [height, compact] : {std::pair{760, false}, {759, true}}) {
    SCOPED_TRACE(height);
    screen.reset();
    showScreen({1300, height});
    EXPECT_EQ(screen->isCompact(), compact);
    EXPECT_EQ(screen->page().frame().compact, compact);
    EXPECT_EQ(shown<QWidget>(QStringLiteral("clips.warning")) != nullptr, compact);
    EXPECT_TRUE(saysAnywhere(warning));
    EXPECT_EQ(
        saysAnywhere(QStringLiteral("Check the two pictures above. To change them, go Back.")),
        !compact);
    if (compact) ViewTests::saveGrab(*screen, "ClipsSending", "check-compact");
  }
}

// One church: no menu. Two: every church, the current one too; choosing one changes the church.
TEST_F(CheckPage, TheChurchMenuListsEveryChurch) {
  toCheck();
  rig.who->churches = {{"c1", "Grace"}};
  showScreen();
  EXPECT_EQ(shown<QToolButton>(QStringLiteral("clips.changechurch")), nullptr);
  screen.reset();
  rig.who->churches = {{"c1", "Grace"}, {"c2", "Hope"}};
  showScreen();
  auto* menuButton = shown<QToolButton>(QStringLiteral("clips.changechurch"));
  ASSERT_NE(menuButton, nullptr);
  EXPECT_EQ(menuButton->popupMode(), QToolButton::InstantPopup);
  QMenu* menu = menuButton->menu();
  ASSERT_NE(menu, nullptr);
  QStringList names;
  for (QAction* action : menu->actions()) names << action->text();
  EXPECT_EQ(names, (QStringList{"Grace", "Hope"}));
  menu->actions().at(1)->trigger();
  settle();
  EXPECT_EQ(rig.sender->churchID.get(), std::optional<std::string>("c2"));
  EXPECT_EQ(value(QStringLiteral("clips.goesto")), "Hope");

  // Signed out of every address: no "Sent by" row.
  screen.reset();
  rig.who.reset();
  showScreen();
  EXPECT_EQ(shown<QovVovividir::MiddleCutText>(QStringLiteral("clips.sentby")), nullptr);
}

// The play buttons open the sheet at their times; Escape closes it and clears where it played.
TEST_F(CheckPage, ThePlaySheetOpensAtEachEndAndEscapeClosesIt) {
  toCheck();
  showScreen();
  for (const auto& [button, from] : {std::pair{QStringLiteral("clips.playstart"), 30.0},
                                     {QStringLiteral("clips.playend"), 140.0}}) {
    SCOPED_TRACE(button.toStdString());
    press(button);
    ASSERT_EQ(screen->playing(), std::optional<double>(from));
    QovVovividir::PlaySheet* sheet = screen->playSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->isModal());
    EXPECT_EQ(sheet->player().rate(), 1);
    EXPECT_GE(sheet->player().currentTime(), from - 1.0 / 600);
    if (from == 30) ViewTests::saveGrab(*sheet, "ClipsSending", "play-sheet");
    QTest::keyClick(sheet, Qt::Key_Escape);
    settle();
    EXPECT_EQ(screen->playing(), std::nullopt);
    EXPECT_EQ(screen->playSheet(), nullptr);
  }
}

// While the flow still asks what was sent from this recording, Send waits and says so; Back
// gives the wait up and nothing is sent.
TEST_F(CheckPage, SendWaitsForWhatWasSentAndBackGivesUp) {
  toCheck();
  showScreen();
  EXPECT_TRUE(enabled(QStringLiteral("clips.send")));
  EXPECT_EQ(shown<QWidget>(QStringLiteral("clips.waiting")), nullptr);
  rig.flow->isWaiting.set(true);
  settle();
  EXPECT_FALSE(enabled(QStringLiteral("clips.send")));
  EXPECT_NE(shown<QWidget>(QStringLiteral("clips.waiting")), nullptr);
  press(QStringLiteral("clips.back"));
  EXPECT_EQ(rig.flow->step(), Studio::ClipsStep::trim);
  EXPECT_TRUE(rig.cuts.empty());
}

// A recording of no service is named by its file; names stay plain text.
TEST_F(CheckPage, AFileFromElsewhereIsNamedByItsFile) {
  mark(TrimFixtures::sevenSeconds(), 7);
  rig.flow->next();
  settle();
  ASSERT_EQ(rig.flow->step(), Studio::ClipsStep::check);
  rig.flow->precheck.set(Pellora::Precheck{"ready", "<b>Grace</b>", false, false});
  showScreen();
  EXPECT_EQ(value(QStringLiteral("clips.recording")), "seven.mp4");
  EXPECT_EQ(value(QStringLiteral("clips.goesto")), "<b>Grace</b>");
  EXPECT_EQ(value(QStringLiteral("clips.length")), "7 seconds");
  EXPECT_EQ(value(QStringLiteral("clips.sentby")), "ann@example.org");
}

}  // namespace
