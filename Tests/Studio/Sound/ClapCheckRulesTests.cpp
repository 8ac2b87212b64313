#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ClapCheckPrinting.h"
#include "Platform/Media/PixelBuffer.h"
#include "SoundKit/Measure/ClapPicture.h"
#include "Studio/Sound/ClapCheck.h"

namespace {

using Platform::PixelFormat;
using SoundKit::ClapResult;
using Studio::ClapCheck;
using Phase = Studio::ClapCheckPhase;
using Bytes = std::vector<std::uint8_t>;

TEST(ClapCheckResult, ProposesTheDelayThatCancelsTheOffsetAndSaysSo) {
  struct Case {
    int offsetMs;
    int currentMs;
    int delayMs;
    std::string sentence;
  };
  const std::vector<Case> cases = {
      {80, 0, -80, "Sound is 80 ms late compared with the picture. Bring the sound 80 ms earlier?"},
      // The offset is told as measured; the delay moves by the offset rounded to 10 ms.
      {43, 100, 60,
       "Sound is 43 ms late compared with the picture. Bring the sound 43 ms earlier?"},
      {10, 0, -10, "Sound is 10 ms late compared with the picture. Bring the sound 10 ms earlier?"},
      {-60, 0, 60, "Sound is 60 ms early compared with the picture. Set the delay to 60 ms?"},
      {-10, 40, 50, "Sound is 10 ms early compared with the picture. Set the delay to 50 ms?"},
      {-15, 0, 20, "Sound is 15 ms early compared with the picture. Set the delay to 20 ms?"},
      // Inside the together band the delay stays, as the sentence says, though 7 and -5 round
      // to a whole 10 ms.
      {7, 0, 0, "Sound and picture are together. The delay stays 0 ms."},
      {7, 120, 120, "Sound and picture are together. The delay stays 120 ms."},
      {-5, 30, 30, "Sound and picture are together. The delay stays 30 ms."},
      {4, -50, -50, "Sound and picture are together. The delay stays -50 ms."},
      {0, 0, 0, "Sound and picture are together. The delay stays 0 ms."},
      {-9, 1000, 1000, "Sound and picture are together. The delay stays 1000 ms."},
      // Clamped to -200 ... 1000: a late sound offers the delay Apply really sets.
      {50, -180, -200, "Sound is 50 ms late compared with the picture. Set the delay to -200 ms?"},
      {500, 0, -200, "Sound is 500 ms late compared with the picture. Set the delay to -200 ms?"},
      {-900, 300, 1000,
       "Sound is 900 ms early compared with the picture. Set the delay to 1000 ms?"},
      // Delays no saved setting holds are clamped too, without overflowing.
      {80, INT_MIN, -200,
       "Sound is 80 ms late compared with the picture. Set the delay to -200 ms?"},
      {-80, INT_MAX, 1000,
       "Sound is 80 ms early compared with the picture. Set the delay to 1000 ms?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.offsetMs) + " ms at " + std::to_string(c.currentMs));
    const Phase phase = ClapCheck::result(ClapResult::measured(c.offsetMs), c.currentMs);
    EXPECT_EQ(phase, Phase::measured(c.offsetMs, c.delayMs));
    EXPECT_EQ(ClapCheck::sentence(phase), c.sentence);
  }
}

TEST(ClapCheckResult, AnAnalysisWithoutAnOffsetFailsWithItsSentence) {
  struct Case {
    ClapResult analysis;
    std::string sentence;
  };
  for (const Case& c :
       {Case{ClapResult::notHeard(), "I did not hear a clear clap."},
        Case{ClapResult::notSeen(), "I could not see the claps: is the camera pointed at you?"},
        Case{ClapResult::disagreed(), "The claps did not agree: try again."}}) {
    const Phase phase = ClapCheck::result(c.analysis, 250);
    EXPECT_EQ(phase, Phase::failed(c.sentence));
    EXPECT_EQ(ClapCheck::sentence(phase), c.sentence);
  }
  EXPECT_EQ(ClapCheck::sentence(Phase::listening(2, 0.5f)), std::nullopt);
  EXPECT_EQ(ClapCheck::sentence(Phase::idle()), std::nullopt);
}

// A picture whose every 1/64 by 1/36 region of its first plane holds its own value, in the
// luma byte or the green byte of a 4-byte pixel; every other byte (row padding, the other
// colour bytes, the second plane) holds 7.
Platform::PixelBuffer::Ref paintedRegions(std::int64_t width, std::int64_t height,
                                          PixelFormat format) {
  auto picture = Platform::PixelBuffer::make(width, height, format);
  for (int index = 0; index < picture->planeCount(); ++index) {
    const Platform::PixelPlane& plane = picture->plane(index);
    std::fill_n(plane.data, plane.bytesPerRow * static_cast<std::size_t>(plane.rows), 7);
  }
  const Platform::PixelPlane& plane = picture->plane(0);
  const std::int64_t bytesPerPixel = picture->planeCount() > 1 ? 1 : 4;
  const std::int64_t channel = bytesPerPixel == 4 ? 1 : 0;
  for (std::int64_t y = 0; y < height; ++y) {
    for (std::int64_t x = 0; x < width; ++x) {
      const std::int64_t cell = (y * 36 / height) * 64 + x * 64 / width;
      plane.data[y * static_cast<std::int64_t>(plane.bytesPerRow) + x * bytesPerPixel + channel] =
          static_cast<std::uint8_t>(cell * 37 % 251);
    }
  }
  return picture;
}

Bytes expectedRegions() {
  Bytes cells(SoundKit::ClapPicture::cells);
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = std::uint8_t(i * 37 % 251);
  return cells;
}

// Odd sizes and padded rows, down to the smallest picture sampled, whose last sample is the
// buffer's last pixel: under the address sanitizer a read past the buffer stops the test.
TEST(ClapCheckGrid, SamplesTheLumaPlaneOrTheWholePixelsOfAnySize) {
  struct Case {
    std::int64_t width, height;
    PixelFormat format;
  };
  for (const Case c :
       {Case{1920, 1080, PixelFormat::yuv420VideoRange},
        Case{1001, 563, PixelFormat::yuv420VideoRange}, Case{64, 36, PixelFormat::yuv420VideoRange},
        Case{1280, 720, PixelFormat::bgra}, Case{641, 361, PixelFormat::bgra},
        Case{64, 36, PixelFormat::bgra}}) {
    const auto picture = paintedRegions(c.width, c.height, c.format);
    EXPECT_EQ(ClapCheck::grid(*picture), expectedRegions())
        << c.width << " x " << c.height << (c.format == PixelFormat::bgra ? " BGRA" : " 420v");
  }
}

TEST(ClapCheckGrid, PicturesTooSmallToSampleGiveZeros) {
  struct Case {
    std::int64_t width, height;
    PixelFormat format;
  };
  for (const Case c : {Case{63, 36, PixelFormat::yuv420VideoRange}, Case{64, 35, PixelFormat::bgra},
                       Case{1, 1, PixelFormat::yuv420VideoRange}, Case{1, 1, PixelFormat::bgra},
                       Case{1920, 1, PixelFormat::bgra}}) {
    const auto picture = paintedRegions(c.width, c.height, c.format);
    EXPECT_EQ(ClapCheck::grid(*picture), Bytes(SoundKit::ClapPicture::cells, 0))
        << c.width << " x " << c.height;
  }
}

}  // namespace
