/*
 * Checks how wide the properties panel beside the layer list becomes, first through the static
 * width functions and then on a shown widget. A width comes from a running drag, else from the
 * settings, else from the standard 320, and is held between 280 and 520 before the list's own room
 * is taken into account. The widget tests build a Region, call showSelection to make the divider
 * and the inspector, and let Qt's events run before they measure. A drag or a double click on the
 * divider writes the width back to the settings, where a later region finds it.
 */
#include "QovVovividir/Layers/Inspector/PropertiesRegion.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "QovVovividir/Kit/Layout/PaneDivider.h"
#include "QovVovividir/Kit/Look/DarkScheme.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SectionTitle.h"
#include "QovVovividir/Support/Grabs.h"
#include "SetupStore/Defaults.h"
#include "SetupStore/UserDefaultsPreferences.h"
#include "Support/TemporaryFolder.h"

namespace {

using QovVovividir::PaneDivider;
using QovVovividir::PropertiesRegion;
using Value = SetupStore::Defaults::Value;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(PropertiesRegionWidth, ShownWidthPrefersTheDragThenTheStoredWidthWithinTheRange) {
  struct Case {
    const char* name;
    std::optional<double> stored;
    std::optional<double> dragged;
    double expected;
  };
  // Infinities count as numbers and land on the nearer limit, while NaN counts as no value at all
  // and passes the choice on to the next source.
  const Case cases[] = {
      {"first use", std::nullopt, std::nullopt, 320},
      {"stored inside the range", 400, std::nullopt, 400},
      {"stored 600", 600, std::nullopt, 520},
      {"stored 100", 100, std::nullopt, 280},
      {"stored negative", -40, std::nullopt, 280},
      {"stored 1e300", 1e300, std::nullopt, 520},
      {"stored +inf", inf, std::nullopt, 520},
      {"stored -inf", -inf, std::nullopt, 280},
      {"stored NaN is no number", nan, std::nullopt, 320},
      {"the drag wins over the stored width", 400, 300, 300},
      {"a dragged NaN falls back to the stored width", 400, nan, 400},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(PropertiesRegion::shownWidth(each.stored, each.dragged), each.expected);
  }
}

TEST(PropertiesRegionWidth, PanelLeavesTheListItsRoomButNeverNarrowerThanItsLeast) {
  struct Case {
    double region;
    std::optional<double> stored;
    double expected;
  };
  // The list keeps 560 and the divider takes 9, so the panel may have the region less 569: 888
  // leaves 319, and 1000 leaves 431 of a stored 500. At 800 only 231 would be left, so the least
  // width of 280 wins and the list gives way. A NaN region also yields 280, whatever is stored.
  const Case cases[] = {
      {889, std::nullopt, 320}, {888, std::nullopt, 319}, {800, std::nullopt, 280},
      {0, std::nullopt, 280},   {2000, 600, 520},         {2000, 100, 280},
      {1000, 500, 431},         {-inf, std::nullopt, 280}, {nan, 400, 280},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.region);
    EXPECT_EQ(PropertiesRegion::panelWidth(each.region, each.stored, std::nullopt), each.expected);
  }
}

// A region over real settings in a folder of the test's own, with a label for the list and a
// plain widget standing in for the layer inspector.
struct Region {
  explicit Region(int width = 1200) {
    auto list = std::make_unique<QLabel>(QStringLiteral("Layers"));
    list->setObjectName(QStringLiteral("list"));
    list->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The factory captures this to count its calls, so a Region must stay where it was built.
    region = std::make_unique<PropertiesRegion>(defaults, std::move(list), [this] {
      ++inspectorsMade;
      auto standIn = std::make_unique<QWidget>();
      standIn->setObjectName(QStringLiteral("inspector.standIn"));
      // Without this a child widget leaves its background to its parent, and the panel colour set
      // below would not be painted.
      standIn->setAutoFillBackground(true);
      QPalette palette = standIn->palette();
      palette.setColor(QPalette::Window, QovVovividir::Theme::panel());
      standIn->setPalette(palette);
      auto* column = new QVBoxLayout(standIn.get());
      column->addWidget(new QovVovividir::SectionTitle(QStringLiteral("MEDIA"),
                                                       QStringLiteral("Paused"), true));
      column->addStretch(1);
      return standIn;
    });
    region->setPalette(QovVovividir::darkPalette());
    region->resize(width, 500);
    region->show();
    // Sizes are read from real layouts, so the window has to be on screen before a test measures
    // anything.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(region.get()));
  }

