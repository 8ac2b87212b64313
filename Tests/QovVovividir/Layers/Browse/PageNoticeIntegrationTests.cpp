/*
 * Runs the notice under a page's title against a real Chromium page served on this machine,
 * through its loading, failed and pop-up states. A test calls openAt() to start the page, then
 * show() to put the notice on a stage, and waits with runFor() while the browser and the notice's
 * timer catch up. The lines and the button are found by object name and checked for text, colour
 * and place.
 */
#include "QovVovividir/Layers/Browse/PageNotice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "InputKit/Adapters/Page/WebPageInput.h"
#include "InputKit/Contract/BrowseView.h"
#include "InputKit/Page/SmallBrowseHost.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Support/ChromiumPages.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Support/RigFixture.h"
#include "Support/UnansweredPort.h"
#include "Support/Web/PageServer.h"

namespace {

using InputActionsFixtures::record;
using InputActionsFixtures::withUrl;
using QovVovividir::PageNotice;
using QovVovividir::QovButton;
using RigFixtures::Kind;
using RigFixtures::SourceID;
using TestSupport::PageServer;
namespace Theme = QovVovividir::Theme;

const SourceID page("page");

// A church's studio whose web-page input is the program's own, in Chromium, showing pages of
// a local server; the studio's queue is turned in step with the host's clock, so the page and
// the notice's timer run as they would in the app.
class PageNoticeWithChromium : public RigFixtures::RigTest {
 protected:
  void TearDown() override {
    // The order matters: the notice was built on the rig, so it goes first, then the page is no
    // longer kept running, and then the base takes the studio down. Chromium ends in its own time,
    // hence the wait of up to 20 seconds. The rig is null if a test stopped before opening it.
    stage.reset();
    if (rig) rig->inputs().keepRunning({});
    RigTest::TearDown();
    EXPECT_TRUE(runFor(20, [&] { return maker->realInputsEnded(); }));
  }

  // Opens the studio with the page at that address, running.
  void openAt(const std::string& address) {
    // The maker has to be set before open(), which creates the inputs. It also gets web, through
    // which the tests later reach the running page.
    maker->real = ViewTests::chromiumPageMaker(main, web);
    Studio::SavedInputs::List inputs = RigFixtures::churchInputs();
    inputs.push_back(withUrl(record("page", "Hymn words", Kind::webPage), address));
    open(inputs);
    rig->inputs().keepRunning({page});
  }

  bool runFor(double seconds, const std::function<bool()>& until) {
    return ViewTests::runFor(main, seconds, until);
  }

  // The notice pointer is usable only while this stage stands, as another show() replaces the
  // stage. The fixed width makes long sentences wrap.
  PageNotice& show(int width = 260) {
    stage = std::make_unique<KitTests::Stage>();
    notice = stage->add(new PageNotice(*rig, page, "browse"));
    notice->setFixedWidth(width);
    stage->present();
    return *notice;
  }
  // The suffix includes its dot: ".state" finds "browse.state", from the prefix handed to
  // PageNotice in show().
  QLabel& line(const char* suffix) {
    auto* found = notice->findChild<QLabel*>(QStringLiteral("browse") + suffix);
    EXPECT_NE(found, nullptr) << suffix;
    return *found;
  }
  QovButton& popUp() {
    auto* found = notice->findChild<QovButton*>(QStringLiteral("browse.openpop"));
    EXPECT_NE(found, nullptr);
    return *found;
  }
  // The stage grown to the lines the notice holds now, as its container would give them room.
  void grab(const std::string& state) {
    stage->adjustSize();
    ViewTests::saveGrab(*stage, "Rows", state);
  }

