#include <gtest/gtest.h>

#include <QPalette>
#include <QTest>

#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/SavedDestinations.h"
#include "QovVovividir/ThisSunday/Order/SundayPartsFixture.h"
#include "QovVovividir/ThisSunday/Page/StepStrip.h"
#include "QovVovividir/ThisSunday/Page/StepStripButton.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"

namespace {

using QovVovividir::StepStrip;
using QovVovividir::StepStripButton;
using QovVovividir::SundayStep;
using QovVovividir::ThisSundayModel;
using Rail = ThisSundayModel::RailState;

// Wednesday 2029-01-03, noon UTC: a week day between two Sundays.
const Platform::Date wednesday = Platform::Date::fromUnixSeconds(1'862'136'000);
constexpr double week = 7 * 24 * 3600;

// One step's button as a person sees it: its dot's state, its name, the amber words after it
// and its help text.
struct Shown {
  Rail state = Rail::unseen;
  std::string name;
  std::optional<std::string> count;
  std::string tooltip;
  bool operator==(const Shown&) const = default;
  friend void PrintTo(const Shown& shown, std::ostream* out) {
    *out << "{" << static_cast<int>(shown.state) << ", " << shown.name << ", "
         << shown.count.value_or("-") << ", " << shown.tooltip << "}";
  }
};

// The strip over the church's real studio (its plan, checks and destinations) and the screen's
// real model, on a Wednesday.
class StepStripTest : public SundayPartsFixtures::SundayPartsTest {
 protected:
  void TearDown() override {
    strip.reset();
    SundayPartsTest::TearDown();
  }

  void makeStrip() {
    openParts(SundayPartsFixtures::numberedParts(2));
    model = std::make_unique<ThisSundayModel>(defaults, [this] { return now; });
    strip = std::make_unique<StepStrip>(*rig, *model);
    strip->resize(1100, 40);
    // On the screen's canvas, as the screen shows it.
    QPalette canvas = strip->palette();
    canvas.setColor(QPalette::Window, QovVovividir::Theme::canvas());
    strip->setPalette(canvas);
    strip->setAutoFillBackground(true);
    strip->show();
    settleAll();
  }

  StepStripButton& button(SundayStep of) const {
    const std::string name = "sunday.step." + std::to_string(QovVovividir::number(of));
    auto* found =
        dynamic_cast<StepStripButton*>(strip->findChild<QWidget*>(QString::fromStdString(name)));
    EXPECT_NE(found, nullptr) << name;
    if (found == nullptr) throw std::runtime_error(name);
    return *found;
  }
  Shown shown(SundayStep of) const {
    const StepStripButton& read = button(of);
    return {read.status().state, read.text().toStdString(),
            read.count() ? std::optional(read.count()->toStdString()) : std::nullopt,
            read.toolTip().toStdString()};
  }

  std::unique_ptr<StepStrip> strip;
  Platform::Date now = wednesday;
};

// The church's sound desk is not connected (one check row to fix) and its website has no stream
// key; the order of service was opened this week.
TEST_F(StepStripTest, EachStepSaysWhereThePersonIsWhatTheySawAndWhatNeedsFixing) {
  makeStrip();
  ViewTests::saveDestination(*rig, "d1", Studio::SavedDestination::Kind::custom, "Church site",
                             "rtmp://127.0.0.1:1/live", std::nullopt);
  rig->sunday().visit(QovVovividir::number(SundayStep::order), now);
  settleAll();
  std::size_t toFix = 0;
  for (const Studio::SundayCheck& row : rig->sunday().checks(now)) {
    if (row.state == HealthWatch::HealthState::fix) ++toFix;
  }
  ASSERT_GT(toFix, 0u);
  const std::string count = std::to_string(toFix) + " to fix";

  const std::vector<Shown> expected = {
      {Rail::here, "Stream", std::nullopt, "You are here"},
      {Rail::toFix, "Where", std::nullopt, "Church site needs its key"},
      {Rail::unseen, "Content", std::nullopt, "Slides and content"},
      {Rail::seen, "Order", std::nullopt, "Seen"},
      {Rail::unseen, "People see", std::nullopt, "What people see"},
      {Rail::toFix, "Check", count, count},
      {Rail::unseen, "Ready", std::nullopt, "Ready"},
  };
  for (std::size_t index = 0; index < expected.size(); ++index) {
    EXPECT_EQ(shown(QovVovividir::sundaySteps[index]), expected[index]) << index + 1;
  }
  EXPECT_EQ(strip->findChildren<QWidget*>(QStringLiteral("sunday.steps.connector")).size(), 6);
  ViewTests::saveGrab(*strip, "SundayScreen", "strip-stream-shown");

  // The shown step wins over what it has to fix; the count goes with it.
  QTest::mouseClick(&button(SundayStep::check), Qt::LeftButton);
  settleAll();
  EXPECT_EQ(model->step.get(), SundayStep::check);
  EXPECT_EQ(shown(SundayStep::check), (Shown{Rail::here, "Check", std::nullopt, "You are here"}));
  EXPECT_EQ(shown(SundayStep::stream).state, Rail::unseen) << "showing a step records nothing";
  EXPECT_TRUE(rig->sunday().plan().visited.contains(QovVovividir::number(SundayStep::check)));
  ViewTests::saveGrab(*strip, "SundayScreen", "strip-check-shown");
}

// A click on the shown step records the visit again; visits of last week's plan count as none.
TEST_F(StepStripTest, AClickRecordsTheVisitAndLastWeeksVisitsShowAsNotSeen) {
  makeStrip();
  QTest::mouseClick(&button(SundayStep::stream), Qt::LeftButton);
  settleAll();
  EXPECT_EQ(rig->sunday().plan().visited, (std::set<std::int64_t>{1}));
  QTest::mouseClick(&button(SundayStep::people), Qt::LeftButton);
  settleAll();
  EXPECT_EQ(shown(SundayStep::stream).state, Rail::seen);
  EXPECT_EQ(shown(SundayStep::people).state, Rail::here);

  now = Platform::Date::fromUnixSeconds(now.unixSeconds() + week);
  model->step.set(SundayStep::ready);
  settleAll();
  EXPECT_EQ(shown(SundayStep::stream),
            (Shown{Rail::unseen, "Stream", std::nullopt, "This week's stream"}));
  EXPECT_EQ(shown(SundayStep::people).state, Rail::unseen);
}

}  // namespace