  std::optional<Value> stored() { return defaults.value(PropertiesRegion::key); }
  // The assertion ends only this helper, not the test that called it; a failed store is reported,
  // but the caller runs on.
  void store(const Value& value) { ASSERT_TRUE(defaults.set(PropertiesRegion::key, value)); }
  // The text is stored as it stands, as the bytes of a Data value, so a test can also store
  // something that is not valid JSON.
  void storeJson(const std::string& json) { store(SetupStore::Defaults::Data{json}); }
  // Call it only while a selection is shown: inspector() is null otherwise.
  int panel() const { return region->inspector()->width(); }

  // Declaration order matters: the settings file lies in the folder and the region is built over
  // the settings. Destruction runs the other way, so the region goes first and the folder last.
  TestSupport::TemporaryFolder folder;
  SetupStore::Defaults defaults{folder / "defaults.json"};
  int inspectorsMade = 0;
  std::unique_ptr<PropertiesRegion> region;
};

double storedWidth(SetupStore::Defaults& defaults) {
  SetupStore::UserDefaultsPreferences preferences(defaults);
  // A missing width becomes NaN, which equals nothing, itself included, so an EXPECT_EQ on the
  // result fails when nothing was stored.
  return preferences.value<double>(PropertiesRegion::key).value_or(nan);
}

TEST(PropertiesRegion, WithoutASelectionTheListFillsTheRegion) {
  Region fixture;
  EXPECT_EQ(fixture.region->divider(), nullptr);
  EXPECT_EQ(fixture.region->inspector(), nullptr);
  EXPECT_EQ(fixture.region->list()->width(), 1200);
  ViewTests::saveGrab(*fixture.region, "Kit", "properties-none");

  fixture.region->showSelection(true);
  QApplication::processEvents();
  ASSERT_NE(fixture.region->divider(), nullptr);
  EXPECT_EQ(fixture.region->divider()->objectName(), QStringLiteral("pane.Properties"));
  EXPECT_EQ(fixture.panel(), 320);
  // Of 1200, the divider takes 9 and the panel 320, which leaves the list 871.
  EXPECT_EQ(fixture.region->list()->width(), 1200 - 9 - 320);
  EXPECT_EQ(fixture.region->inspector()->x(), 1200 - 320);
  ViewTests::saveGrab(*fixture.region, "Kit", "properties-selected");

  fixture.region->showSelection(false);
  QApplication::processEvents();
  EXPECT_EQ(fixture.region->divider(), nullptr);
  EXPECT_EQ(fixture.region->inspector(), nullptr);
  EXPECT_EQ(fixture.region->list()->width(), 1200);
  EXPECT_FALSE(fixture.stored()) << "nothing is stored without a drag";
}

TEST(PropertiesRegion, ReadsTheStoredWidthAndPassesOverValuesOfAnotherKind) {
  struct Case {
    const char* name;
    std::optional<Value> stored;
    int expected;
  };
  // Only a Data value whose JSON is a number counts. The string, integer and boolean settings fall
  // back to 320 even where they say 400, and a width of 400.5 is shown as 401 whole pixels.
  const Case cases[] = {
      {"a stored double", Value(SetupStore::Defaults::Data{"400.5"}), 401},
      {"a whole number in JSON", Value(SetupStore::Defaults::Data{"450"}), 450},
      {"600 shows as 520", Value(SetupStore::Defaults::Data{"600.0"}), 520},
      {"1e300", Value(SetupStore::Defaults::Data{"1e300"}), 520},
      {"negative", Value(SetupStore::Defaults::Data{"-3.0"}), 280},
      {"text in JSON", Value(SetupStore::Defaults::Data{"\"wide\""}), 320},
      {"not JSON at all", Value(SetupStore::Defaults::Data{"NaN"}), 320},
      {"a string setting", Value(std::string("400")), 320},
      {"an integer setting", Value(std::int64_t{400}), 320},
      {"a boolean setting", Value(true), 320},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // Each case gets a Region with a folder of its own, so no stored width carries over to the
    // next one.
    Region fixture;
    fixture.store(*each.stored);
    fixture.region->showSelection(true);
    QApplication::processEvents();
    EXPECT_EQ(fixture.panel(), each.expected);
  }
}

