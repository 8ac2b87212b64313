// Pictures of a screen-cast node read from a PipeWire daemon of the test's own (with
// WirePlumber linking the reader to the node): odd sizes and padded rows, buffers that claim
// more than they hold, a format the reader does not take, and a node that goes away.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "Platform/Capture/Screen/PipeWireScreenStream.h"
#include "Support/DBus/PrivateBusDaemon.h"
#include "Support/Eventually.h"
#include "Support/PipeWire/FakeScreenCastNode.h"
#include "Support/PipeWire/PipeWireDaemon.h"
#include "Support/X11/TestPattern.h"

namespace {

using Platform::PipeWireScreenStream;
using TestSupport::FakeScreenCastNode;
using TestSupport::TestPattern;

using TestSupport::eventually;

// The colour of a pixel of a blue-green-red picture, as 0xRRGGBB.
std::uint32_t colourAt(const Platform::ScreenGrab::Picture& picture, int x, int y) {
  // Rows are bytesPerRow apart, which need not be four times the width. The casts widen before
  // multiplying, so a large picture's offset does not overflow an int.
  const std::uint8_t* pixel = picture.pixels + static_cast<std::size_t>(y) * picture.bytesPerRow +
                              static_cast<std::size_t>(x) * 4;
  return static_cast<std::uint32_t>(pixel[2]) << 16 | static_cast<std::uint32_t>(pixel[1]) << 8 |
         pixel[0];
}

// Gives each test its own bus, a PipeWire daemon on that bus and at most one fake node. Tests call
// node() first and then open a stream on the node's id through a second connection.
class PipeWireScreen : public ::testing::Test {
 protected:
  // The daemon needs the address of a running bus, so the bus is checked first. A skip here also
  // keeps the test body from running, so the tests may use daemon_ without a check.
  void SetUp() override {
    if (!bus_.failure().empty()) GTEST_SKIP() << bus_.failure();
    daemon_.emplace(bus_.address());
    if (!daemon_->failure().empty()) GTEST_SKIP() << daemon_->failure();
  }

  // Replaces the node of an earlier call, so a reference returned before is then no longer valid.
  FakeScreenCastNode& node(FakeScreenCastNode::Script script) {
    node_.emplace(daemon_->connect(), script);
    EXPECT_EQ(node_->failure(), "");
    return *node_;
  }

  // Members are destroyed in reverse order: the node goes before its daemon, and the daemon before
  // its bus.
  TestSupport::PrivateBusDaemon bus_;
  std::optional<TestSupport::PipeWireDaemon> daemon_;
  std::optional<FakeScreenCastNode> node_;
};

TEST_F(PipeWireScreen, TakesTheNewestPictureWhateverItsSizeAndRowPadding) {
  const struct { int width, height, padding; } cases[] = {{640, 360, 0}, {333, 111, 12}};
  for (const auto& each : cases) {
    SCOPED_TRACE(std::to_string(each.width) + " x " + std::to_string(each.height));
    // Ends the old node before a new connection is made; emplace alone would connect first, as its
    // arguments are evaluated before it destroys the old value.
    node_.reset();
    FakeScreenCastNode& producer = node({each.width, each.height, each.padding});
    auto stream = PipeWireScreenStream::open(daemon_->connect(), producer.node());
    ASSERT_TRUE(stream) << stream.error().sentence;
    std::optional<Platform::ScreenGrab::Picture> seen;
    // Grabs until one reports a change, since the first picture may not have arrived yet. Copying
    // the Picture copies its pointer and not the pixels, so the colours are read below while the
    // stream is still open.
    ASSERT_TRUE(eventually([&] {
      auto picture = (*stream)->grab();
      if (picture && picture->changed) seen = *picture;
      return seen.has_value();
    }));
    ASSERT_EQ(seen->width, each.width);
    ASSERT_EQ(seen->height, each.height);
    // Rows come out packed even when the node pads them: 333 × 4 = 1332 bytes.
    EXPECT_EQ(seen->bytesPerRow, static_cast<std::size_t>(each.width) * 4);
    const int w = each.width;
    const int h = each.height;
    EXPECT_EQ(colourAt(*seen, w / 4, h / 4), TestPattern::topLeft);
    // The far corners would show rows drifting sideways if padding were taken for pixels.
    EXPECT_EQ(colourAt(*seen, w - 1, 0), TestPattern::topRight);
    EXPECT_EQ(colourAt(*seen, 0, h - 1), TestPattern::bottomLeft);
    EXPECT_EQ(colourAt(*seen, w - 1, h - 1), TestPattern::bottomRight);
  }
}

TEST_F(PipeWireScreen, ABufferThatClaimsMoreThanItHoldsIsNeverRead) {
  FakeScreenCastNode& producer = node({.overstates = true});
  auto stream = PipeWireScreenStream::open(daemon_->connect(), producer.node());
  ASSERT_TRUE(stream) << stream.error().sentence;
  // Without this wait, an unchanged picture could simply mean that no buffer had been sent yet.
  ASSERT_TRUE(eventually([&] { return producer.sent() >= 10; }));
  auto picture = (*stream)->grab();
  ASSERT_TRUE(picture) << picture.error().sentence;
  // The grab itself succeeds: such a buffer is passed over and does not end the stream.
  EXPECT_FALSE(picture->changed);
  EXPECT_EQ(picture->pixels, nullptr);
}

TEST_F(PipeWireScreen, AFormatItDoesNotTakeIsNotSupported) {
  FakeScreenCastNode& producer = node({.redFirst = true});
  auto stream = PipeWireScreenStream::open(daemon_->connect(), producer.node());
  // The refusal comes from open, before any grab.
  ASSERT_FALSE(stream);
  EXPECT_EQ(stream.error().code, std::errc::not_supported) << stream.error().sentence;
}

TEST_F(PipeWireScreen, EndsWhenTheNodeGoesAway) {
  FakeScreenCastNode& producer = node({});
  auto stream = PipeWireScreenStream::open(daemon_->connect(), producer.node());
  ASSERT_TRUE(stream) << stream.error().sentence;
  // Waits for a real picture first, so that what ends is a stream that was running.
  ASSERT_TRUE(eventually([&] {
    auto picture = (*stream)->grab();
    return picture && picture->changed;
  }));
  producer.end();
  // The news of the end takes time to arrive, so grabs may still succeed for a moment. The next
  // grab must fail again, with the reason.
  EXPECT_TRUE(eventually([&] { return !(*stream)->grab(); }));
  EXPECT_EQ((*stream)->grab().error().code, std::errc::connection_aborted);
}

}  // namespace
