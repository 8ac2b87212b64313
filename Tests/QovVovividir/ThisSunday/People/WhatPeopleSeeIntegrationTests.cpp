// The "What people see" step over a church's real studio: a card a part with what is on screen
// and heard, the ticks kept in this week's plan, the change-this sheet's switches, and the card
// frame of the all-at-once page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Text/ClampedText.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/ThisSunday/Order/SundayPartsFixture.h"
#include "QovVovividir/ThisSunday/Page/SundayCard.h"
#include "QovVovividir/ThisSunday/People/PartStill.h"
#include "QovVovividir/ThisSunday/People/PeopleCard.h"
#include "QovVovividir/ThisSunday/People/WhatPeopleSee.h"
#include "QovVovividir/ThisSunday/Sheets/ChangeThisSheet.h"

namespace {

using QovVovividir::ChangeThisSheet;
using QovVovividir::EditableRow;
using QovVovividir::PeopleCard;
using QovVovividir::ThisSundayModel;
using QovVovividir::WhatPeopleSee;
using StreamBase::SceneID;
using Studio::PartSummary;
using SundayPartsFixtures::numberedParts;

// Holds the step's view and a change-this sheet over one studio, so a test can switch a layer in
// the sheet and read the result off the view's cards.
class WhatPeopleSeeTest : public SundayPartsFixtures::SundayPartsTest {
 protected:
  void TearDown() override {
    // Both widgets were built on *rig, and the view on *model as well, so they go before the base
    // fixture takes its own parts down.
    sheet.reset();
    people.reset();
    SundayPartsTest::TearDown();
  }

