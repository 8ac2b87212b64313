// The wizard's first page: which kind cards it offers with and without layers and the maker's
// library, their badges and marks, and what a click on a card does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Pieces/SourceMarks/KindCard.h"
#include "QovVovividir/Pieces/SourceMarks/SourceIcon.h"
#include "QovVovividir/Prepare/AddSource/Sheet/AddKindGrid.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::AddKind;
using QovVovividir::AddKindGrid;
using QovVovividir::BrevaneContent;
using QovVovividir::KindCard;

// The null first member is enough here because no test clicks a library card while signed in.
BrevaneContent signedIn() {
  return {BrevaneContent::SignedIn{nullptr, Platform::Url("https://brevane.example")}};
}

// Wraps the test's function as the action behind the sign-in card, so a click can be counted
// without a real sign-in.
BrevaneContent signedOut(std::function<void()> signIn) {
  return {BrevaneContent::SignedOut{QovVovividir::SignInAction(std::move(signIn))}};
}

// The grid at the sheet's width, shown, with the kinds its cards picked.
struct ShownGrid {
  // The callback keeps `this` and appends each picked kind, so `picked` has to be built before the
  // grid and the struct must not move.
  ShownGrid(bool layers, std::optional<BrevaneContent> content)
      : grid(layers, std::move(content), [this](AddKind kind) { picked.push_back(kind); }) {
    auto* layout = new QVBoxLayout(&stage);
    // Margins of 20 on each side leave the grid 840 of the stage's 880 pixels in width and 520 of
    // its 560 in height.
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(&grid);
    stage.resize(880, 560);
    stage.present();
  }

  // The cards' identifiers in reading order: row by row, left to right.
  std::vector<std::string> cards() const {
    std::vector<std::pair<QPoint, std::string>> found;
    for (KindCard* card : kindCards()) {
      // Positions are mapped into the grid's coordinates, because a card's own x and y count from
      // its parent and would not compare across different parents.
      const QPoint at = card->mapTo(&grid, QPoint());
      found.emplace_back(QPoint(at.x(), at.y()), card->objectName().toStdString());
    }
    // Cards count as one row only when their tops are exactly equal; a card one pixel lower would
    // sort after the whole row.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
      return a.first.y() != b.first.y() ? a.first.y() < b.first.y() : a.first.x() < b.first.x();
    });
    std::vector<std::string> names;
    for (auto& each : found) names.push_back(std::move(each.second));
    return names;
  }

  // Goes through all widgets and picks the cards by their C++ type. The order is that of the
  // widget tree, not of the screen, which is why cards() sorts.
  std::vector<KindCard*> kindCards() const {
    std::vector<KindCard*> found;
    for (QWidget* each : grid.findChildren<QWidget*>())
      if (auto* card = dynamic_cast<KindCard*>(each)) found.push_back(card);
    return found;
  }

  // Null when the grid has no card of that kind, which the sign-in test uses to show that the
  // library is absent.
  KindCard* card(const std::string& kind) const {
    return dynamic_cast<KindCard*>(
        grid.findChild<QWidget*>(QString::fromStdString("addsource.kind." + kind)));
  }

  std::vector<QString> texts() const {
    std::vector<QString> found;
    for (QLabel* label : grid.findChildren<QLabel*>()) found.push_back(label->text());
    return found;
  }

  // Matches a label's whole text, capitals included, not a part of it.
  bool shows(const QString& text) const {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }

  std::vector<AddKind> picked;
  ViewTests::CanvasStage stage;  // leaves after the grid it holds
  AddKindGrid grid;
};

// The twelve cards expected in every state, in reading order. Graphics is left out because it
// appears only with layers.
const std::vector<std::string> devices = {
    "addsource.kind.camera",     "addsource.kind.sound",        "addsource.kind.appSound",
    "addsource.kind.image",      "addsource.kind.video",        "addsource.kind.powerPoint",
    "addsource.kind.keynote",    "addsource.kind.googleSlides", "addsource.kind.pdf",
    "addsource.kind.webPage",    "addsource.kind.ndi",          "addsource.kind.screen"};

// Takes the head by value, so the caller's list stays unchanged and calls can be nested.
std::vector<std::string> joined(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The expected counts are 12 cards without a library, 4 + 12 signed in, 1 + 12 signed out and 4 +
// 1 + 12 with layers. Graphics stands between the library and the devices.
TEST(AddKindGrid, OffersTheLibraryOrTheSignInAndTheDevicesGraphicsFirstWithLayers) {
  const std::vector<std::string> library = {"addsource.kind.backgrounds", "addsource.kind.slides",
                                            "addsource.kind.designs", "addsource.kind.packs"};
  const struct {
    const char* state;
    bool layers;
    std::optional<BrevaneContent> content;
    std::vector<std::string> cards;
  } cases[] = {
      {"no-library", false, std::nullopt, devices},
      {"signed-in", false, signedIn(), joined(library, devices)},
      {"signed-out", false, signedOut([] {}), joined({"addsource.kind.signin"}, devices)},
      {"with-layers", true, signedIn(),
       joined(joined(library, {"addsource.kind.graphics"}), devices)},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.state);
    ShownGrid shown(each.layers, each.content);
    EXPECT_EQ(shown.cards(), each.cards);
    // The library's heading depends on content being given at all, so it also shows when signed
    // out.
    EXPECT_EQ(shown.shows("FROM BREVANE"), each.content.has_value());
    EXPECT_TRUE(shown.shows("FROM THIS COMPUTER AND YOUR NETWORK"));
    auto* caption = shown.grid.findChild<QLabel*>("addsource.caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(),
              "Added once, ready for any scene. Adding never shows it on the stream.");
    EXPECT_NE(shown.grid.findChild<QScrollArea*>(), nullptr);
    ViewTests::saveGrab(shown.stage, "AddSource", std::string("kinds-") + each.state);
  }
}

