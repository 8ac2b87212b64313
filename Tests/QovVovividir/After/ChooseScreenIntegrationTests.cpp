// The clip flow's choose page over a real flow and board: the services as cards, newest first,
// with the tile for a video from elsewhere, the parts of a service of several, and the footer's
// summary, "Cancel" and "Next".

#include "QovVovividir/After/ChooseScreen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTest>

#include "ClipsPageFixture.h"
#include "QovVovividir/After/AfterButton.h"
#include "QovVovividir/After/CardGrid.h"
#include "QovVovividir/After/ElsewhereTile.h"
#include "QovVovividir/After/ServiceCard.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using ClipsPageFixtures::ClipsPageTest;
using QovVovividir::AfterButton;
using QovVovividir::ServiceCard;
using Kind = QovVovividir::QovButtonStyle::Kind;

class ChoosePage : public ClipsPageTest {
 public:
  void SetUp() override {
    ClipsPageTest::SetUp();
    rig.sender->load();
    Studio::ClipsFlowPeer::step(*rig.flow, Studio::ClipsStep::choose);
  }

  // Services on the board, newest first, with the lengths the board read.
  void list(std::vector<Studio::RecordedService> services,
            std::map<std::filesystem::path, double> lengths) {
    rig.board->services.set(std::move(services));
    rig.board->lengths.set(std::move(lengths));
    settle();
  }
  ServiceCard* card(const std::string& id) const {
    return visible<ServiceCard>(QStringLiteral("clips.card.") + QString::fromStdString(id));
  }
  AfterButton* button(const QString& name) const { return visible<AfterButton>(name); }
  QString summary() const { return visible<QLabel>(QStringLiteral("clips.chosen"))->text(); }
  void press(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      QPoint(widget->width() / 2, widget->height() / 2));
    settle();
  }
};

// Without services: the tile alone, no summary, "Next" disabled; the tile opens the chooser.
TEST_F(ChoosePage, WithoutServicesOnlyTheOtherFolderTile) {
  makePage();
  ASSERT_EQ(shownName(), "clips.screen.choose");
  EXPECT_EQ(visible<ServiceCard>(), nullptr);
  auto* tile = visible<QovVovividir::ElsewhereTile>(QStringLiteral("clips.otherfolder"));
  ASSERT_NE(tile, nullptr);
  EXPECT_GE(tile->height(), QovVovividir::ElsewhereTile::leastHeight);
  EXPECT_EQ(summary(), "");
  EXPECT_FALSE(button(QStringLiteral("clips.next"))->isEnabled());
  ViewTests::saveGrab(*page, "ClipsPage", "choose-empty");
  press(tile);
  EXPECT_TRUE(page->isPicking());
}

// A card chooses its service's longest part; a service of several shows its parts, the chosen
// one primary with a tick; choosing a part keeps the card chosen, and the card again chooses
// the longest. The summary follows, and "Next" waits for the match.
TEST_F(ChoosePage, CardsAndPartsChooseTheRecording) {
  const auto now = rig.service("Now", {"Now.mp4", "Now 2.mp4"}, true);
  const auto three = rig.service("Long", {"Long.mp4", "Long 2.mp4", "Long 3.mp4"});
  const auto one = rig.service("Short", {"Short.mp4"});
  list({now, three, one},
       {{three.parts[0].url, 2530}, {three.parts[2].url, 3723}, {one.parts[0].url, 600}});
  makePage({1100, 900});
  ASSERT_NE(card("Now"), nullptr);
  auto* dim = dynamic_cast<QGraphicsOpacityEffect*>(card("Now")->graphicsEffect());
  ASSERT_NE(dim, nullptr);
  EXPECT_DOUBLE_EQ(dim->opacity(), 0.55);
  EXPECT_EQ(card("Short")->graphicsEffect(), nullptr);
  EXPECT_EQ(visible<QWidget>(QStringLiteral("clips.parts")), nullptr);

  rig.holdPrints = true;
  press(card("Long"));
  EXPECT_EQ(rig.flow->selected.get(), three.parts[2].url) << "the longest part";
  EXPECT_EQ(summary(), QString::fromUtf8("Checking whether it was sent\u2026"));
  EXPECT_FALSE(button(QStringLiteral("clips.next"))->isEnabled());
  while (!rig.printing.empty()) {
    auto give = rig.printing.front();
    rig.printing.pop_front();
    give();
  }
  settle();
  EXPECT_TRUE(card("Long")->isChosen());
  EXPECT_FALSE(card("Short")->isChosen());
  EXPECT_TRUE(button(QStringLiteral("clips.next"))->isEnabled());
  EXPECT_TRUE(summary().endsWith(QString::fromUtf8(" \u00b7 1:02:03"))) << summary().toStdString();
  ASSERT_NE(visible<QWidget>(QStringLiteral("clips.parts")), nullptr);
  EXPECT_EQ(button(QStringLiteral("clips.part.3"))->kind(), Kind::primary);
  EXPECT_EQ(button(QStringLiteral("clips.part.1"))->kind(), Kind::secondary);
  EXPECT_EQ(button(QStringLiteral("clips.part.2"))->text(), "Part 2") << "its length is not known";
  EXPECT_EQ(button(QStringLiteral("clips.part.1"))->text(),
            QString::fromUtf8("Part 1 \u00b7 42:10"));
  ViewTests::saveGrab(*page, "ClipsPage", "choose-parts");

  rig.holdPrints = false;
  press(button(QStringLiteral("clips.part.2")));
  EXPECT_EQ(rig.flow->selected.get(), three.parts[1].url);
  EXPECT_TRUE(card("Long")->isChosen());
  EXPECT_EQ(button(QStringLiteral("clips.part.2"))->kind(), Kind::primary);
  press(card("Long"));
  EXPECT_EQ(rig.flow->selected.get(), three.parts[2].url) << "the card chooses the longest again";

  press(card("Short"));
  EXPECT_EQ(visible<QWidget>(QStringLiteral("clips.parts")), nullptr) << "one part: no row";
}

// "Next" moves on to marking the sermon; "Cancel" back to the welcome page.
TEST_F(ChoosePage, NextAndCancel) {
  const auto one = rig.service("Short", {"Short.mp4"});
  list({one}, {{one.parts[0].url, 600}});
  rig.lengths[one.parts[0].url] = 600;
  makePage();
  press(card("Short"));
  ASSERT_TRUE(button(QStringLiteral("clips.next"))->isEnabled());
  press(button(QStringLiteral("clips.next")));
  EXPECT_EQ(rig.flow->step(), Studio::ClipsStep::trim);
  EXPECT_EQ(shownName(), "clips.screen.trim");

  Studio::ClipsFlowPeer::step(*rig.flow, Studio::ClipsStep::choose);
  settle();
  ASSERT_EQ(shownName(), "clips.screen.choose");
  press(button(QStringLiteral("clips.cancel")));
  EXPECT_EQ(shownName(), "clips.screen.welcome");
}

TEST(CardGridTest, ColumnsOf236To260) {
  const struct {
    int width, columns, column;
  } cases[] = {{236, 1, 236}, {483, 1, 260},  {484, 2, 236},
               {800, 3, 258}, {1100, 4, 260}, {100, 1, 100}};
  for (const auto& each : cases) {
    EXPECT_EQ(QovVovividir::CardGrid::columnsFor(each.width), each.columns) << each.width;
    EXPECT_EQ(QovVovividir::CardGrid::columnWidth(each.width), each.column) << each.width;
  }
}

}  // namespace