  // The default width of 1300 is the narrowest that gives five columns.
  void makePeople(QSize size = {1300, 800}) {
    people = std::make_unique<WhatPeopleSee>(*rig, *model);
    people->resize(size);
    people->show();
    settleAll();
  }
  // A second call replaces the sheet before it, so pointers found in the old one must not be used
  // afterwards.
  void openSheet(const char* part) {
    sheet = std::make_unique<ChangeThisSheet>(
        *rig, SceneID(part), [this] { ++sheetClosed; }, &window);
    sheet->show();
    settleAll();
  }
  // The cast gives null both for a missing name and for a widget that is no button. The assertion
  // then leaves this helper only; the calling test carries on with its next line.
  void pressIn(QWidget& where, const char* name) {
    auto* button = dynamic_cast<QAbstractButton*>(where.findChild<QWidget*>(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settleAll();
  }
  std::string countText() const { return people->count().text().toStdString(); }
  // Positions count from 1, as in the widget names ("sunday.people.1.right"), while card() counts
  // from 0. The card must exist.
  std::string onScreenOf(int position) const {
    return people->card(position - 1)->onScreen().text().toStdString();
  }

  std::unique_ptr<WhatPeopleSee> people;
  std::unique_ptr<ChangeThisSheet> sheet;
  // Runs on through a whole test, so after two sheets closed once each it stands at 2.
  int sheetClosed = 0;
};

TEST(WhatPeopleSeeWords, ColumnsFollowTheWidthAndTheCardSaysWhatIsShown) {
  // Both limits belong to the wider layout: 819 gives two columns and 820 three, 1299 three and
  // 1300 five. There is no four-column layout, and a width of 0, as before any layout, still gives
  // two.
  const struct {
    double width;
    int columns;
  } widths[] = {{819, 2}, {820, 3}, {1299, 3}, {1300, 5}, {0, 2}};
  for (const auto& each : widths) EXPECT_EQ(WhatPeopleSee::columns(each.width), each.columns);

  using Kind = PartSummary::Kind;
  const auto line = [](Kind kind, const char* title, const char* detail, bool shown) {
    return PartSummary::Line{title, kind, title, detail, "Always", std::nullopt, shown};
  };
  PartSummary summary(ShowBuilders::scene("s"), {}, {}, {});
  // The summary of a scene without layers still ends in a sound line. It is kept here because each
  // case below replaces the whole list and then puts this line back at the end.
  const PartSummary::Line soundLine = summary.lines.back();
  // A holding slide counts as nothing on screen even when shown, and a hidden line is left out. A
  // picture gives its title alone, a countdown its title and detail, so the last case reads "Front
  // camera", a middle dot, then "Countdown: 10:30".
  const struct {
    const char* name;
    std::vector<PartSummary::Line> lines;
    const char* words;
  } cases[] = {
      {"only the Holding slide and the sound",
       {line(Kind::holding, "Holding slide", "Slides", true)},
       "Nothing on screen"},
      {"a picture shown and a name hidden",
       {line(Kind::picture, "Front camera", "Full screen", true),
        line(Kind::name, "Name on screen", "Pastor Ruth", false)},
       "Front camera"},
      {"a picture and a countdown",
       {line(Kind::picture, "Front camera", "Full screen", true),
        line(Kind::countdown, "Countdown", "10:30", true)},
       "Front camera \u00b7 Countdown: 10:30"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    summary.lines = each.lines;
    summary.lines.push_back(soundLine);
    EXPECT_EQ(WhatPeopleSee::onScreen(summary), each.words);
    EXPECT_EQ(WhatPeopleSee::sound(summary), "Sound: Nothing");
  }
}

TEST_F(WhatPeopleSeeTest, TicksAreCountedKeptInThePlanAndLostWhenThePartChanges) {
  std::vector<SceneCore::Scene> parts = numberedParts(7);
  // Index 1 is the second part, silent on purpose, which its sound line must say; index 2 is the
  // third, left with a holding slide as its only layer.
  parts[1].silentOnPurpose = true;
  parts[2].layers = {ShowBuilders::holding("hold")};
  openParts(parts);
  model->part.set(SceneID("p2"));
  makePeople();
  EXPECT_EQ(people->shownColumns(), 5);
  ASSERT_EQ(people->cardCount(), 7);
  EXPECT_EQ(countText(), "0 of 7 checked");
  EXPECT_EQ(people->card(1)->sound().text().toStdString(), "Sound: Silent, on purpose");
  EXPECT_EQ(onScreenOf(3), "Nothing on screen");
  EXPECT_NE(people->findChild<QWidget*>("sunday.people.7.right"), nullptr);
  EXPECT_NE(people->findChild<QWidget*>("sunday.people.7.change"), nullptr);

  // A tick raises the count and fills the button; a second press takes it back.
  pressIn(*people, "sunday.people.1.right");
  EXPECT_EQ(countText(), "1 of 7 checked");
  EXPECT_EQ(people->card(0)->tick().buttonStyle().kind,
            QovVovividir::QovButtonStyle::Kind::primary);
  EXPECT_EQ(people->card(0)->tick().symbol(), "checkmark.circle.fill");
  pressIn(*people, "sunday.people.1.right");
  EXPECT_EQ(countText(), "0 of 7 checked");
  EXPECT_EQ(people->card(0)->tick().symbol(), "circle");
  // Two parts are ticked so that the later steps can tell one lost tick from all of them lost.
  pressIn(*people, "sunday.people.4.right");
  pressIn(*people, "sunday.people.5.right");
  EXPECT_EQ(countText(), "2 of 7 checked");
  ViewTests::saveGrab(*people, "SundayParts", "people");

  // "Change this" asks for the part's sheet.
  pressIn(*people, "sunday.people.4.change");
  EXPECT_EQ(model->changing.get(), std::optional(SceneID("p4")));

  // The ticks are the week's: the studio opened again still has them.
  people.reset();
  settleAll();
  rig->shutdown();
  rig.reset();
  open();
  ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  makePeople({819, 700});
  EXPECT_EQ(people->shownColumns(), 2);
  EXPECT_EQ(countText(), "2 of 7 checked");

  // A change of a ticked part takes its tick away.
  rig->sunday().show(StreamBase::LayerID("front4"), SceneID("p4"), false);
  settleAll();
  EXPECT_EQ(countText(), "1 of 7 checked");
  EXPECT_FALSE(rig->sunday().looksRight(rig->scenes()[3]));
}

TEST_F(WhatPeopleSeeTest, TheSheetsSwitchesShowOrHoldEachLayerAndAGonePartHasNone) {
  // Two pictures, so that switching off "front" still leaves "side" to be shown. The second part
  // makes the count run out of 2.
  SceneCore::Scene part = ScenesFixtures::namedScene(
      "sermon", "Sermon", "Sermon",
      {ShowBuilders::picture("front", "camA"), ShowBuilders::picture("side", "camB")});
  openParts({part, numberedParts(1)[0]});
  makePeople();
  pressIn(*people, "sunday.people.1.right");
  ASSERT_EQ(countText(), "1 of 2 checked");
  // The words are compared with themselves before and after the switch; the check that they are
  // not "Nothing on screen" makes sure there is a layer to lose.
  const std::string before = onScreenOf(1);
  ASSERT_NE(before, "Nothing on screen");

  openSheet("sermon");
  EXPECT_EQ(sheet->width(), 480);
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  auto* heading = sheet->findChild<QLabel*>("sunday.change.heading");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text(), "What viewers see in Sermon");
  ASSERT_EQ(sheet->switches().size(), 2u) << "a switch a layer, none for the sound";
  QCheckBox* front = sheet->findChild<QCheckBox*>("sunday.change.front");
  ASSERT_NE(front, nullptr);
  EXPECT_TRUE(front->isChecked());
  // The click goes 8 pixels in from the left, on the box itself, because the middle of a wide
  // checkbox can lie outside the part that takes clicks.
  QTest::mouseClick(front, Qt::LeftButton, {}, QPoint(8, front->height() / 2));
  settleAll();
  EXPECT_FALSE(front->isChecked());
  // The switch has to reach the studio's own scene, not just its own tick mark; the card and the
  // count checked next follow from that change.
  EXPECT_FALSE(rig->scenes()[0].layers[0].visible);
  EXPECT_NE(onScreenOf(1), before) << "the card no longer lists the layer switched off";
  EXPECT_EQ(countText(), "0 of 2 checked") << "the change took the tick";
  ViewTests::saveGrab(*sheet, "SundayParts", "change-this");

  // Done closes it, once.
  pressIn(*sheet, "sunday.change.done");
  EXPECT_EQ(sheetClosed, 1);

  // The part removed while its sheet is open: "this part", no switches.
  openSheet("sermon");
  rig->sunday().remove(SceneID("sermon"));
  settleAll();
  // Looked up again because this is a second sheet; the first one's heading went with it.
  heading = sheet->findChild<QLabel*>("sunday.change.heading");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->text(), "What viewers see in this part");
  EXPECT_TRUE(sheet->switches().empty());
  // Rejecting the sheet reports through the same callback as Done, so the count goes from 1 to 2,
  // one for each sheet.
  sheet->reject();
  settleAll();
  EXPECT_EQ(sheetClosed, 2);
}

TEST(SundayCardLook, TheTitleLeadsAndTheContentKeepsTheTopLeadingCorner) {
  auto* content = new QWidget;
  // Much smaller than the card, so content that was centred would show at once: its left edge
  // would be near 250 instead of 16.
  content->setFixedSize(100, 40);
  QovVovividir::SundayCard card(QStringLiteral("Check everything"), content);
  card.resize(600, 300);
  card.show();
  // This test has no fixture and so no settleAll(); pending events are served by hand before any
  // geometry is read.
  QApplication::processEvents();
  EXPECT_EQ(card.title().geometry().topLeft(), QPoint(16, 16));
  EXPECT_EQ(content->geometry().left(), 16);
  // QRect::bottom() is the last row inside the rectangle, so 1 leads to the first row below the
  // title and 12 is the gap.
  EXPECT_EQ(content->geometry().top(), card.title().geometry().bottom() + 1 + 12);
  EXPECT_EQ(card.width(), 600);
}

}  // namespace
