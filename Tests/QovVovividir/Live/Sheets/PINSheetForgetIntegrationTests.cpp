// "Forgot the PIN?" of the sheet that leaves the Volunteer view, over the real studio holder
// whose forget request refuses while a service is live and otherwise signs the user out. The
// sheet only shows what the request answers; the holder's own tests cover the sign-out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Account/RigHostFixture.h"
#include "QovVovividir/Live/Sheets/PINSheet.h"
#include "QovVovividir/Live/Sheets/PINSheetDriver.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Session/VolunteerLock.h"

namespace PINSheetTests {
namespace {

using QovVovividir::LiveModel;
using QovVovividir::PINSheet;

// Every test begins with user "c1" signed in and the studio locked with the PIN 2580. A test then
// opens a sheet over that studio, mostly through leaving(), and works it through the driver it
// gets back.
class PINSheetForgetTest : public ViewTests::RigHostFixture, public ::testing::Test {
 protected:
  void SetUp() override {
    // The PIN and the lock are written through a separate VolunteerLock on the same stores before
    // the host opens, so the rig's own lock finds them there and starts locked.
    Studio::VolunteerLock earlier(pins, defaults);
    ASSERT_TRUE(earlier.setPIN("2580"));
    earlier.lock();
    host->open(identity("c1"));
    ASSERT_TRUE(host->rig()->lock().isLocked());
    window.show();
  }

  // The driver holds a reference to the sheet, so it is good only until the next call or reset
  // replaces that sheet. The flag is set first, as it would be when a person asks to leave the
  // view.
  PINSheetDriver leaving(PINSheet::Forgot forget) {
    model.enterPIN.set(true);
    sheet.reset(PINSheet::leavingUse(*host->rig(), model, std::move(forget),
                                     [] { return Platform::Date{810'000'000}; }, &window));
    sheet->open();
    settle();
    return {*sheet};
  }
  // The holder's request for the signed-in user, counted.
  PINSheet::Forgot forgetting() {
    return [this] {
      // Counted before the request is passed on, so a refused request counts too.
      ++asked;
      return host->forgetPIN(identity("c1"));
    };
  }
  bool signedIn() { return session->identity().get().has_value(); }

  int asked = 0;
  LiveModel model;
  QWidget window;
  // Declared after the model and the window it is built on, so it is destroyed before them.
  std::unique_ptr<PINSheet> sheet;
};

TEST_F(PINSheetForgetTest, OnlyTheLeavingUseGivenAForgetActionOffersIt) {
  struct Case {
    const char* what;
    bool setting;
    bool forget;
    bool offered;
  };
  for (const Case& each : std::vector<Case>{{"setting", true, false, false},
                                            {"leaving without a forget action", false, false, false},
                                            {"leaving with one", false, true, true}}) {
    SCOPED_TRACE(each.what);
    if (each.setting) {
      sheet.reset(PINSheet::settingUse(*host->rig(), model, &window));
    } else {
      // An empty Forgot is how a caller says there is no forget action.
      leaving(each.forget ? forgetting() : PINSheet::Forgot{});
    }
    // Where it is not offered the button does not exist at all; a hidden one would fail here.
    EXPECT_EQ(PINSheetDriver{*sheet}.button("pin.forgot") != nullptr, each.offered);
  }
  EXPECT_EQ(asked, 0);
}

TEST_F(PINSheetForgetTest, WhileLiveItShowsTheHoldersSentenceAndKeepsTheTypedText) {
  Studio::Rig& rig = *host->rig();
  // The studio starts up on its own time, and the service can begin only once the runner is ready.
  ASSERT_TRUE(eventually([&] { return rig.isLaunched() && rig.runner().isReady(); }));
  ASSERT_EQ(rig.session().goLive("Sunday", true, {}, false, false), std::nullopt);
  PINSheetDriver pin = leaving(forgetting());
  // Half of the PIN, so there is typed text for the refusal to leave alone.
  pin.type("25");
  pin.click("pin.forgot");
  EXPECT_EQ(asked, 1);
  // Read without settling first: the holder's answer has to be on show as soon as the click
  // returns.
  EXPECT_EQ(pin.problem(), "End the service first, then sign in again to forget the PIN.");
  EXPECT_EQ(pin.field().text(), "25");
  EXPECT_TRUE(sheet->isVisible());
  // A sign-out would arrive later, as the next test shows, so pending work is let through before
  // checking that none happened.
  settle();
  EXPECT_TRUE(signedIn());
  EXPECT_TRUE(rig.lock().isLocked());
  EXPECT_TRUE(rig.lock().hasPIN());
  ViewTests::saveGrab(*sheet, "Volunteer", "leave-forgot-while-live");

  bool ended = false;
  rig.session().end([&] { ended = true; });
  // The callback writes to a local variable, so the test must not return before the service has
  // ended.
  ASSERT_TRUE(eventually([&] { return ended; }));
}

TEST_F(PINSheetForgetTest, OutsideAServiceItAsksTheHolderOnceAndClearsTheProblem) {
  PINSheetDriver pin = leaving(forgetting());
  // A wrong PIN puts a problem on show, so there is one for the forget request to clear.
  pin.typeAndSubmit("1111");
  ASSERT_EQ(pin.problem(), "That is not the PIN.");
  pin.click("pin.forgot");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(pin.problem(), std::nullopt);
  EXPECT_TRUE(eventually([&] { return !signedIn(); }));
  // Counted again once the sign-out is through, to catch a second request made along the way.
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace PINSheetTests
