// A screen source on a Wayland desktop of the test's own: headless sway with PipeWire,
// WirePlumber and the desktop portal's wlroots backend, its output listed and its picture taken
// through the screen-cast portal; and the portal's grants and refusals as a scripted portal
// gives them, which the wlroots backend cannot (it keeps no grants, and without a GPU it casts
// nothing).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "InputKit/Adapters/Screen/ScreenDriver.h"
#include "InputKit/Camera/CaptureSink.h"
#include "Platform/Capture/Screen/Displays.h"
#include "Platform/Capture/Screen/ScreenCastTokens.h"
#include "Support/DBus/FakeScreenCastPortal.h"
#include "Support/DBus/PrivateBusDaemon.h"
#include "Support/Eventually.h"
#include "Support/PipeWire/FakeScreenCastNode.h"
#include "Support/ScopedVariables.h"
#include "Support/TemporaryFolder.h"
#include "Support/Wayland/HeadlessDesktop.h"

namespace InputKit {
namespace {

using InputKitTests::CaptureSink;
using TestSupport::FakeScreenCastNode;
using TestSupport::FakeScreenCastPortal;
using TestSupport::HeadlessDesktop;

const StreamBase::InputKey key{StreamBase::SourceID{"screen"}, 0};
const std::string refused =
    "Presentation screen cannot be shown. If the desktop asked whether to share the screen, "
    "allow Tessary to share it.";

struct YCbCr {
  int y, cb, cr;
};

YCbCr at(const Platform::PixelBuffer& buffer, double fx, double fy) {
  const auto x = static_cast<std::int64_t>(fx * static_cast<double>(buffer.width()));
  const auto y = static_cast<std::int64_t>(fy * static_cast<double>(buffer.height()));
  const Platform::PixelPlane& luma = buffer.plane(0);
  const Platform::PixelPlane& chroma = buffer.plane(1);
  const std::uint8_t* c =
      chroma.data + static_cast<std::size_t>(y / 2) * chroma.bytesPerRow + (x & ~1);
  return {luma.data[static_cast<std::size_t>(y) * luma.bytesPerRow + x], c[0], c[1]};
}

// Whether the picture shows the four quarters of the test picture, within the X11 tests'
// tolerance.
bool showsQuadrants(const Platform::PixelBuffer& buffer) {
  const struct {
    double x, y;
    YCbCr colour;
  } quarters[] = {{0.25, 0.25, {63, 102, 240}},
                  {0.75, 0.25, {173, 42, 26}},
                  {0.25, 0.75, {32, 240, 118}},
                  {0.75, 0.75, {235, 128, 128}}};
  for (const auto& quarter : quarters) {
    const YCbCr got = at(buffer, quarter.x, quarter.y);
    if (std::abs(got.y - quarter.colour.y) > 2 || std::abs(got.cb - quarter.colour.cb) > 2 ||
        std::abs(got.cr - quarter.colour.cr) > 2) {
      return false;
    }
  }
  return true;
}

using TestSupport::eventually;

// The headless desktop, and this process pointed at it as a Wayland session's program is.
class WaylandDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TestSupport::writeQuadrants(folder_ / "quadrants.png", 1280, 720), "");
    desktop_.emplace(1280, 720, folder_ / "quadrants.png");
    if (!desktop_->failure().empty()) GTEST_SKIP() << desktop_->failure();
    variables_.emplace(std::vector<TestSupport::ScopedVariables::Setting>{
        {"WAYLAND_DISPLAY", desktop_->waylandDisplay()},
        {"XDG_SESSION_TYPE", "wayland"},
        {"DISPLAY", std::nullopt},
        {"XDG_DATA_HOME", (folder_ / "data").string()}});
    sessionBus(desktop_->busAddress());
  }

  void sessionBus(const std::string& address) {
    addresses_.reset();
    addresses_.emplace(address, address);
  }

  ScreenConfig screen() const {
    const auto online = Platform::Displays().online();
    return online.empty() ? ScreenConfig{} : ScreenConfig{online[0].uuid, "Presentation screen"};
  }

  TestSupport::TemporaryFolder folder_;
  std::optional<HeadlessDesktop> desktop_;
  std::optional<TestSupport::ScopedVariables> variables_;
  std::optional<TestSupport::BusAddresses> addresses_;
};

TEST_F(WaylandDesktop, ListsTheOutputWithALastingIdentity) {
  const auto first = Platform::Displays().online();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].name, "Display 1 (1280 \u00D7 720)");
  EXPECT_EQ(first[0].width, 1280);
  EXPECT_EQ(first[0].height, 720);
  EXPECT_EQ(first[0].uuid.size(), 36u);
  EXPECT_EQ(Platform::Displays().online()[0].uuid, first[0].uuid);
}

// Every picture sized for the canvas, tagged BT.709, with rising stamps; the newest shows the
// test picture.
void expectPictures(const CaptureSink& sink) {
  const auto received = sink.received();
  ASSERT_FALSE(received.empty());
  EXPECT_TRUE(showsQuadrants(*received.back().frame.pixels));
  for (std::size_t i = 0; i < received.size(); ++i) {
    const auto& frame = received[i].frame;
    EXPECT_EQ((ScreenDriver::Size{frame.width(), frame.height()}),
              (ScreenDriver::Size{1920, 1080}));
    EXPECT_EQ(frame.pixels->colourTags(), Platform::ColourTags::bt709());
    EXPECT_EQ(received[i].key, key);
    if (i > 0) {
      EXPECT_GT(frame.time, received[i - 1].frame.time);
    }
  }
}

