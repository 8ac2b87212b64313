/*
 * Puts one monitor widget on an offscreen window, feeds it frames from a second thread and checks
 * the pixels it grabs, the counters it keeps and the tokens it attaches and detaches. Screen ties
 * the parts together: its constructor shows the window, showFrame sends a frame and waits until
 * the shown counter rises, and picture grabs the result. The live path is awaited by running Qt
 * events, while the still path moves on when a test advances the manual queue. Expected colours
 * come from Yuv::shown, so the frame sent and the colour looked for share one source.
 */
#include "QovVovividir/Pieces/Monitors/MonitorView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/FeedImage.h"
#include "QovVovividir/Pieces/Monitors/MonitorStill.h"
#include "QovVovividir/Pieces/Monitors/ScriptedFeed.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using namespace MonitorTests;
using KitTests::describe;
using KitTests::near;
using QovVovividir::MonitorView;

// Compared exactly, without tolerance, wherever a test looks for the monitor's edge.
const QColor border(255, 77, 61);

// A screen holding one monitor over the scripted feed, shown offscreen.
struct Screen {
  // Members are destroyed in reverse order, so the window goes first and takes the monitor with
  // it. The monitor detaches from the feed as it dies, so the queue and the feed must be declared
  // before the window.
  Platform::ManualMainQueue main;
  ScriptedFeed feed;
  QWidget window;
  // Owned by the window as its child. A test may delete it early, since Qt then takes it off the
  // window's list of children.
  MonitorView* monitor;