  // Weak, so that the fixture does not itself keep the input alive while TearDown() waits for it
  // to end.
  std::weak_ptr<InputKit::WebPageInput> web;
  std::unique_ptr<KitTests::Stage> stage;
  PageNotice* notice = nullptr;
};

TEST_F(PageNoticeWithChromium, APageStillLoadingSaysSoQuietly) {
  // A port that gives no answer holds the page in its loading state for as long as this object
  // lives.
  TestSupport::UnansweredPort nowhere;
  openAt("http://127.0.0.1:" + std::to_string(nowhere.port()) + "/");
  show();
  ASSERT_TRUE(runFor(20, [&] { return web.lock() != nullptr && line(".state").isVisible(); }));
  EXPECT_EQ(line(".state").text(), "Loading\u2026");
  EXPECT_EQ(line(".state").palette().color(QPalette::WindowText), Theme::secondaryText());
  EXPECT_FALSE(line(".notice").isVisible());
  EXPECT_FALSE(popUp().isVisible());
  grab("page-loading");
}

TEST_F(PageNoticeWithChromium, APageThatFailsSaysWhyInAmber) {
  PageServer server;
  // The server does send a body, but the 404 status makes the page count as failed, and the
  // sentence names the host without its port or path.
  server.add("/gone", {"<html>gone</html>", "text/html", 404});
  openAt(server.url("/gone"));
  show();
  const QString why =
      "127.0.0.1 answered that the page cannot be shown (error 404). Check the address.";
  ASSERT_TRUE(runFor(30, [&] { return line(".state").text() == why; }))
      << line(".state").text().toStdString();
  EXPECT_EQ(line(".state").palette().color(QPalette::WindowText), Theme::amber());
  // The sentence wraps within the width instead of being cut.
  stage->adjustSize();
  QApplication::processEvents();
  // With a font 15 points high the label must exceed 28: one line of 15 fails, two lines of 30
  // pass. The 2 taken off leaves room for rounding.
  EXPECT_GT(line(".state").height(), 2 * QFontMetrics(line(".state").font()).height() - 2);
  grab("page-failed");
}

TEST_F(PageNoticeWithChromium, APopUpTheOperatorAskedForIsOfferedUnderItsNotice) {
  PageServer server;
  // The browser itself blocks pop-ups opened without a click.
  server.add("/popup", {"<html><body style='margin:0;height:100%'><script>document.onmousedown = "
                        "() => window.open('http://127.0.0.1:" +
                        std::to_string(server.port()) + "/other')</script></body></html>"});
  openAt(server.url("/popup"));
  show();
  // The page must have loaded before the click, or its mouse-down handler would not be there to
  // open the window.
  ASSERT_TRUE(runFor(30, [&] { return rig->inputs().pageState(page) == "Ready"; }))
      << rig->inputs().pageState(page).value_or("no state");
  EXPECT_FALSE(popUp().isVisible());

  // Browsing uses this host by address, so it has to outlive the session, which the last line of
  // the test ends.
  InputKitTests::SmallBrowseHost host;
  rig->inputs().browse(page, InputKit::BrowseView{&host}, {0, 0, 1, 1});
  auto input = web.lock();
  ASSERT_NE(input, nullptr);
  // The body has no margin and fills the height, so a press at (10, 10) lands on it. Coming from a
  // pointer, it counts as the operator's own click.
  input->page().pointer("mousePressed", {10, 10}, "left", 1);
  input->page().pointer("mouseReleased", {10, 10}, "left", 1);
  ASSERT_TRUE(runFor(20, [&] { return popUp().isVisible(); }));
  EXPECT_EQ(line(".notice").text(),
            "The page tried to open 127.0.0.1 in a new window. Viewers do not see it.");
  EXPECT_EQ(line(".notice").palette().color(QPalette::WindowText), Theme::amber());
  EXPECT_EQ(popUp().text(), "Open it in the page");
  EXPECT_EQ(popUp().height(), 32);
  EXPECT_EQ(popUp().toolTip(), "Opens in this layer's page");
  EXPECT_GT(popUp().geometry().top(), line(".notice").geometry().bottom());
  grab("page-notice-popup");

  // On air, opening it shows it to viewers at once.
  rig->layers().showList(true);
  rig->inputs().add(page, rig->listing());
  rig->switcher().take();
  ASSERT_TRUE(runFor(10, [&] { return rig->inputs().isOnAir(page); }));
  // The tooltip changes at the notice's next timer step, not at the moment of going on air.
  ASSERT_TRUE(runFor(2, [&] { return popUp().toolTip() == "On air: viewers see it at once"; }))
      << popUp().toolTip().toStdString();
  grab("page-notice-popup-on-air");

  QTest::mouseClick(&popUp(), Qt::LeftButton);
  // Checked without any wait: the click itself must both use up the pop-up and hide the button,
  // not leave that to the timer.
  EXPECT_FALSE(rig->inputs().hasPopUp(page));
  EXPECT_FALSE(popUp().isVisible()) << "nothing waits any longer";
  rig->inputs().endBrowsing(page, InputKit::BrowseView{&host});
}

}  // namespace
