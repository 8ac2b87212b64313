#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "OutputKit/Encoder/EncoderLoad.h"
#include "RenderKit/Frames/PixelBuffers.h"
#include "StreamEngine/Headroom/TestEncoders.h"

namespace {

using OutputKit::EncoderLoad;
using OutputKit::OutputSize;
using StreamEngine::Headroom::encoderKeptUp;

StreamBase::VideoFrame frame(Platform::PixelFormat format, std::int64_t number) {
  auto pixels = RenderKit::PixelBuffers::make(1280, 720, format);
  for (int index = 0; index < pixels->planeCount(); ++index) {
    const Platform::PixelPlane& plane = pixels->plane(index);
    std::memset(plane.data, 100, plane.bytesPerRow * static_cast<std::size_t>(plane.rows));
  }
  return {pixels, Platform::MediaTime::make(number, 30)};
}

TEST(HeadroomTestEncoders, AnEncoderKeepsUpWithHardwareOrWithPacketsItEncoded) {
  EXPECT_FALSE(encoderKeptUp({0, 0, false}));
  EXPECT_FALSE(encoderKeptUp({0, 4, false}));
  EXPECT_TRUE(encoderKeptUp({1, 0, false}));
  EXPECT_TRUE(encoderKeptUp({30, 2, false}));
  EXPECT_TRUE(encoderKeptUp({0, 0, true}));
}

// The stream's own encoder is a software one, so a load that encoded reports no hardware and
// still keeps up; one that was never fed, or fed nothing it could encode, does not.
TEST(HeadroomTestEncoders, TheStreamsOwnSoftwareEncoderKeepsUpOnceItEncoded) {
  EncoderLoad encoded(OutputSize::p720);
  for (int n = 0; n < 3; ++n) encoded.video(frame(Platform::PixelFormat::yuv420VideoRange, n));
  encoded.finish();
  EXPECT_FALSE(encoded.status().usesHardware);
  EXPECT_TRUE(encoderKeptUp(encoded.status()));

  EncoderLoad neverFed(OutputSize::p720);
  neverFed.finish();
  EXPECT_FALSE(encoderKeptUp(neverFed.status()));

  EncoderLoad unusable(OutputSize::p720);
  unusable.video(frame(Platform::PixelFormat::bgra, 0));
  unusable.finish();
  EXPECT_FALSE(encoderKeptUp(unusable.status()));
}

}  // namespace