  explicit Screen(QSize size, bool still = false,
                  StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd)
      : feed(canvas), monitor(new MonitorView(main, feed.feed(), border, "live.monitor", &window)) {
    // The monitor already exists here, so the setting has to take effect after its construction.
    // It is in place before the window is shown.
    if (still) window.setProperty(QovVovividir::monitorStillProperty, true);
    // A window keeps at least one pixel a side even when the monitor under test is 0x0, so it can
    // still be exposed.
    window.resize(size.expandedTo(QSize(1, 1)));
    monitor->setGeometry(QRect(QPoint(0, 0), size));
    window.show();
    // An ASSERT cannot be used in a constructor, because it returns from the function it stands
    // in.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // Sends the frame and waits until the monitor has drawn a picture of it.
  bool showFrame(const Platform::PixelBuffer::Ref& frame) {
    // Read before sending: a picture counted before this read would not raise the number any
    // further, and the wait would run out.
    const std::int64_t before = monitor->liveCounts().shown;
    feed.send(frame);
    return QTest::qWaitFor([&] { return monitor->liveCounts().shown > before; }, 10000);
  }

  // RGB32 has no alpha, so the colours read from the grab are opaque and can be compared directly.
  QImage picture() const { return monitor->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST(MonitorView, FitsThePictureAtTheCanvasShapeAndGivesTheOverlayItsRectangle) {
  // The canvas shape is fitted inside the monitor and centred. In 400x150 the height limits it:
  // 150 * 16 / 9 is 266.67 wide, leaving 66.67 at each side. In 300x300 the width limits it: 300 *
  // 9 / 16 is 168.75 high, leaving 65.625 above and below.
  const struct {
    QSize monitor;
    StreamBase::CanvasSize canvas;
    QRectF picture;
  } cases[] = {
      {{400, 150}, StreamBase::CanvasSize::hd, {200 - 400.0 / 3, 0, 800.0 / 3, 150}},
      {{300, 300}, StreamBase::CanvasSize::hd, {0, 65.625, 300, 168.75}},
      {{480, 360}, {1440, 1080}, {0, 0, 480, 360}},
      {{1920, 1080}, StreamBase::CanvasSize::hd, {0, 0, 1920, 1080}},
      {{0, 0}, StreamBase::CanvasSize::hd, {0, 0, 0, 0}},
  };
  // A fresh screen for each case, as the feed's canvas is fixed when it is made.
  for (const auto& each : cases) {
    SCOPED_TRACE(std::to_string(each.monitor.width()) + "x" + std::to_string(each.monitor.height()));
    Screen screen(each.monitor, false, each.canvas);
    auto* overlay = new QLabel("Live");
    screen.monitor->setOverlay(overlay);
    const QRectF picture = screen.monitor->pictureRect();
    EXPECT_NEAR(picture.x(), each.picture.x(), 1e-9);
    EXPECT_NEAR(picture.y(), each.picture.y(), 1e-9);
    EXPECT_NEAR(picture.width(), each.picture.width(), 1e-9);
    EXPECT_NEAR(picture.height(), each.picture.height(), 1e-9);
    // The label was made without a parent. Being adopted by the monitor is also what frees it, as
    // the test never deletes it.
    EXPECT_EQ(overlay->parentWidget(), screen.monitor);
    // Widgets sit on whole pixels, so the overlay takes the rounded rectangle while pictureRect
    // keeps its fractions.
    EXPECT_EQ(overlay->geometry(), picture.toRect());
    // The overlay follows the picture when the monitor changes shape.
    screen.monitor->resize(each.monitor + QSize(40, 0));
    // Extra width either moves the picture or enlarges it: 400x150 becomes 440x150 and the picture
    // shifts 20 to the right, while 300x300 becomes 340x300 and the picture grows to 340x191.25.
    EXPECT_EQ(overlay->geometry(), screen.monitor->pictureRect().toRect());
  }
}

TEST(MonitorView, ShowsBlackInThePictureAreaBeforeAnyFrameWithTheHatchAndBorderAround) {
  // Much wider than 16:9, so bars about 66 wide are left at both sides for the checks on the
  // hatch.
  Screen screen({400, 150});
  auto* overlay = new QLabel("Live");
  overlay->setTextFormat(Qt::PlainText);
  screen.monitor->setOverlay(overlay);
  const QImage picture = screen.picture();
  ViewTests::saveGrab(*screen.monitor, "Monitors", "empty");
  const QRect area = screen.monitor->pictureRect().toRect();
  // Right of and below the centre, to stay clear of the label's own text at the left.
  EXPECT_EQ(picture.pixelColor(area.center() + QPoint(60, 30)), QColor(Qt::black));
  // The bars show the panel colour and the hatch's faint lines, never black.
  const QColor bar = picture.pixelColor(30, 75);
  // The point may fall on the plain panel or on a hatch line, so a range is accepted: from the
  // panel's red up to 20 above it.
  EXPECT_GE(bar.red(), QovVovividir::Theme::panel().red());
  EXPECT_LE(bar.red(), QovVovividir::Theme::panel().red() + 20);
  // The 2 pt border lies inside the edge, over the bars and the picture alike.
  for (const QPoint& at : {QPoint(0, 75), QPoint(1, 75), QPoint(200, 0), QPoint(200, 149)}) {
    // The first two points are the two border columns beside a bar; the last two are the top and
    // bottom rows over the picture.
    EXPECT_EQ(picture.pixelColor(at), border) << at.x() << "," << at.y();
  }
  // Column 2 is the first one past the border, which shows it is no wider than 2.
  EXPECT_NE(picture.pixelColor(2, 75), border);
}

TEST(MonitorView, NV12FramesLandWithinTwoOfTheirBT709ColoursAtBothSizes) {
  // Video-range values, where luma runs from 16 for black to 235 for white. {63, 102, 240} gives
  // luma 54.7, so red is 54.7 + 200.8, clamped to 255, and the sample shows as about (255, 1, 0).
  const Yuv colours[] = {{235, 128, 128}, {16, 128, 128}, {63, 102, 240},
                         {173, 42, 26},   {32, 240, 118}, {126, 110, 150}};
  // Half the frame's size and exactly its size, so both a scaled and an unscaled picture are
  // measured. Both are 16:9, so the picture fills the monitor and the points near the corners lie
  // on it, inside the border.
  for (const QSize size : {QSize(960, 540), QSize(1920, 1080)}) {
    Screen screen(size);
    for (const Yuv& colour : colours) {
      SCOPED_TRACE(std::to_string(size.width()) + " Y " + std::to_string(colour.y) + " Cb " +
                   std::to_string(colour.cb) + " Cr " + std::to_string(colour.cr));
      ASSERT_TRUE(screen.showFrame(nv12(1920, 1080, colour)));
      const QImage picture = screen.picture();
      for (const QPoint& at : {QPoint(size.width() / 2, size.height() / 2), QPoint(10, 10),
                               QPoint(size.width() - 10, size.height() - 10)}) {
        const QColor seen = picture.pixelColor(at);
        EXPECT_TRUE(near(seen, colour.shown()))
            << describe(seen) << " for " << describe(colour.shown());
      }
    }
  }
}

TEST(MonitorView, AFrameAndAnOverlayAreDrawnInsideTheBorder) {
  // The 16:9 picture is 480x270 here and starts at y 25, so the border point checked in row 0 lies
  // over the bar above it.
  Screen screen({480, 320});
  auto* overlay = new QLabel("NEXT");
  overlay->setTextFormat(Qt::PlainText);
  // Keeps the text in the top left corner, away from the centre pixel that must show the frame.
  overlay->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  overlay->setStyleSheet("color: white; padding: 8px;");
  screen.monitor->setOverlay(overlay);
  const Yuv blue{32, 240, 118};
  ASSERT_TRUE(screen.showFrame(nv12(1920, 1080, blue)));
  ViewTests::saveGrab(*screen.monitor, "Monitors", "frame with overlay");
  const QImage picture = screen.picture();
  const QRect area = screen.monitor->pictureRect().toRect();
  EXPECT_TRUE(near(picture.pixelColor(area.center()), blue.shown()));
  EXPECT_EQ(picture.pixelColor(area.center().x(), 0), border);
}

// A 'BGRA' picture of one opaque colour, as previews and thumbnails come.
Platform::PixelBuffer::Ref bgra(std::int64_t width, std::int64_t height, QColor colour) {
  Platform::PixelBuffer::Ref frame =
      Platform::PixelBuffer::make(width, height, Platform::PixelFormat::bgra);
  const Platform::PixelPlane& plane = frame->plane(0);
  for (std::int64_t row = 0; row < plane.rows; ++row) {
    // Rows are stepped by bytesPerRow, which may be larger than width * 4. A QRgb is 0xAARRGGBB,
    // which a little-endian machine stores as B, G, R, A.
    auto* line = reinterpret_cast<QRgb*>(plane.data + static_cast<std::size_t>(row) * plane.bytesPerRow);
    std::fill_n(line, plane.width, colour.rgba());
  }
  return frame;
}

TEST(MonitorView, LiveFramesOfAnySizeOrFormatGiveAPictureOrKeepThePreviousOne) {
  Screen screen({320, 180});
  const Yuv white{235, 128, 128}, grey{126, 128, 128};
  const QColor previewColour(200, 40, 90);
  // Each frame gives its picture, or nothing (the picture before stays, black before any).
  const struct {
    const char* name;
    Platform::PixelBuffer::Ref frame;
    QColor picture;
    // Differs from the first choice in the 1x1 row alone. The ten-bit row expects the preview's
    // colour either way, so it relies on the row before it and the order of the table matters.
    QColor otherwise;
  } frames[] = {
      {"1x1", nv12(1, 1, white), white.shown(), Qt::black},
      {"odd sides", nv12(641, 359, grey), grey.shown(), grey.shown()},
      {"8K", nv12(7680, 4320, white), white.shown(), white.shown()},
      {"a preview's BGRA", bgra(480, 270, previewColour), previewColour, previewColour},
      {"ten bits a sample",
       Platform::PixelBuffer::make(64, 36, Platform::PixelFormat::yuv420TenBitVideoRange),
       previewColour, previewColour},
  };
  for (const auto& each : frames) {
    SCOPED_TRACE(each.name);
    // The counters run on across the frames of this one screen, so each frame is judged by the
    // change since this point.
    const MonitorView::LiveCounts before = screen.monitor->liveCounts();
    screen.feed.send(each.frame);
    ASSERT_TRUE(QTest::qWaitFor([&] {
      const MonitorView::LiveCounts now = screen.monitor->liveCounts();
      // A frame that gives no picture never raises shown, so one taken in without a conversion has
      // to end the wait too.
      return now.shown > before.shown ||
             (now.received > before.received && now.converted == before.converted);
    }));
    QApplication::processEvents();
    const QColor seen = screen.picture().pixelColor(160, 90);
    EXPECT_TRUE(near(seen, each.picture) || near(seen, each.otherwise)) << describe(seen);
  }
}

TEST(MonitorView, AttachesWhileShownAndDetachesOnceWithItsToken) {
  Screen screen({400, 150});
  // The constructor has already shown the window, so the first attachment is made by now.
  ASSERT_EQ(screen.feed.attached().size(), 1U);
  EXPECT_TRUE(screen.feed.detached().empty());

  // Hidden, it lets its frames go; shown again, it attaches anew.
  screen.window.hide();
  // Comparing whole lists also catches a token detached twice or a wrong one: both hold just the
  // first token here, and both hold the two tokens in order at the end.
  EXPECT_EQ(screen.feed.detached(), screen.feed.attached());
  screen.window.show();
  ASSERT_EQ(screen.feed.attached().size(), 2U);
  EXPECT_EQ(screen.feed.sinkCount(), 1U);

  // Closing the screen detaches the token it holds, once.
  delete screen.monitor;
  EXPECT_EQ(screen.feed.detached(), screen.feed.attached());
  EXPECT_EQ(screen.feed.sinkCount(), 0U);
}

TEST(MonitorView, AMonitorWithNoAreaOrHiddenConvertsNothing) {
  const auto frame = nv12(1920, 1080, {126, 128, 128});
  {
    // A monitor without area still attaches while its window is shown, so the frames reach its
    // counters.
    Screen empty({0, 0});
    empty.feed.send(frame, 5);
    // Taken in or refused by the full courier, but never converted.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      const MonitorView::LiveCounts counts = empty.monitor->liveCounts();
      return counts.received + counts.dropped == 5;
    }));
    EXPECT_EQ(empty.monitor->liveCounts().converted, 0);
  }
  {
    Screen hidden({400, 150});
    hidden.monitor->hide();
    // Returns after the feed's thread has been joined, so no delivery is still under way when the
    // counters are read.
    hidden.feed.send(frame, 5);
    QApplication::processEvents();
    EXPECT_EQ(hidden.feed.sinkCount(), 0U);
    EXPECT_EQ(hidden.monitor->liveCounts().received, 0);
    EXPECT_EQ(hidden.monitor->liveCounts().shown, 0);
  }
}