TEST(AddKindGrid, FiveCardsToARow) {
  ShownGrid shown(true, signedIn());
  std::vector<int> tops;
  // The prefix "addsource.kind." is 15 characters long, so "addsource.kind.camera" becomes
  // "camera", the form card() expects.
  for (const std::string& name : devices) tops.push_back(shown.card(name.substr(15))->y());
  // Graphics, camera, sound, app sound and image share the first device row.
  const int first = shown.card("graphics")->y();
  // Four, not five, because `devices` does not contain graphics, the row's first card. Video, the
  // sixth, then opens the next row in the same column as graphics.
  EXPECT_EQ(std::count(tops.begin(), tops.end(), first), 4);
  EXPECT_GT(shown.card("video")->y(), first);
  EXPECT_EQ(shown.card("video")->x(), shown.card("graphics")->x());
  // The library's four cards stand in the same columns as the devices' under them.
  EXPECT_EQ(shown.card("packs")->geometry().left(), shown.card("appSound")->geometry().left());
  EXPECT_EQ(shown.card("packs")->width(), shown.card("appSound")->width());
}

TEST(AddKindGrid, HasSoundOnExactlyTheFiveKindsWithSound) {
  ShownGrid shown(true, signedIn());
  std::vector<std::string> badged;
  // Adds a name per badge rather than per card, so a card with two badges would appear twice and
  // fail the comparison below.
  for (KindCard* card : shown.kindCards()) {
    for (QWidget* part : card->findChildren<QWidget*>()) {
      if (auto* badge = dynamic_cast<QovVovividir::Badge*>(part)) {
        EXPECT_EQ(badge->text(), "Has sound");
        badged.push_back(card->objectName().toStdString());
      }
    }
  }
  // Sorted because the search follows the widget tree; the test is about which cards have a badge,
  // not their order.
  std::sort(badged.begin(), badged.end());
  EXPECT_EQ(badged, (std::vector<std::string>{"addsource.kind.appSound", "addsource.kind.ndi",
                                              "addsource.kind.sound", "addsource.kind.video",
                                              "addsource.kind.webPage"}));
}

TEST(AddKindGrid, ACardShowsItsKindsMarkAndWords) {
  ShownGrid shown(true, signedIn());
  const auto markOf = [&](const std::string& kind) {
    QovVovividir::SourceIcon* icon = nullptr;
    for (QWidget* part : shown.card(kind)->findChildren<QWidget*>())
      if (auto* found = dynamic_cast<QovVovividir::SourceIcon*>(part)) icon = found;
    EXPECT_NE(icon, nullptr) << kind;
    return icon->mark();
  };
  EXPECT_EQ(markOf("packs"), markOf("backgrounds")) << "the packs share Vistrel's mark";
  EXPECT_EQ(markOf("ndi"), QovVovividir::AddKinds::mark(AddKind::ndi));
  EXPECT_EQ(shown.card("screen")->accessibleName(), "Screen");
  // A freshly shown grid has no kind chosen in advance, checked here on the camera card.
  EXPECT_FALSE(shown.card("camera")->selected());
}

TEST(AddKindGrid, ACardPicksItsKindAndTheSignInCardSignsIn) {
  // Stands outside the block so that it outlives the grid, whose sign-in action holds a reference
  // to it.
  int signIns = 0;
  {
    // Layers are on because the graphics card clicked below exists only then.
    ShownGrid shown(true, signedOut([&signIns] { ++signIns; }));
    for (const char* kind : {"screen", "graphics", "googleSlides"})
      QTest::mouseClick(shown.card(kind), Qt::LeftButton);
    // Each click reports one kind at once, in the order of the clicks.
    EXPECT_EQ(shown.picked,
              (std::vector<AddKind>{AddKind::screen, AddKind::graphics, AddKind::googleSlides}));
    QTest::mouseClick(shown.card("signin"), Qt::LeftButton);
    EXPECT_EQ(signIns, 1);
    // The sign-in card runs its own action and leaves the kind callback alone, so the three
    // earlier picks are still all there are.
    EXPECT_EQ(shown.picked.size(), 3U) << "signing in picks no kind";
    EXPECT_EQ(shown.card("backgrounds"), nullptr);
  }
}

}  // namespace
