/*
 * Drives a real page in Chromium through the browse window and checks what arrives by the requests
 * the page makes to a local server. A test opens the studio at the server's address, opens the
 * window, and waits for the page before it sends any input. Page points are turned into host
 * points with the studio's own geometry, so the same click works for a whole page and for a part
 * of it. Results come back late, so they are waited for with time limits and not read at once.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Layers/Browse/BrowseFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "StreamBase/Crop.h"

namespace {

using BrowseFixtures::LayerID;
using BrowseFixtures::notices;
using QovVovividir::BrowseWindow;
using QovVovividir::PageHost;
using TestSupport::PageServer;

// A page that tells the server where it was clicked (its link follows to that point), what its
// field holds after each change and where it is scrolled to, on a background of one colour.
const char* reporting = R"(<!doctype html><html><head><style>
html, body { margin: 0; background: rgb(32, 160, 96); height: 3000px; }
#link { position: absolute; left: 100px; top: 100px; width: 400px; height: 200px;
        background: white; display: block; }
#field { position: absolute; left: 100px; top: 400px; width: 300px; height: 40px; }
</style></head><body>
<a id="link" href="/second">Notices</a>
<input id="field">
<script>
const link = document.getElementById('link');
link.addEventListener('click', (event) => {
  event.preventDefault();
  location.href = '/clicked?x=' + Math.round(event.pageX) + '&y=' + Math.round(event.pageY);
});
const field = document.getElementById('field');
field.addEventListener('input', () => fetch('/typed?v=' + encodeURIComponent(field.value)));
addEventListener('scroll', () => fetch('/scrolled?y=' + Math.round(scrollY)));
</script></body></html>)";

// Has another background than the first page, so drawnGreen cannot take it for that one.
const char* plain = "<!doctype html><html><body style='background: rgb(200, 40, 40)'>Second"
                    "</body></html>";

class BrowseThroughTheWindow : public BrowseFixtures::BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    server.add("/", {reporting});
    server.add("/second", {plain});
    server.add("/clicked", {plain});
  }

  // The browse window on the page, its host placed and the page's first picture drawn.
  void browsePage(std::optional<LayerID> layer = std::nullopt) {
    BrowseWindow::open(*rig, notices, layer);
    // All three are needed before input: the host exists, the page is being received, and its
    // picture has reached the widget.
    ASSERT_TRUE(runFor(40, [&] {
      return host() != nullptr && rig->inputs().isReceiving(notices) && drawnGreen();
    })) << "the page's picture in the host";
  }

  // The host's point over that point of the page, by the geometry the page is placed with.
  QPoint over(double pageX, double pageY) {
    const auto geometry = rig->inputs().browseGeometry(notices);
    EXPECT_TRUE(geometry.has_value());
    // With a frame at 0 and a zoom of 0.5, page x 300 becomes host x 150. Rounding to whole host
    // points is why clickedAt allows a difference of 1.
    return QPoint(static_cast<int>(std::lround(geometry->frame.x + pageX * geometry->zoom)),
                  static_cast<int>(std::lround(geometry->frame.y + pageY * geometry->zoom)));
  }

  bool drawnGreen() {
    PageHost* shown = host();
    if (shown == nullptr || shown->width() < 20) return false;
    const QImage picture = shown->grab().toImage();
    // Samples 8 pixels in from the bottom right corner, where the whole page shows only its
    // background, clear of the link and the field. The colours are those of the reporting page,
    // with less than 16 of difference allowed in each channel.
    const QColor sampled = picture.pixelColor(picture.width() - 8, picture.height() - 8);
    return std::abs(sampled.red() - 32) < 16 && std::abs(sampled.green() - 160) < 16 &&
           std::abs(sampled.blue() - 96) < 16;
  }

  // Whether the server was told of a click at that page point, within the rounding of the
  // host's whole points.
  ::testing::AssertionResult clickedAt(int x, int y) {
    // For "/clicked?x=300&y=200" the "x=" is at 9 and the "&y=" at 14, so 14 - 9 - 2 = 3
    // characters give 300, and the rest after "&y=" gives 200.
    const std::optional<std::string> path = asked(server, "/clicked?");
    if (!path) return ::testing::AssertionFailure() << "no click reached the page";
    const auto xAt = path->find("x=");
    const auto yAt = path->find("&y=");
    const int gotX = std::stoi(path->substr(xAt + 2, yAt - xAt - 2));
    const int gotY = std::stoi(path->substr(yAt + 3));
    if (std::abs(gotX - x) <= 1 && std::abs(gotY - y) <= 1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "clicked at " << gotX << ", " << gotY;
  }
  // Waits until the page shows the page its link led to.
  bool followed() {
    // Only the start is compared, because the address ends in the clicked point, which may be off
    // by one.
    return runFor(20, [&] {
      return rig->inputs().address(notices).value_or("").rfind(server.url("/clicked?"), 0) == 0;
    });
  }

  PageServer server;
};

TEST_F(BrowseThroughTheWindow, AClickOnTheWholePageReachesItAtThePointTheGeometryGives) {
  openAt(server.url("/"));
  browsePage();
  const auto geometry = rig->inputs().browseGeometry(notices);
  ASSERT_TRUE(geometry.has_value());
  // The page is laid out 1280 wide whatever the window's size, so a host 640 wide has a zoom of
  // 0.5.
  EXPECT_NEAR(geometry->zoom, host()->width() / 1280.0, 1e-9) << "the page's width fills the host";
  ViewTests::saveGrab(browse(), "Browse", "page in Chromium");

  // The point is the middle of the link, whose script reports the click in page coordinates, so
  // the zoom must already have been undone.
  QTest::mouseClick(host(), Qt::LeftButton, Qt::NoModifier, over(300, 200));
  EXPECT_TRUE(clickedAt(300, 200));
  EXPECT_TRUE(followed());
}

TEST_F(BrowseThroughTheWindow, AClickOnAPartReachesThePagePointUnderIt) {
  openAt(server.url("/"));
  const LayerID layer = addLayer();
  // The part from (64, 72) to (640, 360) of the 1280 × 720 page.
  rig->layers().showPart(StreamBase::Crop(0.05, 0.1, 0.5, 0.5), layer);
  main.runUntilIdle();
  BrowseWindow::open(*rig, notices, layer);
  ASSERT_TRUE(runFor(40, [&] { return host() != nullptr && rig->inputs().isReceiving(notices); }));
  // The part is 640 - 64 = 576 page pixels wide, so a host of 1152 has a zoom of 2. The wait lets
  // the geometry settle at the host's final width before over() uses it.
  ASSERT_TRUE(runFor(5, [&] {
    const auto geometry = rig->inputs().browseGeometry(notices);
    return geometry && std::abs(geometry->zoom - host()->width() / 576.0) < 1e-6;
  })) << "the part's width fills the host";
  EXPECT_NEAR(view().part().x(), 0.05, 1e-9);
  // The crop's four numbers are cut from the edges: 0.05 on the left and 0.5 on the right leave
  // 0.45 of the width.
  EXPECT_NEAR(view().part().width(), 0.45, 1e-9);

  // Inside both the part and the link; a point outside the link would send no request.
  QTest::mouseClick(host(), Qt::LeftButton, Qt::NoModifier, over(150, 120));
  EXPECT_TRUE(clickedAt(150, 120));
}

TEST_F(BrowseThroughTheWindow, TypedWordsAndBackspaceLandInTheFieldAndTheWheelScrolls) {
  openAt(server.url("/"));
  browsePage();
  // The click puts the caret in the page's field and the focus on the host, and the typing below
  // needs both.
  QTest::mouseClick(host(), Qt::LeftButton, Qt::NoModifier, over(200, 420));
  EXPECT_TRUE(host()->hasFocus());
  QTest::keyClicks(host(), "hymns");
  QTest::keyClick(host(), Qt::Key_Backspace);
  EXPECT_TRUE(runFor(20, [&] {
    const auto typed = server.requests();
    return std::find(typed.begin(), typed.end(), "/typed?v=hymn") != typed.end();
  })) << "the last of the field's changes";

  // Qt counts 120 for one notch of the wheel and negative for turning down, so this is two notches
  // down. The page is 3000 pixels high and has room to scroll.
  QWheelEvent turned(QPointF(over(600, 600)), host()->mapToGlobal(QPointF(over(600, 600))),
                     QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
  QApplication::sendEvent(host(), &turned);
  const std::optional<std::string> scrolled = asked(server, "/scrolled?y=");
  ASSERT_TRUE(scrolled.has_value());
  EXPECT_GT(std::stoi(scrolled->substr(std::string("/scrolled?y=").size())), 0);
}

TEST_F(BrowseThroughTheWindow, BackForwardReloadAndTheAddressFieldDriveThePage) {
  openAt(server.url("/"));
  browsePage();
  auto& back = part<QovVovividir::QovButton>("browse.back");
  auto& forward = part<QovVovividir::QovButton>("browse.forward");
  // Following the link makes the history that back and forward need.
  QTest::mouseClick(host(), Qt::LeftButton, Qt::NoModifier, over(300, 200));
  ASSERT_TRUE(followed());
  const std::string clicked = rig->inputs().address(notices).value_or("");
  // The buttons follow the page's history with a delay, and a click on a disabled one would do
  // nothing.
  ASSERT_TRUE(runFor(5, [&] { return back.isEnabled(); }));
  EXPECT_TRUE(runFor(2, [&] { return address().text().toStdString() == clicked; }))
      << "the field follows the page";

  QTest::mouseClick(&back, Qt::LeftButton);
  EXPECT_TRUE(shows(server.url("/")));
  ASSERT_TRUE(runFor(5, [&] { return forward.isEnabled(); }));
  QTest::mouseClick(&forward, Qt::LeftButton);
  EXPECT_TRUE(shows(clicked));

  // A reload leaves the address as it was, so it can only be seen as one more request for the same
  // path.
  const auto times = [&] {
    const auto all = server.requests();
    return std::count_if(all.begin(), all.end(),
                         [](const std::string& each) { return each.rfind("/clicked?", 0) == 0; });
  };
  const auto before = times();
  QTest::mouseClick(&part<QovVovividir::QovButton>("browse.reload"), Qt::LeftButton);
  EXPECT_TRUE(runFor(20, [&] { return times() > before; }));

  // Return in the address field goes there.
  address().setFocus();
  // The field still holds the current address; selecting it makes the typed one replace it instead
  // of joining on.
  address().selectAll();
  QTest::keyClicks(&address(), QString::fromStdString(server.url("/second")));
  QTest::keyClick(&address(), Qt::Key_Return);
  EXPECT_TRUE(shows(server.url("/second")));
  EXPECT_FALSE(part<QLabel>("browse.said").isVisible()) << "sent: no sentence";
}

}  // namespace