TEST(MonitorView, TheNearestMonitorStillSettingChoosesThePath) {
  const struct {
    const char* name;
    // An invalid QVariant leaves a dynamic property unset, which is not the same as false: unset
    // falls back to the window's setting, false overrides it.
    QVariant screen;
    QVariant monitor;
    bool still;
  } cases[] = {
      {"no setting: live", {}, {}, false},
      {"the screen's setting", true, {}, true},
      {"the monitor's own over the screen's", true, false, false},
      {"set on the monitor alone", {}, true, true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    Platform::ManualMainQueue main;
    ScriptedFeed feed;
    QWidget window;
    window.setProperty(QovVovividir::monitorStillProperty, each.screen);
    auto* monitor = new MonitorView(main, feed.feed(), border, "a", &window);
    // Carries no setting of its own, so it must follow the screen whatever is set on the monitor
    // beside it.
    auto* sibling = new MonitorView(main, feed.feed(), border, "b", &window);
    monitor->setProperty(QovVovividir::monitorStillProperty, each.monitor);
    window.show();
    EXPECT_EQ(monitor->isStill(), each.still);
    EXPECT_EQ(monitor->stillPicture() != nullptr, each.still);
    EXPECT_EQ(sibling->isStill(), each.screen.toBool());
    // Both ways attach to their frames once while shown.
    EXPECT_EQ(feed.sinkCount(), 2U);
  }
}

TEST(MonitorView, AStillMonitorRedrawsEveryQuarterSecondAndKeepsItsLastPicture) {
  Screen screen({480, 270}, true);
  QovVovividir::FeedImage* still = screen.monitor->stillPicture();
  ASSERT_NE(still, nullptr);
  const Yuv green{173, 42, 26};
  screen.feed.send(nv12(1920, 1080, green));
  // Waiting runs Qt's events but does not advance the manual queue, so the frame is received while
  // the next redraw is still to come.
  ASSERT_TRUE(QTest::qWaitFor([&] { return still->framesReceived() == 1; }));
  EXPECT_TRUE(still->image().isNull()) << "the first pass ran before the frame came";

  // The two steps add up to 0.25 s and pin the redraw to that moment: nothing at 0.24, a picture
  // at 0.25.
  screen.main.advance(0.24);
  EXPECT_TRUE(still->image().isNull());
  screen.main.advance(0.01);
  ASSERT_FALSE(still->image().isNull());
  EXPECT_TRUE(near(still->image().pixelColor(10, 10), green.shown()));
  EXPECT_EQ(screen.monitor->liveCounts().shown, 0) << "no live path meanwhile";

  // No more frames: the picture stays as it was, unconverted again.
  const qint64 drawn = still->image().cacheKey();
  screen.main.advance(1);
  EXPECT_EQ(still->image().cacheKey(), drawn);
  QApplication::processEvents();
  ViewTests::saveGrab(*screen.monitor, "Monitors", "still");
  EXPECT_TRUE(near(screen.picture().pixelColor(240, 135), green.shown()));
}

}  // namespace
