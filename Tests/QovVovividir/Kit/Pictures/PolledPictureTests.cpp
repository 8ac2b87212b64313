/*
 * Checks a control that asks for its picture through a callback, shows the answer, and asks again
 * at a poll once it has been answered. HeldFetch stores each request with its Done callback, so a
 * test chooses when, in what order and from which thread the answers arrive. An answer is taken up
 * on the main thread, so tests let events run before they look at image(). The remaining tests
 * cover the size asked for, the drawing over the checkerboard and what assistive technology is
 * told.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Media/PixelBuffer.h"
#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Pictures/PolledPicture.h"

namespace {

using namespace QovVovividir;
using Platform::PixelBuffer;

// A 'BGRA' picture of one premultiplied colour.
PixelBuffer::Ref solid(std::int64_t width, std::int64_t height, QRgb premultiplied) {
  PixelBuffer::Ref picture = PixelBuffer::make(width, height, Platform::PixelFormat::bgra);
  const Platform::PixelPlane& plane = picture->plane(0);
  for (std::int64_t row = 0; row < plane.rows; ++row) {
    // The colour is written as whole 32-bit pixels, one row at a time, because bytesPerRow may be
    // larger than 4 × width.
    auto* line =
        reinterpret_cast<QRgb*>(plane.data + row * static_cast<std::int64_t>(plane.bytesPerRow));
    std::fill_n(line, plane.width, premultiplied);
  }
  return picture;
}

// The requests a polled picture made, held unanswered until the test answers them.
struct HeldFetch {
  struct Request {
    std::int64_t width;
    std::int64_t height;
    std::string key;
    PolledPicture::Done done;
  };

  // Takes a pointer so that the key is read when a request is made, not when the control is built.
  // Both the key and this object must outlive the returned function.
  PolledPicture::Fetch fetch(const std::string* key) {
    return [this, key](std::int64_t width, std::int64_t height, PolledPicture::Done done) {
      requests.push_back({width, height, *key, std::move(done)});
    };
  }

  // Answers request `index` and lets the main thread take the answer.
  void answer(std::size_t index, PixelBuffer::Ref picture) {
    // The request stays in the list after its answer, so indices keep matching the order of
    // asking. at() throws if the test answers a request that was never made.
    requests.at(index).done(std::move(picture));
    QApplication::processEvents();
  }

  std::vector<Request> requests;
};

// A polled picture over held requests; its key lives in the fixture so the fetch can say which
// key each request was made for.
class PolledPictureTest : public ::testing::Test {
 protected:
  std::unique_ptr<PolledPicture> make(QSizeF size = {64, 36}, bool checkerboard = true) {
    return std::make_unique<PolledPicture>(
        size, key, held.fetch(&key), checkerboard,
        [](QPainter& painter, const QRectF& frame) { painter.fillRect(frame, Theme::control()); });
  }
  void setKey(PolledPicture& picture, std::string next) {
    // The fixture's key changes first, because the control asks from within setKey and the fetch
    // reads this key. The other way round, the new request would be recorded under the old one.
    key = next;
    picture.setKey(std::move(next));
  }

  std::string key = "layer-one";
  HeldFetch held;
};

TEST(PolledPictureSize, PicturesAreAskedForAtTwiceTheWholePointSize) {
  struct Case {
    QSizeF points;
    QSize pixels;
  };
  for (const Case& each : {Case{{100.7, 50.2}, {200, 100}}, Case{{64, 36}, {128, 72}},
                           Case{{0.9, 1.1}, {0, 2}}, Case{{0, 0}, {0, 0}}}) {
    // Each side is cut to whole points before doubling: 100.7 becomes 100 and then 200, not 201,
    // and 0.9 becomes 0.
    EXPECT_EQ(PolledPicture::requestSize(each.points), each.pixels)
        << each.points.width() << " × " << each.points.height();
  }
}

TEST(PolledPictureSize, ASizeThatIsNotANumberOrNegativeIsRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto make = [](QSizeF size) { PolledPicture picture(size, "key", {}, false, {}); };
  // NaN, a negative side and infinity are separate cases, since a check for below zero alone would
  // let both NaN and infinity through.
  EXPECT_DEATH(make({std::nan(""), 36}), "polled picture's size");
  EXPECT_DEATH(make({64, -1}), "polled picture's size");
  EXPECT_DEATH(make({std::numeric_limits<double>::infinity(), 36}), "polled picture's size");
}

TEST_F(PolledPictureTest, AsksOnceWhenShownAndNotAgainUntilAnswered) {
  const auto picture = make({100.7, 50.2});
  EXPECT_TRUE(held.requests.empty()) << "nothing asked before it is on screen";
  picture->show();
  ASSERT_EQ(held.requests.size(), 1U) << "the first request goes out at once";
  EXPECT_EQ(held.requests[0].width, 200);
  EXPECT_EQ(held.requests[0].height, 100);

  // A renderer that never answers gets no second request, however many polls pass.
  for (int tick = 0; tick < 5; ++tick) picture->poll();
  EXPECT_EQ(held.requests.size(), 1U);

  held.answer(0, solid(200, 100, qRgba(200, 0, 0, 255)));
  EXPECT_FALSE(picture->image().isNull());
  picture->poll();
  EXPECT_EQ(held.requests.size(), 2U) << "answered: the next poll asks again";

  // An answer of nothing is an answer too, and clears the picture.
  held.answer(1, nullptr);
  EXPECT_TRUE(picture->image().isNull());
  picture->poll();
  EXPECT_EQ(held.requests.size(), 3U);
}

TEST_F(PolledPictureTest, ANewKeyAsksAtOnceAndKeepsTheOldPictureUntilItsFirstAnswer) {
  const auto picture = make();
  picture->show();
  // Requests 0 and 1 belong to the first layer, 2 is the one made by the change of key, and 3
  // comes from the poll after it.
  held.answer(0, solid(128, 72, qRgba(200, 0, 0, 255)));
  picture->poll();
  ASSERT_EQ(held.requests.size(), 2U) << "a request for the first layer is out";
  const QImage first = picture->image();

  setKey(*picture, "layer-two");
  ASSERT_EQ(held.requests.size(), 3U) << "asked at once, though the old request is unanswered";
  EXPECT_EQ(held.requests[2].key, "layer-two");
  EXPECT_EQ(picture->image(), first) << "the first layer's picture stays meanwhile";

  // Answered out of order on purpose: request 1 is still open, so its answer arrives after the
  // newer layer's picture is already showing.
  held.answer(2, solid(128, 72, qRgba(0, 0, 200, 255)));
  EXPECT_EQ(picture->image().pixel(5, 5), qRgb(0, 0, 200));
  // The first layer's late answer is not shown in the second layer's place.
  held.answer(1, solid(128, 72, qRgba(200, 0, 0, 255)));
  EXPECT_EQ(picture->image().pixel(5, 5), qRgb(0, 0, 200));
  picture->poll();
  EXPECT_EQ(held.requests.size(), 4U) << "the old answer left the new key's polling alone";
  EXPECT_EQ(held.requests[3].key, "layer-two");

  setKey(*picture, "layer-two");
  EXPECT_EQ(held.requests.size(), 4U) << "the same key again changes nothing";
}

TEST_F(PolledPictureTest, AnswersFromOtherThreadsReachTheMainThreadAndOutliveTheControl) {
  auto picture = make();
  picture->show();
  // The thread gets its own copy of the callback and so never touches the list of requests.
  std::thread answering(
      [done = held.requests.at(0).done] { done(solid(128, 72, qRgba(0, 200, 0, 255))); });
  answering.join();
  // Joining only proves that the callback was called. The picture appears once the main thread's
  // event loop has handled the answer.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !picture->image().isNull(); }));
  EXPECT_EQ(picture->image().pixel(0, 0), qRgb(0, 200, 0));

  // An answer for a control that is gone changes nothing and breaks nothing.
  picture->poll();
  ASSERT_EQ(held.requests.size(), 2U);
  picture.reset();
  std::thread late(
      [done = held.requests.at(1).done] { done(solid(128, 72, qRgba(1, 2, 3, 255))); });
  late.join();
  // Runs whatever the late answer may have queued, so that anything still reaching for the
  // destroyed control would do so within this test.
  QApplication::processEvents();
}

TEST_F(PolledPictureTest, ThePictureIsFittedOverTheCheckerboardWhichShowsThroughTransparency) {
  struct Case {
    const char* what;
    PixelBuffer::Ref answer;
    QPoint sampled;
    QColor seen;
  };
  // The colour expected of the board where it is sampled, at (2, 2).
  const QColor light(58, 58, 64);
  const std::vector<Case> cases = {
      {"opaque covers", solid(128, 72, qRgba(0, 0, 200, 255)), {2, 2}, QColor(0, 0, 200)},
      {"transparent shows it", solid(128, 72, qRgba(0, 0, 0, 0)), {2, 2}, light},
      // 36 × 36 fitted in 64 × 36: the picture in the middle, the board on both sides.
      {"square in the middle", solid(36, 36, qRgba(0, 0, 200, 255)), {32, 18}, QColor(0, 0, 200)},
      {"square leaves the sides", solid(36, 36, qRgba(0, 0, 200, 255)), {2, 2}, light},
      {"none: the empty look", nullptr, {2, 2}, Theme::control()},
  };
  for (const Case& each : cases) {
    const auto picture = make();
    picture->show();
    // All cases share one list of requests, so the control just shown made the last one.
    held.answer(held.requests.size() - 1, each.answer);
    const QImage drawn = picture->grab().toImage();
    EXPECT_TRUE(KitTests::near(drawn.pixelColor(each.sampled), each.seen, 1))
        << each.what << ": " << KitTests::describe(drawn.pixelColor(each.sampled));
  }
}

TEST_F(PolledPictureTest, TellsAssistiveTechnologyWhetherAPictureHasCome) {
  const auto picture = make();
  picture->show();
  // The same interface is asked before and after the answer, so its text must follow the control's
  // present state. Qt keeps the interface, and the test must not delete it.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(picture.get());
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::Graphic);
  EXPECT_EQ(face->text(QAccessible::Value), "No picture");
  held.answer(0, solid(128, 72, qRgba(0, 0, 200, 255)));
  EXPECT_EQ(face->text(QAccessible::Value), "Picture");
  EXPECT_FALSE(face->state().invisible);
}

}  // namespace
