// When the check list tests the destinations again, on the studio's manual clock: as it comes
// on screen and every minute while it stays, never while it is hidden or a service runs, and
// when "Check again" is pressed, which then shows the time.
#include <QTest>

#include <functional>
#include <memory>

#include "CheckEverythingFixture.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/ThisSunday/Page/CheckAgainButton.h"
#include "Support/ScopedVariables.h"

namespace {

using namespace CheckEverythingTests;
using QovVovividir::CheckAgainButton;

class CheckEverythingRetestTest : public CheckEverythingTest {
 protected:
  void TearDown() override {
    again.reset();
    CheckEverythingTest::TearDown();
  }

  // A church with one destination with a key, on a closed port: each test answers at once.
  void openKeyedChurch() {
    openChurch({part(1, {"camA"})}, {{"camA", InputHealth::receiving()}});
    save("church", Kind::custom, "Church server", "a-key");
  }
  // Seconds of the studio's clock at the last run of the checks; none before any.
  std::optional<double> checkedAt() const {
    const std::optional<Platform::Date> checked = rig->sunday().checked();
    if (!checked) return std::nullopt;
    return checked->seconds(start);
  }

  // The people of New York, written in US English.
  const TestSupport::ScopedVariables words{
      {{"LC_ALL", std::string("en_US.UTF-8")}, {"TZ", std::string("UTC")}}};
  // The words shown, a narrow space before AM or PM written as a plain one (locale data differ
  // there).
  std::string checkedWords() const {
    return QString(again->checked().text()).replace(QChar(0x202f), QChar(' ')).toStdString();
  }

  std::unique_ptr<CheckAgainButton> again;
};

// Over two minutes and more: the list tests at once as it comes on screen, then each minute;
// hidden it tests nothing, and back on screen it tests at once again.
TEST_F(CheckEverythingRetestTest, TheMinuteTestsRunOnlyWhileTheListIsShown) {
  openKeyedChurch();
  EXPECT_EQ(checkedAt(), std::nullopt);
  struct Step {
    const char* what;
    std::function<void()> act;
    std::optional<double> checked;
  };
  const std::vector<Step> steps{
      {"shown", [&] { showList(); }, 0},
      {"59 seconds on", [&] { tick(59); }, 0},
      {"a minute on", [&] { tick(1); }, 60},
      {"hidden",
       [&] {
         list->hide();
         settleAll();
       },
       60},
      {"two minutes hidden", [&] { tick(120); }, 60},
      {"shown again",
       [&] {
         list->show();
         settleAll();
       },
       180},
      {"a minute on again", [&] { tick(60); }, 240},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(checkedAt(), step.checked);
  }
}

// Before any check only the button shows; a press runs the checks and shows their time, and the
// time follows the runs of the list too.
TEST_F(CheckEverythingRetestTest, CheckAgainShowsTheTimeOfTheLastCheck) {
  openKeyedChurch();
  again = std::make_unique<CheckAgainButton>(*rig, [this] { return now(); });
  again->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(again.get()));
  settleAll();
  EXPECT_FALSE(again->checked().isVisibleTo(again.get()));
  EXPECT_EQ(again->button().text().toStdString(), "Check again");
  EXPECT_EQ(again->button().objectName().toStdString(), "sunday.check.again");
  ViewTests::saveGrab(*again, "SundayChecks", "check-again-before");

  tick(5);
  QTest::mouseClick(&again->button(), Qt::LeftButton, {}, again->button().rect().center());
  settleAll();
  EXPECT_EQ(checkedAt(), 5);
  EXPECT_TRUE(settledUntil([&] { return rig->sunday().probe("church").has_value(); }))
      << "the press tested the destination";
  EXPECT_TRUE(again->checked().isVisibleTo(again.get()));
  EXPECT_EQ(checkedWords(), "Checked 2:30 PM");
  ViewTests::saveGrab(*again, "SundayChecks", "check-again-after");

  tick(55);
  showList();
  tick();
  EXPECT_EQ(checkedWords(), "Checked 2:31 PM");
}

// A run of the checks that the button did not start, with the studio's clock standing still,
// shows its time as soon as it is made.
TEST_F(CheckEverythingRetestTest, CheckAgainFollowsEveryRunAtOnce) {
  openKeyedChurch();
  again = std::make_unique<CheckAgainButton>(*rig, [this] { return now(); });
  again->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(again.get()));
  settleAll();
  ASSERT_FALSE(again->checked().isVisibleTo(again.get()));

  rig->sunday().checkAgain(now().advanced(60));
  settleAll();
  EXPECT_TRUE(again->checked().isVisibleTo(again.get()));
  EXPECT_EQ(checkedWords(), "Checked 2:31 PM");
}

}  // namespace
