#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QFileDialog>

#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Layers/Media/MediaControlsFixture.h"
#include "QovVovividir/Live/Window/LiveKeys.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using namespace MediaControlsFixtures;
using QovVovividir::QovButton;
using QovVovividir::QovButtonStyle;

// The kinds of the grid's page buttons, from page 1.
std::vector<QovButtonStyle::Kind> kinds(const MediaControls& view, int count) {
  std::vector<QovButtonStyle::Kind> seen;
  for (int number = 1; number <= count; ++number) {
    const auto* button = dynamic_cast<const QovButton*>(
        view.findChild<QWidget*>(QStringLiteral("layers.selected.page.%1").arg(number)));
    if (button == nullptr) break;
    seen.push_back(button->buttonStyle().kind);
  }
  return seen;
}

using Kinds = std::vector<QovButtonStyle::Kind>;
constexpr auto primary = QovButtonStyle::Kind::primary;
constexpr auto secondary = QovButtonStyle::Kind::secondary;

class MediaControlsPagesTests : public MediaControlsTest {};

// Worship in Next runs the deck: the live list's controls turn it, with Previous and Next dead
// at the ends and the page shown as the grid's one primary button.
TEST_F(MediaControlsPagesTests, TurnsTheRunningDeckWithinItsPages) {
  openStudio();
  inNext("worship");
  ASSERT_TRUE(deckRuns());
  const MediaControls& shown = controls(deck, true);
  EXPECT_EQ(state(), "IN NEXT");
  EXPECT_FALSE(shows("layers.selected.media.fromlive"));
  EXPECT_FALSE(shows("layers.selected.media.idle"));
  EXPECT_EQ(text("layers.selected.page.count"), "Page 1 of 5 \u00b7 \u2190 \u2192 turn it");
  EXPECT_FALSE(enabled("layers.selected.page.previous"));
  EXPECT_TRUE(enabled("layers.selected.page.next"));
  EXPECT_EQ(kinds(shown, 9), (Kinds{primary, secondary, secondary, secondary, secondary}));
  QAccessibleInterface* third =
      QAccessible::queryAccessibleInterface(find("layers.selected.page.3"));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->text(QAccessible::Name), QStringLiteral("Page 3"));
  ViewTests::saveGrab(*stage, "Inspector", "pages");

  click("layers.selected.page.next");
  ASSERT_TRUE(deckRuns(1));
  redraw();
  EXPECT_EQ(text("layers.selected.page.count").substr(0, 11), "Page 2 of 5");
  EXPECT_TRUE(enabled("layers.selected.page.previous"));
  EXPECT_EQ(kinds(shown, 5), (Kinds{secondary, primary, secondary, secondary, secondary}));

  click("layers.selected.page.5");
  ASSERT_TRUE(deckRuns(4));
  redraw();
  EXPECT_FALSE(enabled("layers.selected.page.next"));
  EXPECT_TRUE(enabled("layers.selected.page.previous"));
  EXPECT_EQ(kinds(shown, 5), (Kinds{secondary, secondary, secondary, secondary, primary}));

  click("layers.selected.page.previous");
  EXPECT_TRUE(deckRuns(3));
}

// The same deck on air: a scene editor's controls are held with the amber line, the live
// list's work and say that viewers see it at once; a scene editor's page line has no key hint.
TEST_F(MediaControlsPagesTests, OnAirItIsTurnedOnlyFromTheLiveList) {
  openStudio();
  onAir("worship");
  ASSERT_TRUE(deckRuns());
  const struct {
    bool live;
    const char* state;
    bool held;
    const char* line;
  } cases[] = {
      {false, "ON AIR NOW", true, "Page 1 of 5"},
      {true, "ON AIR NOW: CHANGES AT ONCE", false, "Page 1 of 5 \u00b7 \u2190 \u2192 turn it"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.live ? "live list" : "scene editor");
    controls(deck, each.live);
    EXPECT_EQ(state(), each.state);
    EXPECT_EQ(shows("layers.selected.media.fromlive"), each.held);
    EXPECT_EQ(enabled("layers.selected.page.next"), !each.held);
    EXPECT_EQ(enabled("layers.selected.page.2"), !each.held);
    EXPECT_EQ(text("layers.selected.page.count"), each.line);
    // The file can be changed from either.
    EXPECT_TRUE(enabled("layers.selected.file.change"));
  }
}