bool showsTheTestPicture(const CaptureSink& sink) {
  const auto received = sink.received();
  return !received.empty() && showsQuadrants(*received.back().frame.pixels);
}

TEST_F(WaylandDesktop, ShowsTheOutputThroughTheDesktopsOwnPortal) {
  const ScreenConfig config = screen();
  ASSERT_FALSE(config.displayID.empty());
  ScreenDriver driver(config, StreamBase::CanvasSize::hd);
  auto sink = std::make_shared<CaptureSink>();
  const auto opened = driver.open(key, sink);
  if (opened && desktop_->castNeedsAGPU()) {
    GTEST_SKIP() << "xdg-desktop-portal-wlr casts only with DMA-BUF buffers, which sway drawing "
                    "without a GPU cannot give";
  }
  ASSERT_EQ(opened, std::nullopt);
  // swaybg may still be drawing when the first pictures come.
  ASSERT_TRUE(eventually([&] { return showsTheTestPicture(*sink); }));
  driver.close();
  expectPictures(*sink);
  // xdg-desktop-portal-wlr keeps no grants, so there is no token to keep.
  EXPECT_EQ(Platform::ScreenCastTokens().read(config.displayID), "");
}

// The output listed by the headless desktop, the screen cast asked of a scripted portal on a bus
// of its own, which hands out connections to the desktop's PipeWire daemon and names a node that
// stands in for the compositor's.
class ScriptedPortal : public WaylandDesktop {
 protected:
  FakeScreenCastPortal& portal(FakeScreenCastPortal::Script script) {
    sessionBus(bus_.address());
    portal_.reset();
    portal_.emplace(bus_.address(), script);
    EXPECT_EQ(portal_->failure(), "");
    return *portal_;
  }

  FakeScreenCastNode& node() {
    node_.reset();
    node_.emplace(desktop_->pipeWire().connect(), FakeScreenCastNode::Script{1280, 720});
    EXPECT_EQ(node_->failure(), "");
    return *node_;
  }

  FakeScreenCastPortal::Script casting(std::uint32_t node) const {
    return {.node = node,
            .pipeWireSocket = desktop_->pipeWire().socket().string(),
            .width = 1280,
            .height = 720};
  }

  TestSupport::PrivateBusDaemon bus_;
  std::optional<FakeScreenCastPortal> portal_;
  std::optional<FakeScreenCastNode> node_;
};

TEST_F(ScriptedPortal, ShowsTheCastAndOpensAgainWithoutADialogueUntilItEndsAndAgainOnItsReturn) {
  const ScreenConfig config = screen();
  ASSERT_FALSE(config.displayID.empty());
  FakeScreenCastPortal& fake = portal(casting(node().node()));
  ScreenDriver driver(config, StreamBase::CanvasSize::hd);
  auto sink = std::make_shared<CaptureSink>();
  ASSERT_EQ(driver.open(key, sink), std::nullopt);
  ASSERT_TRUE(eventually([&] { return showsTheTestPicture(*sink); }));
  driver.close();
  expectPictures(*sink);
  const std::string kept = Platform::ScreenCastTokens().read(config.displayID);
  EXPECT_FALSE(kept.empty());

  // The next start, as next Sunday's: the kept grant is handed back and nobody is asked.
  sink = std::make_shared<CaptureSink>();
  ASSERT_EQ(ScreenDriver(config, StreamBase::CanvasSize::hd).open(key, sink), std::nullopt);
  const auto seen = fake.seen();
  EXPECT_EQ(seen.dialogues, 1);
  ASSERT_EQ(seen.selections.size(), 2u);
  EXPECT_EQ(seen.selections[1].restoreToken, kept);
  const std::string next = Platform::ScreenCastTokens().read(config.displayID);
  EXPECT_FALSE(next.empty());
  EXPECT_NE(next, kept);

  // The cast ends as when its output is unplugged, and comes back as a node of its own.
  sink = std::make_shared<CaptureSink>();
  ASSERT_EQ(driver.open(key, sink), std::nullopt);
  ASSERT_TRUE(sink->waitFor(1));
  node_->end();
  ASSERT_TRUE(eventually([&] { return driver.problem().has_value(); }));
  EXPECT_EQ(driver.problem(), "Presentation screen stopped being shown.");
  driver.close();
  portal(casting(node().node()));
  sink = std::make_shared<CaptureSink>();
  ASSERT_EQ(driver.open(key, sink), std::nullopt);
  EXPECT_TRUE(eventually([&] { return showsTheTestPicture(*sink); }));
  driver.close();
}

TEST_F(ScriptedPortal, ARefusalOrNoAnswerReadsAsThePermissionSentence) {
  const ScreenConfig config = screen();
  ASSERT_FALSE(config.displayID.empty());
  auto sink = std::make_shared<CaptureSink>();
  portal({.choice = 1});
  EXPECT_EQ(ScreenDriver(config, StreamBase::CanvasSize::hd).open(key, sink), refused);
  portal_.reset();
  // Nobody serves the portal's name now.
  EXPECT_EQ(ScreenDriver(config, StreamBase::CanvasSize::hd).open(key, sink), refused);
}

}  // namespace
}  // namespace InputKit
