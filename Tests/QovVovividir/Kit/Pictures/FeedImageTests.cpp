/*
 * Drives a polled picture from a scripted feed on a clock moved by hand, and checks when it
 * attaches, redraws and keeps its image. A sent frame only raises framesReceived(); the image
 * changes when the main queue has advanced by a whole interval. Tests therefore send, wait for the
 * frame to be counted, and only then advance the clock.
 */
#include "QovVovividir/Kit/Pictures/FeedImage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Pieces/Monitors/ScriptedFeed.h"

namespace {

using namespace MonitorTests;
using KitTests::near;
using QovVovividir::FeedImage;

// A polled picture over the scripted feed, once a second on a manual clock.
struct Polled {
  // The order of these members matters. The picture is built from the queue and the feed's pair,
  // and it is destroyed first, while the feed it detaches from still exists.
  Platform::ManualMainQueue main;
  ScriptedFeed feed;
  QovVovividir::MonitorFeed pair = feed.feed();
  std::unique_ptr<FeedImage> picture =
      std::make_unique<FeedImage>(main, pair.attach, pair.detach, 1.0);

  Polled() {
    picture->resize(320, 240);
    picture->show();
  }
  bool send(const Platform::PixelBuffer::Ref& frame) {
    // The count is read before sending, so that a frame counted at once is still noticed. The wait
    // runs the event loop and gives false if the count has not risen by its timeout.
    const std::int64_t before = picture->framesReceived();
    feed.send(frame);
    return QTest::qWaitFor([&] { return picture->framesReceived() > before; });
  }
};

TEST(FeedImage, RedrawsTheNewestFrameOnceAnIntervalFittedToItsSize) {
  Polled polled;
  ASSERT_EQ(polled.feed.attached().size(), 1U);
  const Yuv red{63, 102, 240}, blue{32, 240, 118};
  ASSERT_TRUE(polled.send(nv12(1920, 1080, red)));
  polled.main.advance(0.99);
  EXPECT_TRUE(polled.picture->image().isNull());
  polled.main.advance(0.01);
  ASSERT_FALSE(polled.picture->image().isNull());
  // 1920 × 1080 fits 320 × 240 at a scale of 1/6, limited by the width, which gives 320 × 180.
  EXPECT_EQ(polled.picture->image().size(), QSize(320, 180));
  EXPECT_TRUE(near(polled.picture->image().pixelColor(5, 5), red.shown()));

  // Two frames within an interval: only the newer is drawn.
  ASSERT_TRUE(polled.send(nv12(1920, 1080, {16, 128, 128})));
  ASSERT_TRUE(polled.send(nv12(1280, 720, blue)));
  polled.main.advance(1);
  EXPECT_TRUE(near(polled.picture->image().pixelColor(5, 5), blue.shown()));
  const QImage shown = polled.picture->grab().toImage();
  // The 180 high picture is centred in 240, leaving bands of 30 above and below: row 10 is in the
  // upper band and row 120 in the picture.
  EXPECT_EQ(shown.pixelColor(160, 10), QColor(Qt::black)) << "black above the fitted picture";
  EXPECT_TRUE(near(shown.pixelColor(160, 120), blue.shown()));
}

TEST(FeedImage, AttachesWhileShownAndKeepsItsLastPictureAcrossAHiding) {
  Polled polled;
  ASSERT_TRUE(polled.send(nv12(640, 360, {126, 110, 150})));
  polled.main.advance(1);
  ASSERT_FALSE(polled.picture->image().isNull());

  polled.picture->hide();
  EXPECT_EQ(polled.feed.detached(), polled.feed.attached());
  EXPECT_EQ(polled.feed.sinkCount(), 0U);
  // The cache key changes when an image is replaced or drawn into, so an equal key means the very
  // same image and not one that merely looks alike.
  const qint64 kept = polled.picture->image().cacheKey();
  polled.main.advance(5);
  EXPECT_EQ(polled.picture->image().cacheKey(), kept) << "no passes while hidden";

  polled.picture->show();
  ASSERT_EQ(polled.feed.attached().size(), 2U);
  EXPECT_EQ(polled.picture->framesReceived(), 0) << "a new mailbox";
  EXPECT_EQ(polled.picture->image().cacheKey(), kept);
  polled.picture.reset();
  EXPECT_EQ(polled.feed.detached(), polled.feed.attached());
}

TEST(FeedImage, AFrameItCannotConvertShowsBlackUntilTheNextOne) {
  Polled polled;
  const struct {
    const char* name;
    Platform::PixelBuffer::Ref frame;
    bool drawn;
  } frames[] = {
      {"1x1", nv12(1, 1, {235, 128, 128}), true},
      {"odd sides", nv12(641, 359, {235, 128, 128}), true},
      {"ten bits a sample", Platform::PixelBuffer::make(64, 36, Platform::PixelFormat::yuv420TenBitVideoRange), false},
      {"back to a picture", nv12(64, 36, {235, 128, 128}), true},
  };
  // One control goes through the cases in order. The ten-bit frame follows a drawn one, so a null
  // image shows that the old picture was cleared, and the last case shows that drawing resumes.
  for (const auto& each : frames) {
    SCOPED_TRACE(each.name);
    ASSERT_TRUE(polled.send(each.frame));
    polled.main.advance(1);
    EXPECT_EQ(!polled.picture->image().isNull(), each.drawn);
  }
}

TEST(FeedImageDeathTest, AnIntervalMustBeAboveZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // NaN compares false with everything, so it is refused only by a check that asks for above zero,
  // not by one that looks for zero or less.
  for (const double every : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_DEATH(
        {
          Platform::ManualMainQueue main;
          FeedImage picture(main, [](FeedImage::Sink) { return 1; }, [](int) {}, every);
        },
        "interval");
  }
}

}  // namespace