TEST(PropertiesRegion, NarrowRegionKeepsThePanelAtItsLeastAndTheListGetsTheRest) {
  Region fixture(800);
  fixture.region->showSelection(true);
  QApplication::processEvents();
  EXPECT_EQ(fixture.panel(), 280);
  // The list is left with 511, less than the 560 it gets when there is room.
  EXPECT_EQ(fixture.region->list()->width(), 800 - 9 - 280);

  // 889 is the narrowest region that fits all three parts: 560 + 9 + 320.
  fixture.region->resize(889, 500);
  QApplication::processEvents();
  EXPECT_EQ(fixture.panel(), 320) << "follows the region's width";
}

TEST(PropertiesRegion, DragChangesThePanelAtOnceAndStoresOnlyAtTheEnd) {
  Region fixture;
  fixture.region->showSelection(true);
  QApplication::processEvents();
  PaneDivider* divider = fixture.region->divider();
  // The band moves with the panel it widens: the pointer's places are on the screen.
  const QPoint from = divider->mapToGlobal(divider->rect().center());
  // Converts at the moment of the call, because the divider's own coordinates shift as it moves.
  // After the first move has carried it 30 to the left, at(-60) lies only 30 left of its centre.
  const auto at = [&](int travel) { return divider->mapFromGlobal(from + QPoint(travel, 0)); };
  QTest::mousePress(divider, Qt::LeftButton, {}, at(0));
  QTest::mouseMove(divider, at(-30));
  // The layout must move the divider here, or the next at() would be worked out from its old
  // place.
  QApplication::processEvents();
  EXPECT_EQ(fixture.panel(), 350) << "towards the list widens the panel";
  EXPECT_EQ(divider->x(), 1200 - 350 - 9);
  QTest::mouseMove(divider, at(-60));
  QApplication::processEvents();
  EXPECT_EQ(fixture.panel(), 380);
  EXPECT_FALSE(fixture.stored()) << "nothing is stored while the drag runs";
  EXPECT_EQ(divider->readoutText(), QStringLiteral("Properties 380 px"));
  ViewTests::saveGrab(*fixture.region, "Kit", "properties-mid-drag");
  // Released where the last move ended, so the release adds no travel and 380 is what gets stored.
  QTest::mouseRelease(divider, Qt::LeftButton, {}, at(-60));
  EXPECT_EQ(storedWidth(fixture.defaults), 380);

  // Every later region starts at the remembered width.
  auto later = std::make_unique<PropertiesRegion>(
      fixture.defaults, std::make_unique<QWidget>(), [] { return std::make_unique<QWidget>(); });
  // Wide enough for the stored width to show unchanged: 1200 less 569 leaves 631, more than 380.
  later->resize(1200, 500);
  later->showSelection(true);
  later->show();
  QApplication::processEvents();
  EXPECT_EQ(later->inspector()->width(), 380);
}

TEST(PropertiesRegion, DoubleClickReturnsThePanelToTheStandardWidthAndStoresIt) {
  Region fixture;
  fixture.storeJson("500.0");
  fixture.region->showSelection(true);
  QApplication::processEvents();
  ASSERT_EQ(fixture.panel(), 500);
  QTest::mouseDClick(fixture.region->divider(), Qt::LeftButton, {},
                     fixture.region->divider()->rect().center());
  QApplication::processEvents();
  EXPECT_EQ(fixture.panel(), 320);
  // The standard width is written as a value of its own; the setting is not removed.
  EXPECT_EQ(storedWidth(fixture.defaults), 320);
}

TEST(PropertiesRegion, EachSelectionMakesAFreshInspector) {
  Region fixture;
  fixture.region->showSelection(true);
  // No events run between the two calls, so the counts below also require the first divider and
  // inspector to have left the child tree at once, not at some later turn of the event loop.
  fixture.region->showSelection(true);
  EXPECT_EQ(fixture.inspectorsMade, 2);
  EXPECT_EQ(fixture.region->findChildren<QWidget*>(QStringLiteral("pane.Properties")).size(), 1);
  EXPECT_EQ(fixture.region->findChildren<QWidget*>(QStringLiteral("inspector.standIn")).size(), 1);
}

}  // namespace