// A deck that does not run says where it works and still offers another file; a deck of loose
// pictures has no file to change. Once worship is put in Next, the next re-read brings the
// controls, and they go again when it leaves.
TEST_F(MediaControlsPagesTests, ADeckThatDoesNotRunOffersOnlyItsFile) {
  openStudio();
  controls(photos, false);
  EXPECT_TRUE(shows("layers.selected.media.idle"));
  EXPECT_FALSE(shows("layers.selected.file.change"));

  controls(deck, true);
  EXPECT_EQ(state(), std::nullopt);
  EXPECT_TRUE(shows("layers.selected.media.idle"));
  EXPECT_FALSE(shows("layers.selected.page.count"));
  EXPECT_TRUE(shows("layers.selected.file.change"));

  inNext("worship");
  ASSERT_TRUE(deckRuns());
  redraw();
  EXPECT_FALSE(shows("layers.selected.media.idle"));
  EXPECT_TRUE(shows("layers.selected.page.count"));

  inNext("sermon");
  ASSERT_TRUE(eventually([&] { return !rig->inputs().pages(deck); }));
  redraw();
  EXPECT_TRUE(shows("layers.selected.media.idle"));
  EXPECT_FALSE(shows("layers.selected.page.count"));
}

// "Change the file…" asks for a PDF; the deck chosen is saved, said, and still the deck's
// after the studio is opened again. Cancelling changes nothing, not even the result line.
TEST_F(MediaControlsPagesTests, ChangingTheFileIsSavedAndSaid) {
  const std::filesystem::path other = folder / "Easter.pdf";
  TestSupport::writeNumberedDeck(other, 3);
  openStudio();
  controls(deck, false);

  click("layers.selected.file.change");
  QFileDialog* dialog = shownPicker();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->nameFilters().front().contains(QStringLiteral("*.pdf")));
  dialog->reject();
  QApplication::processEvents();
  EXPECT_FALSE(shows("layers.selected.said"));

  click("layers.selected.file.change");
  choose(other);
  EXPECT_EQ(text("layers.selected.said"), "Viewers see the change at the next Take.");
  EXPECT_EQ(rig->inputs().file(deck), Platform::Url::fromFilePath(other));
  // The re-read keeps the sentence.
  redraw();
  EXPECT_TRUE(shows("layers.selected.said"));

  reopen();
  EXPECT_EQ(rig->inputs().file(deck), Platform::Url::fromFilePath(other));
}

// In the live window the key map's arrows turn the selected deck even while one of its own
// buttons has the keyboard focus; the focus stays where it was, and the page line follows.
TEST_F(MediaControlsPagesTests, TheLiveWindowsArrowsTurnTheDeckPastItsButtons) {
  openStudio();
  inNext("worship");
  ASSERT_TRUE(deckRuns());
  rig->layers().showList(true);
  rig->layers().select(StreamBase::LayerID("worship-deck"));
  QovVovividir::LiveModel model;
  QovVovividir::LiveKeys keys;
  keys.install(*rig, model);
  controls(deck, true);
  stage->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(stage.get()));
  QWidget* next = find("layers.selected.page.next");
  ASSERT_NE(next, nullptr);
  next->setFocus();

  QTest::keyClick(next, Qt::Key_Right);
  ASSERT_TRUE(deckRuns(1));
  QTest::keyClick(next, Qt::Key_Right);
  ASSERT_TRUE(deckRuns(2));
  EXPECT_EQ(QApplication::focusWidget(), next);
  redraw();
  EXPECT_EQ(text("layers.selected.page.count").substr(0, 11), "Page 3 of 5");

  QTest::keyClick(next, Qt::Key_Left);
  EXPECT_TRUE(deckRuns(1));
  keys.remove();
}

}  // namespace
