// The clip flow's choose page over a real flow and board: the services as cards, newest first,
// with the tile for a video from elsewhere, the parts of a service of several, and the footer's
// summary, "Cancel" and "Next"; the cards made only near the view and kept across changes.

#include "QovVovividir/After/Clips/Choose/ChooseScreen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "QovVovividir/After/Clips/Choose/CardGrid.h"
#include "QovVovividir/After/Clips/Choose/ChooseCard.h"
#include "QovVovividir/After/Clips/Choose/ElsewhereTile.h"
#include "QovVovividir/After/Clips/Flow/Chip.h"
#include "QovVovividir/After/Clips/Flow/ClipsPageFixture.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using ClipFlowTests::FlowRig;
using ClipsPageFixtures::ClipsPageTest;
using QovVovividir::AfterButton;
using QovVovividir::CardGrid;
using QovVovividir::ChooseCard;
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
  ChooseCard* card(const std::string& id) const {
    return visible<ChooseCard>(QStringLiteral("clips.card.") + QString::fromStdString(id));
  }
  // How many widgets of that type the page holds, shown or not.
  template <class T>
  int made() const {
    const auto all = page->findChildren<QWidget*>();
    return static_cast<int>(std::count_if(
        all.begin(), all.end(), [](QWidget* each) { return dynamic_cast<T*>(each) != nullptr; }));
  }
  // The title of the card's tag; empty without one.
  static QString tagOf(const ChooseCard& shown) {
    for (QWidget* each : shown.findChildren<QWidget*>()) {
      if (dynamic_cast<QovVovividir::Chip*>(each) != nullptr) return each->accessibleName();
    }
    return {};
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
  EXPECT_EQ(visible<ChooseCard>(), nullptr);
  auto* tile = visible<QovVovividir::ElsewhereTile>(QStringLiteral("clips.otherfolder"));
  ASSERT_NE(tile, nullptr);
  EXPECT_GE(tile->height(), QovVovividir::ElsewhereTile::leastHeight);
  EXPECT_EQ(summary(), "");
  EXPECT_FALSE(button(QStringLiteral("clips.next"))->isEnabled());
  ViewTests::saveGrab(*page, "ClipsChooseTrim", "choose-empty");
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
  ViewTests::saveGrab(*page, "ClipsChooseTrim", "choose-parts");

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

// Each tag on its card: recording wins over parts, sent and parts as the card's service has them.
TEST_F(ChoosePage, EachCardShowsItsTag) {
  const auto now = rig.service("Now", {"Now.mp4", "Now 2.mp4"}, true);
  const auto sent = rig.service("Sent", {"Sent.mp4"});
  const auto three = rig.service("Long", {"Long.mp4", "Long 2.mp4", "Long 3.mp4"});
  const auto plain = rig.service("Short", {"Short.mp4"});
  Studio::ClipsFlowPeer::fingerprint(*rig.flow, sent.parts[0].url, "fp-s");
  rig.mark(FlowRig::sermon("fp-s", 0, 300, 100));
  list({now, sent, three, plain}, {{sent.parts[0].url, 1800}, {plain.parts[0].url, 600}});
  makePage({1100, 760});
  const struct {
    std::string id;
    QString tag;  // empty: no tag
  } cases[] = {
      {"Now", "Recording now"}, {"Sent", "Sent to Pellora"}, {"Long", "3 parts"}, {"Short", ""}};
  for (const auto& each : cases) {
    ChooseCard* shown = card(each.id);
    ASSERT_NE(shown, nullptr) << each.id;
    EXPECT_EQ(tagOf(*shown), each.tag) << each.id;
  }
  ViewTests::saveGrab(*page, "ClipsChooseTrim", "choose-tags");
}

// A new choice, or a sending learnt of, shows on the cards made: the same cards and stills,
// the chosen one alone described as "selected". Other services make the cards anew.
TEST_F(ChoosePage, ChoosingKeepsTheCardsMade) {
  const auto first = rig.service("First", {"First.mp4"});
  const auto second = rig.service("Second", {"Second.mp4"});
  const auto third = rig.service("Third", {"Third.mp4"});
  list({first, second, third}, {{first.parts[0].url, 600}, {second.parts[0].url, 900}});
  makePage();
  std::map<std::string, std::pair<ChooseCard*, const QovVovividir::FramePicture*>> made;
  for (const std::string id : {"First", "Second", "Third"}) {
    ASSERT_NE(card(id), nullptr) << id;
    made[id] = {card(id), &card(id)->still()};
  }
  const auto described = [](ChooseCard& shown) {
    return QAccessible::queryAccessibleInterface(&shown)->text(QAccessible::Description);
  };
  for (const std::string chosen : {"Second", "First", "Third"}) {
    press(card(chosen));
    for (const auto& [id, widgets] : made) {
      ASSERT_EQ(card(id), widgets.first) << "choosing " << chosen << " made " << id << " anew";
      EXPECT_EQ(&card(id)->still(), widgets.second) << id;
      EXPECT_EQ(card(id)->isChosen(), id == chosen) << id;
      EXPECT_EQ(described(*card(id)), id == chosen ? QStringLiteral("selected") : QString())
          << "choosing " << chosen << ", " << id;
    }
  }

  Studio::ClipsFlowPeer::fingerprint(*rig.flow, second.parts[0].url, "fp-2");
  rig.mark(FlowRig::sermon("fp-2", 0, 300, 100));
  press(card("First"));
  ASSERT_EQ(card("Second"), made["Second"].first);
  EXPECT_EQ(tagOf(*card("Second")), "Sent to Pellora");
  // The fingerprint that ties a sending to a service may come last, and alone.
  rig.mark(FlowRig::sermon("fp-3", 0, 300, 200));
  press(card("First"));
  EXPECT_EQ(tagOf(*card("Third")), "");
  Studio::ClipsFlowPeer::fingerprint(*rig.flow, third.parts[0].url, "fp-3");
  settle();
  EXPECT_EQ(tagOf(*card("Third")), "Sent to Pellora");

  const auto fourth = rig.service("Fourth", {"Fourth.mp4"});
  list({fourth, first, second, third}, {});
  ASSERT_NE(card("Fourth"), nullptr);
  EXPECT_TRUE(card("First")->isChosen()) << "the choice outlives the new cards";
}

// Of 300 services only the rows within one viewport height of the view have cards, and so
// stills to read; scrolling down makes the rows that come near, and keeps those made.
TEST_F(ChoosePage, ManyServicesMakeOnlyTheCardsNearTheView) {
  constexpr int count = 300;
  std::vector<Studio::RecordedService> services;
  for (int at = 0; at < count; ++at) {
    const std::string id = "S" + std::to_string(at);
    services.push_back(rig.service(id, {id + ".mp4"}));
  }
  list(services, {});
  window.resize(1440, 900);
  makePage({1440, 900});
  ASSERT_TRUE(frame()->isScrolled());
  QScrollArea& scroll = frame()->scrollArea();
  const auto* grid = visible<CardGrid>();
  ASSERT_NE(grid, nullptr);
  const CardGrid::Columns columns = CardGrid::gridColumns(grid->width());
  const int pitch = card("S0")->height() + CardGrid::gap;
  const int view = scroll.viewport()->height();
  const int gridTop = grid->mapTo(scroll.widget(), QPoint(0, 0)).y();
  // The rows that reach into the view widened by its height above and below.
  const auto rowsNear = [&](int value) {
    const int from = std::max(0, value - gridTop - view);
    const int to = value - gridTop + 2 * view;
    return std::pair(from / pitch, (to - 1) / pitch);
  };
  const auto cardsOf = [&](std::pair<int, int> rows) {
    return std::min(count, (rows.second + 1) * columns.count) - rows.first * columns.count;
  };

  const auto top = rowsNear(0);
  ASSERT_EQ(top.first, 0);
  EXPECT_EQ(made<ChooseCard>(), cardsOf(top));
  EXPECT_EQ(made<QovVovividir::FramePicture>(), made<ChooseCard>()) << "a still per card made";
  ASSERT_LT(made<ChooseCard>(), count);
  EXPECT_NE(card("S" + std::to_string(cardsOf(top) - 1)), nullptr);
  EXPECT_EQ(card("S" + std::to_string(cardsOf(top))), nullptr);
  ChooseCard* kept = card("S0");

  const int value = scroll.verticalScrollBar()->maximum() / 2;
  scroll.verticalScrollBar()->setValue(value);
  settle();
  const auto middle = rowsNear(value);
  ASSERT_GT(middle.first, top.second) << "the page is long enough to skip rows";
  EXPECT_EQ(made<ChooseCard>(), cardsOf(top) + cardsOf(middle));
  EXPECT_EQ(card("S0"), kept);
  const int seen = (value - gridTop) / pitch * columns.count;
  ASSERT_NE(card("S" + std::to_string(seen)), nullptr);
  EXPECT_TRUE(scroll.viewport()->rect().intersects(
      QRect(card("S" + std::to_string(seen))->mapTo(scroll.viewport(), QPoint(0, 0)),
            card("S" + std::to_string(seen))->size())));
  EXPECT_EQ(card("S" + std::to_string(middle.first * columns.count - 1)), nullptr);

  auto* tile = visible<QovVovividir::ElsewhereTile>(QStringLiteral("clips.otherfolder"));
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->pos(), QPoint(count % columns.count * (columns.width + CardGrid::gap),
                                count / columns.count * pitch))
      << "the tile follows the last card";
  EXPECT_GE(tile->height(), QovVovividir::ElsewhereTile::leastHeight);
}

TEST(CardGridTest, ColumnsOf236To260) {
  const struct {
    int width;
    CardGrid::Columns columns;
  } cases[] = {{236, {1, 236}}, {483, {1, 260}},  {484, {2, 236}},
               {800, {3, 258}}, {1100, {4, 260}}, {100, {1, 100}}};
  for (const auto& each : cases) {
    const CardGrid::Columns got = CardGrid::gridColumns(each.width);
    EXPECT_EQ(got.count, each.columns.count) << each.width;
    EXPECT_EQ(got.width, each.columns.width) << each.width;
  }
}

}  // namespace
