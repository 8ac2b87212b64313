/*
 * Drives the question of who sends the stream, along with the row of destinations and the sheet
 * that adds to it. Pressing a card saves the sender and swaps the follow-up below it; the add
 * button opens a sheet that belongs to the row and ends up in the rig's session when saved. A
 * closed sheet is deleted later, so the tests send the pending deletions before they look at the
 * row again.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <stdexcept>

#include <string>

#include "QovVovividir/Pieces/Destinations/DestinationIcon.h"
#include "QovVovividir/Pieces/Destinations/DestinationSheet.h"
#include "QovVovividir/Prepare/FirstRun/ChoiceCard.h"
#include "QovVovividir/Prepare/FirstRun/DestinationRow.h"
#include "SetupQuestionsFixture.h"

namespace {

using namespace SetupQuestionsFixtures;
using QovVovividir::DestinationIcon;
using QovVovividir::DestinationRow;
using QovVovividir::DestinationSheet;

class SetupQuestionsSenderTest : public SetupQuestionsTest {
 protected:
  DestinationRow& row() const { return the<DestinationRow>("firstrun.destinations"); }
  // Null while no sheet is open.
  DestinationSheet* sheet() const { return row().sheet(); }
  // The sheet, which must be open.
  DestinationSheet& openSheet() const {
    DestinationSheet* open = sheet();
    // Thrown because a fatal gtest assertion needs a function that returns nothing, and this one
    // returns a reference.
    if (open == nullptr) throw std::runtime_error("no sheet open");
    return *open;
  }
  int icons() const { return count<DestinationIcon>(row()); }
  // The test runs inside no event loop, and processEvents() leaves deferred deletions waiting, so
  // they are sent by hand. Without this a closed sheet would still exist when the test checks that
  // it is gone.
  static void dropClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(SetupQuestionsSenderTest, EachSenderShowsItsOwnFollowUp) {
  openChurch();
  ask(2, true);
  press("firstrun.sender.us");
  ASSERT_TRUE(answers());
  EXPECT_EQ(answers()->sender, Sender::tessary);
  // A sender alone makes a complete record, with several cameras standing in for the switching
  // answer.
  EXPECT_EQ(answers()->switching, Switching::severalCameras) << "nothing else answered yet";
  EXPECT_TRUE(the<QovVovividir::ChoiceCard>("firstrun.sender.us").selected());
  EXPECT_TRUE(shown("firstrun.destination.add"));
  EXPECT_EQ(icons(), 0);
  EXPECT_EQ(line("firstrun.destination.note"), "") << "no switcher, no note";
  EXPECT_EQ(line("firstrun.sender.recording"), "");
  grab("sender-us");

  press("firstrun.sender.other");
  EXPECT_EQ(answers()->sender, Sender::somethingElse);
  EXPECT_FALSE(the<QovVovividir::ChoiceCard>("firstrun.sender.us").selected());
  EXPECT_FALSE(shown("firstrun.destination.add"));
  EXPECT_EQ(line("firstrun.sender.recording"),
            "Go live becomes Start recording. Start the stream on your switcher too.");
  grab("sender-other");
}

TEST_F(SetupQuestionsSenderTest, ASwitcherInputAddsTheSameChannelNote) {
  openChurch();
  // Answered on the rig before the view is made, so the note has to come from the state the view
  // opens on, not from a press.
  rig->setup().answer(Answers{.switching = Switching::switcher, .sender = Sender::tessary}, false);
  rig->setup().chooseSwitcher(SourceID("camA"));
  ask(2, false);
  EXPECT_EQ(line("firstrun.destination.note"),
            "If your switcher also streams to the same channel, turn one of them off.");
  grab("sender-us-switcher-note");
}

TEST_F(SetupQuestionsSenderTest, TheSheetOpensFreshEachTimeAndADestinationSavedShowsInTheRow) {
  openChurch();
  ask(2, true);
  press("firstrun.sender.us");
  press("firstrun.destination.add");
  DestinationSheet& opened = openSheet();
  // Becomes null by itself when the sheet is deleted, which tells a deleted sheet from one that is
  // merely hidden.
  QPointer<DestinationSheet> first = &opened;
  EXPECT_TRUE(opened.isVisible());
  EXPECT_EQ(opened.windowModality(), Qt::WindowModal);
  EXPECT_EQ(opened.parentWidget()->window(), view.get());

  // Escape closes it and saves nothing.
  QTest::keyClick(&opened, Qt::Key_Escape);
  dropClosed();
  settle();
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_TRUE(rig->session().destinations().empty());

  press("firstrun.destination.add");
  // The pointer is null by now, so this makes sure that a sheet is open again.
  ASSERT_NE(sheet(), first.data()) << "a new sheet";
  auto* key = openSheet().findChild<QLineEdit*>("destination.key");
  ASSERT_NE(key, nullptr);
  QTest::keyClicks(key, "yt-key-1");
  ViewTests::saveGrab(openSheet(), "Prepare", "sender-destination-sheet");
  // Return saves the destination, and the sheet closes itself.
  QTest::keyClick(key, Qt::Key_Return);
  dropClosed();
  settle();
  EXPECT_EQ(sheet(), nullptr);
  ASSERT_EQ(rig->session().destinations().size(), 1u);
  const Studio::SavedDestination& saved = rig->session().destinations().front();
  EXPECT_EQ(icons(), 1);
  // The icon's name ends in the destination's id, which is read from the session because it was
  // not chosen here.
  const auto* icon = find<DestinationIcon>("firstrun.destination." + saved.id);
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->isVisibleTo(view.get()));
  EXPECT_EQ(icon->light(), std::nullopt);
  EXPECT_TRUE(icon->toolTip().contains(QString::fromStdString(saved.name)));
  grab("sender-us-destination");
}

TEST_F(SetupQuestionsSenderTest, ADestinationNamedLikeMarkupIsShownAsPlainText) {
  openChurch();
  rig->session().setDestinations(
      {Studio::SavedDestination("d1", Studio::SavedDestination::Kind::custom, "<b>Hall</b>")});
  rig->setup().answer(Answers{.switching = Switching::oneCamera, .sender = Sender::tessary}, false);
  ask(2, false);
  const auto* icon = find<DestinationIcon>("firstrun.destination.d1");
  ASSERT_NE(icon, nullptr);
  // Qt draws a tooltip as rich text when it looks like markup, so the name must arrive with its
  // angle brackets escaped; otherwise it would show as a bold word without its tags.
  EXPECT_TRUE(icon->toolTip().contains("&lt;b&gt;Hall&lt;/b&gt;")) << icon->toolTip().toStdString();
}

}  // namespace
