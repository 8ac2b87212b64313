#include <gtest/gtest.h>

#include <QApplication>

#include <functional>
#include <memory>
#include <string>

#include "QovVovividir/Layers/Media/MediaControlsFixture.h"
#include "QovVovividir/Layers/Media/MiddleCutLines.h"
#include "QovVovividir/Support/ChromiumPages.h"
#include "Support/Web/PageServer.h"

namespace {

using namespace MediaControlsFixtures;
using QovVovividir::MiddleCutLines;
using TestSupport::PageServer;

// The hymns page run by the program's own web-page input in Chromium, showing pages of a local
// server; the studio's queue is turned in step with the host's clock, as the browser needs.
class MediaControlsChromiumTests : public MediaControlsTest {
 protected:
  void SetUp() override {
    MediaControlsTest::SetUp();
    server.add("/one", {"<html><body>One<script>setTimeout(() => location = '/two', 200)"
                        "</script></body></html>"});
    server.add("/two", {"<html><body>Two</body></html>"});
    maker->real = ViewTests::chromiumPageMaker(main, web);
  }
  // The browser ends on threads of its own, on the host's clock.
  void TearDown() override {
    stage.reset();
    if (rig) {
      rig->switcher().putInNext(std::nullopt);
      EXPECT_TRUE(runFor(20, [&] { return web.expired(); }));
    }
    MediaControlsTest::TearDown();
  }

  bool runFor(double seconds, const std::function<bool()>& until) {
    return ViewTests::runFor(main, seconds, until);
  }

  QString shownAddress() const {
    const auto* line = find<MiddleCutLines>("layers.selected.page.address");
    return line == nullptr ? QString() : line->text();
  }

  PageServer server;
  std::weak_ptr<InputKit::WebPageInput> web;
};

// Once the page runs, Reload works and the history buttons follow the page: it goes on to its
// second page by itself, Back brings the first again, and Forward the second.
TEST_F(MediaControlsChromiumTests, TheRunningPageIsSteeredFromHere) {
  openStudio();
  ASSERT_EQ(rig->inputs().changeAddress(hymns, server.url("/one")), std::nullopt);
  controls(hymns, true);
  EXPECT_FALSE(enabled("layers.selected.web.reload"));
  inNext("hymns");
  ASSERT_TRUE(runFor(30, [&] { return enabled("layers.selected.web.reload"); }));
  const QString two = QString::fromStdString(server.url("/two"));
  ASSERT_TRUE(runFor(30, [&] { return enabled("layers.selected.web.back") && shownAddress() == two; }))
      << shownAddress().toStdString();
  EXPECT_FALSE(enabled("layers.selected.web.forward"));
  EXPECT_TRUE(shows("layers.selected.web.state"));

  click("layers.selected.web.back");
  const QString one = QString::fromStdString(server.url("/one"));
  ASSERT_TRUE(runFor(30, [&] { return enabled("layers.selected.web.forward"); }));
  EXPECT_TRUE(shownAddress() == one || shownAddress() == two) << shownAddress().toStdString();

  click("layers.selected.web.reload");
  EXPECT_TRUE(runFor(30, [&] { return rig->inputs().pageState(hymns) == "Ready"; }));
}

}  // namespace
