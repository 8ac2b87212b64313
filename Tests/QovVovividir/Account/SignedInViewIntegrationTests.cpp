/*
 * Drives SignedInView over a real RigHost and checks three things together: what the window shows,
 * which studio the host holds open, and which telemetry events were recorded. Each test makes a
 * view for an identity through the fixture, changes the host's models or the account, lets the
 * changes settle and then reads the result. A view's life bounds that of its studio, so the tests
 * destroy views at chosen moments and look at the host afterwards.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Account/RigHostFixture.h"
#include "QovVovividir/Account/SignedInView.h"
#include "QovVovividir/Live/Toolbar/SegmentButton.h"
#include "QovVovividir/Live/Window/LiveView.h"
#include "QovVovividir/Support/Grabs.h"
#include "SetupStore/MacSettings.h"
#include "SetupStore/UserDefaultsPreferences.h"
#include "Telemetry/Client/Telemetry.h"

namespace {

using QovVovividir::LiveModel;
using QovVovividir::PreparePage;
using QovVovividir::RigHost;
using QovVovividir::SignedInView;
using Reported = Telemetry::TelemetryEvent;
using Screen = QovVovividir::LiveModel::Screen;
using ReportedPage = Telemetry::TelemetryEvent::PreparePage;
using ReportedScreen = Telemetry::TelemetryEvent::Screen;

struct SignedInViewTest : ViewTests::RigHostFixture, ::testing::Test {
  Telemetry::Telemetry telemetry;

  // The caller owns the view and gets it already shown and settled, so it can check at once. Tests
  // keep it as a local, which means it is gone before the telemetry and the host it was given.
  std::unique_ptr<SignedInView> show(const Identity& who) {
    auto view = std::make_unique<SignedInView>(*host, who, telemetry);
    view->resize(1200, 760);
    view->show();
    settle();
    return view;
  }
  // The screen the window's toolbar shows as the current one; "<none>" without a toolbar.
  static std::string screenShown(const QWidget& view) {
    for (const char* screen : {"Prepare", "Live", "After"}) {
      const QString name = QStringLiteral("toolbar.") + QString(screen).toLower();
      auto* segment = dynamic_cast<QovVovividir::SegmentButton*>(view.findChild<QWidget*>(name));
      if (segment != nullptr && segment->isCurrent()) return screen;
    }
    return "<none>";
  }
  // The screen events recorded so far.
  std::vector<Reported> screenEvents() const {
    // Kept in the order of recording with repeats left in, so a comparison also catches a screen
    // reported twice or out of turn.
    std::vector<Reported> shown;
    for (const Reported& event : events) {
      if (std::holds_alternative<Reported::ScreenViewed>(event.value)) shown.push_back(event);
    }
    return shown;
  }
};

TEST_F(SignedInViewTest, ShowsTheLiveWindowOfItsChurchWhileItLives) {
  const struct {
    const char* church;
    const char* name;
  } cases[] = {{"c1", "Grace"}, {"c2", "Hope"}, {"c3", ""}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.church);
    auto view = show(identity(each.church));
    ASSERT_NE(view->live(), nullptr);
    EXPECT_EQ(host->rig(), RigHost::current());
    EXPECT_TRUE(host->isOpenFor(identity(each.church)));
    EXPECT_EQ(view->live()->church(), each.name) << "a church not in the list has no name";
    EXPECT_EQ(screenShown(*view), "Live");
    EXPECT_EQ(view->live()->workspace(), host->models());
    EXPECT_EQ(&view->live()->screens(), &host->screens());
    if (std::string(each.church) == "c1") ViewTests::saveGrab(*view, "Shell", "signed-in");
    // The view has to go before the two checks below, as it is what keeps the rig open; the next
    // church then starts with no rig.
    view.reset();
    EXPECT_EQ(host->rig(), nullptr);
    EXPECT_EQ(RigHost::current(), nullptr);
  }
}

TEST_F(SignedInViewTest, FollowsTheStudiosScreenAndOffersItsForgetRequest) {
  auto view = show(identity("c1"));
  host->screens().screen.set(Screen::after);
  settle();
  EXPECT_EQ(screenShown(*view), "After");
  ViewTests::saveGrab(*view, "Shell", "signed-in-after");

  ASSERT_TRUE(view->live()->forgetPIN());
  // The first call fetches the request and the second runs it; running it returns nothing but
  // leaves "u1" under the key checked next.
  EXPECT_EQ(view->live()->forgetPIN()(), std::nullopt);
  EXPECT_EQ(defaults.value(RigHost::forgetForKey),
            std::optional<SetupStore::Defaults::Value>("u1"));
}

TEST_F(SignedInViewTest, OffersTheSignInOnlyWhileTheAccountNeedsOne) {
  auto view = show(identity("c1"));
  EXPECT_FALSE(view->live()->signIn());
  account->signInNeeded();
  settle();
  EXPECT_TRUE(view->live()->signIn());
}

TEST_F(SignedInViewTest, ReportsTheScreensAndThePagesOfPrepareOnly) {
  auto view = show(identity("c1"));
  LiveModel& screens = host->screens();
  // No event of its own, but the page is kept: opening Prepare next reports it together with
  // sound.
  screens.preparePage.set(PreparePage::sound);  // on Live: nothing
  screens.screen.set(Screen::prepare);
  screens.preparePage.set(PreparePage::scenes);
  screens.preparePage.set(PreparePage::library);
  screens.screen.set(Screen::after);
  screens.preparePage.set(PreparePage::setup);  // on After: nothing
  screens.screen.set(Screen::prepare);
  // Opened again at a new size, the studio starts on Live.
  SetupStore::UserDefaultsPreferences preferences(defaults);
  SetupStore::MacSettings(preferences).setHeadroom({{1440, true}});
  host->pictureSize().choose(1440);
  settle();
  EXPECT_EQ(screenShown(*view), "Live");
  // Asked of the host again, since the reference taken above dates from before the studio was
  // opened anew.
  host->screens().screen.set(Screen::after);
  // Eight events: Live at the start, Prepare with sound, its two page changes, After, Prepare with
  // the setup page chosen meanwhile, Live from the reopening, and After. Nothing settles after the
  // last change, so its event must be recorded as the screen is set.
  EXPECT_EQ(screenEvents(),
            (std::vector<Reported>{Reported::screen(ReportedScreen::live),
                                   Reported::screen(ReportedScreen::prepare, ReportedPage::sound),
                                   Reported::screen(ReportedScreen::prepare, ReportedPage::scenes),
                                   Reported::screen(ReportedScreen::prepare, ReportedPage::library),
                                   Reported::screen(ReportedScreen::after),
                                   Reported::screen(ReportedScreen::prepare, ReportedPage::setup),
                                   Reported::screen(ReportedScreen::live),
                                   Reported::screen(ReportedScreen::after)}));
}

TEST_F(SignedInViewTest, SwitchingChurchesShutsTheOldStudioDownOnceInEitherOrder) {
  for (const bool newFirst : {true, false}) {
    SCOPED_TRACE(newFirst ? "the new view made first" : "the old view deleted first");
    // Emptied each round so that index 0 stands for the first church's studio and 1 for the
    // second's.
    makers.clear();
    auto grace = show(identity("c1"));
    std::unique_ptr<SignedInView> hope;
    if (newFirst) {
      hope = show(identity("c2"));
      // The old view no longer shows a studio: the one open is the new church's.
      EXPECT_EQ(grace->live(), nullptr);
      // Deleting the old view late must leave the new church's studio running, which the checks
      // after the branches confirm.
      grace.reset();
    } else {
      grace.reset();
      EXPECT_EQ(RigHost::current(), nullptr);
      hope = show(identity("c2"));
    }
    settle();
    // Exactly two: a third would mean a studio was opened once too often, and with fewer the
    // indexes below would not hold.
    ASSERT_EQ(makers.size(), 2u);
    EXPECT_TRUE(inputsStopped(0));
    EXPECT_TRUE(inputsRunning(1));
    EXPECT_TRUE(host->rig()->engine().isRunning());
    EXPECT_TRUE(host->isOpenFor(identity("c2")));
    EXPECT_EQ(RigHost::current(), host->rig());
    ASSERT_NE(hope->live(), nullptr);
    EXPECT_EQ(hope->live()->church(), "Hope");
    hope.reset();
    EXPECT_TRUE(inputsStopped(1));
  }
}

}  // namespace
