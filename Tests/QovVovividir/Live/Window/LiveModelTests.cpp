/*
 * Checks the live window's model on its own, with no studio or window open: its starting values,
 * the text of its clock, the screen names it accepts and the page names it reports. Its fields are
 * also watched, since they must tell their observers of real changes only.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QovVovividir/Live/Window/LiveModel.h"

namespace {

using QovVovividir::LiveModel;
using QovVovividir::PreparePage;
using Screen = LiveModel::Screen;

TEST(LiveModel, StartsOnTheLiveScreenWithThisSundayAndEverySheetClosed) {
  LiveModel model;
  EXPECT_EQ(model.screen.get(), Screen::live);
  EXPECT_EQ(model.preparePage.get(), PreparePage::thisSunday);
  for (const auto* flag : {&model.goLive, &model.end, &model.nextService, &model.addLayer,
                           &model.setPIN, &model.enterPIN, &model.reordering, &model.compact}) {
    EXPECT_FALSE(flag->get());
  }
  EXPECT_EQ(model.removing.get(), std::nullopt);
}

TEST(LiveModel, TheClockDropsTheFractionAndNeverGoesBelowZero) {
  // 3661.5 is one hour, one minute and one second with the half dropped, and 360000 shows that
  // hours run past two digits. Infinity and NaN give zero, but a finite value too large for a
  // signed 64-bit count stops at its maximum, 9223372036854775807 seconds, which is the last row's
  // text.
  const struct {
    double seconds;
    const char* text;
  } table[] = {{0, "00:00:00"},
               {59.99, "00:00:59"},
               {3661.5, "01:01:01"},
               {-12, "00:00:00"},
               {360000, "100:00:00"},
               {std::nan(""), "00:00:00"},
               {-0.0, "00:00:00"},
               {-std::numeric_limits<double>::infinity(), "00:00:00"},
               {std::numeric_limits<double>::infinity(), "00:00:00"},
               {std::numeric_limits<double>::denorm_min(), "00:00:00"},
               {9.2233720368547e18, "2562047788015194:27:12"},
               {1e300, "2562047788015215:30:07"}};
  for (const auto& row : table) {
    EXPECT_EQ(LiveModel::clock(row.seconds), row.text) << row.seconds;
  }
}

TEST(LiveModel, AScreenIsNamedExactlyByItsTitle) {
  EXPECT_EQ(LiveModel::screenNamed("Live"), Screen::live);
  EXPECT_EQ(LiveModel::screenNamed("Prepare"), Screen::prepare);
  EXPECT_EQ(LiveModel::screenNamed("After"), Screen::after);
  EXPECT_EQ(LiveModel::screenNamed("live"), std::nullopt);
  EXPECT_EQ(LiveModel::screenNamed(""), std::nullopt);
}

TEST(LiveModel, AnEqualWriteTellsNoObserver) {
  LiveModel model;
  int told = 0;
  const auto watching = model.goLive.observe([&](bool) { ++told; });
  const auto watchingScreen = model.screen.observe([&](Screen) { ++told; });
  model.goLive.set(false);
  model.screen.set(Screen::live);
  // Also shows that observing a field does not itself call back with the current value.
  EXPECT_EQ(told, 0);
  model.screen.set(Screen::after);
  EXPECT_EQ(told, 1);
}

TEST(LiveModel, EachFieldTellsOnlyItsOwnObserversOfARealChange) {
  LiveModel model;
  Studio::LayerItem row{};
  row.id = StreamBase::LayerID("worship-cam");
  row.name = "Front camera";
  int removing = 0;
  int goLive = 0;
  const auto watchingRemoving = model.removing.observe([&](const auto&) { ++removing; });
  const auto watchingGoLive = model.goLive.observe([&](bool) { ++goLive; });
  model.removing.set(row);
  model.removing.set(row);
  EXPECT_EQ(removing, 1) << "an equal row is no change";
  // Keeps the id and changes the name alone, so a row counts as changed even when it stands for
  // the same layer.
  Studio::LayerItem renamed = row;
  renamed.name = "Side camera";
  model.removing.set(renamed);
  model.end.set(true);
  model.compact.set(true);
  EXPECT_EQ(removing, 2);
  EXPECT_EQ(goLive, 0);
}

TEST(PreparePage, EachPageIsReportedUnderItsOwnName) {
  using Report = Telemetry::TelemetryEvent::PreparePage;
  // Listed in the order of preparePages, because one index walks both; a page added there needs
  // its report at the same place here.
  const Report expected[] = {Report::thisSunday, Report::setup,   Report::scenes, Report::holdingSlide,
                             Report::sound,      Report::sources, Report::library};
  for (std::size_t index = 0; index < QovVovividir::preparePages.size(); ++index) {
    EXPECT_EQ(QovVovividir::report(QovVovividir::preparePages[index]), expected[index]);
  }
}

}  // namespace
