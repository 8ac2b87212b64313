#include "Pellora/RecordingFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stop_token>

#include "RecordingFixtures.h"
#include "Support/TemporaryFolder.h"
#include "TurnedRecording.h"

namespace Pellora::RecordingFrames {
namespace {

using namespace RecordingMediaTests;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double infinity = std::numeric_limits<double>::infinity();

// A picture of four one-coloured quarters, 320x240 for a second: red top left, green top right,
// blue bottom left and white bottom right, so that any turn or mirror shows.
const std::string quarters =
    "-f lavfi -i 'color=c=red:s=160x120:r=30[a];color=c=lime:s=160x120:r=30[b];"
    "color=c=blue:s=160x120:r=30[c];color=c=white:s=160x120:r=30[d];"
    "[a][b]hstack[top];[c][d]hstack[bottom];[top][bottom]vstack' -t 1";
const std::string pictureOptions = "-c:v libx264 -preset ultrafast -bf 0 -g 60 -pix_fmt yuv420p";

enum class Colour { red, green, blue, white, other };

Colour colourOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const auto high = [](std::uint8_t level) { return level > 200; };
  const auto low = [](std::uint8_t level) { return level < 60; };
  if (high(red) && high(green) && high(blue)) return Colour::white;
  if (high(red) && low(green) && low(blue)) return Colour::red;
  if (low(red) && high(green) && low(blue)) return Colour::green;
  if (low(red) && low(green) && high(blue)) return Colour::blue;
  return Colour::other;
}

Colour colourAt(const Platform::Image& image, double across, double down) {
  const auto pixel = image.pixel(static_cast<int>(across * image.width()),
                                 static_cast<int>(down * image.height()));
  EXPECT_EQ(pixel.alpha, 255);
  return colourOf(pixel.red, pixel.green, pixel.blue);
}

// The colours at the middle of the top-left, top-right, bottom-left and bottom-right quarters.
std::vector<Colour> quarterColours(const Platform::Image& image) {
  return {colourAt(image, 0.25, 0.25), colourAt(image, 0.75, 0.25), colourAt(image, 0.25, 0.75),
          colourAt(image, 0.75, 0.75)};
}

// The same for the first picture the ffmpeg program shows of the file, turned as it turns it.
std::vector<Colour> ffmpegQuarterColours(const std::filesystem::path& file, int width, int height) {
  const auto raw = file.parent_path() / "shown.bgra";
  EXPECT_EQ(commandOutput(std::string(TESSARY_FFMPEG) + " -v error -y -nostdin -i " + quoted(file) +
                          " -frames:v 1 -f rawvideo -pix_fmt bgra " + quoted(raw) + " 2>&1"),
            "");
  std::ifstream in(raw, std::ios::binary);
  std::vector<char> bytes(static_cast<std::size_t>(width) * height * 4);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_EQ(in.gcount(), static_cast<std::streamsize>(bytes.size()));
  std::vector<Colour> colours;
  for (const auto& [across, down] :
       {std::pair{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}}) {
    const auto at = (static_cast<std::size_t>(down * height) * width +
                     static_cast<std::size_t>(across * width)) *
                    4;
    colours.push_back(colourOf(static_cast<std::uint8_t>(bytes[at + 2]),
                               static_cast<std::uint8_t>(bytes[at + 1]),
                               static_cast<std::uint8_t>(bytes[at])));
  }
  return colours;
}

TEST(RecordingFrames, ShowsATurnedRecordingUpright) {
  TestSupport::TemporaryFolder folder;
  makeMedia(folder / "stored.mp4", quarters, pictureOptions);
  const auto stored = frame(folder / "stored.mp4", 0.5, 1000);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->width(), 320);
  EXPECT_EQ(stored->height(), 240);
  EXPECT_EQ(quarterColours(*stored),
            (std::vector{Colour::red, Colour::green, Colour::blue, Colour::white}));

  // Shown a quarter turn counterclockwise, as a telephone filming on its side records it; the
  // ffmpeg program shows it the same way.
  copyTurned(folder / "stored.mp4", folder / "turned.mp4", -90);
  const auto turned = frame(folder / "turned.mp4", 0.5, 1000);
  ASSERT_TRUE(turned);
  EXPECT_EQ(turned->width(), 240);
  EXPECT_EQ(turned->height(), 320);
  const std::vector expected{Colour::green, Colour::white, Colour::red, Colour::blue};
  EXPECT_EQ(quarterColours(*turned), expected);
  EXPECT_EQ(ffmpegQuarterColours(folder / "turned.mp4", 240, 320), expected);

  // Made narrower after it is turned: the turned picture's aspect is kept.
  const auto small = frame(folder / "turned.mp4", 0.5, 120);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->width(), 120);
  EXPECT_EQ(small->height(), 160);
  EXPECT_EQ(quarterColours(*small), expected);
}

TEST(RecordingFrames, IsAPictureWithinATenthOfASecondAndNoneBeyond) {
  TestSupport::TemporaryFolder folder;
  const auto recording = folder / "part.mp4";
  makeMedia(recording, testInputs(3), recorderOptions);
  const struct {
    double seconds;
    double width;
    int expectedWidth;  // 0: none
  } cases[] = {
      {1.5, 480, 320},                           // never made larger than it is
      {1.5, 100.7, 100},                         // at most the width, in whole pixels
      {0, 1e300, 320},       {-0.05, 160, 160},  // the first picture, within the tolerance
      {2.99, infinity, 320}, {-1, 160, 0},       // before the recording
      {10, 160, 0},                              // beyond its end: the last picture is too early
      {nan, 160, 0},         {infinity, 160, 0}, {-infinity, 160, 0}, {1.5, 0, 0},
      {1.5, -20, 0},         {1.5, 0.5, 0},      {1.5, nan, 0},
  };
  for (const auto& each : cases) {
    const auto picture = frame(recording, each.seconds, each.width);
    if (each.expectedWidth == 0) {
      EXPECT_FALSE(picture) << each.seconds << " at " << each.width;
      continue;
    }
    ASSERT_TRUE(picture) << each.seconds << " at " << each.width;
    EXPECT_EQ(picture->width(), each.expectedWidth) << each.seconds << " at " << each.width;
    EXPECT_EQ(picture->height(), std::lround(each.expectedWidth * 0.75))
        << each.seconds << " at " << each.width;
  }
}

TEST(RecordingFrames, StripGivesEachSliceItsPictureOrNone) {
  TestSupport::TemporaryFolder folder;
  const auto recording = folder / "gap.mp4";
  // No pictures from 49 s to 76 s: the third of four slices (50 to 75 s) has none, though
  // pictures lie just outside it on either side.
  makeMedia(recording, "-f lavfi -i testsrc2=size=64x48:rate=5 -t 100",
            "-vf \"select='not(between(t,49,76))'\" -fps_mode passthrough "
            "-c:v libx264 -preset ultrafast -g 10");
  const auto pictures = strip(recording, 4, 100, 32);
  ASSERT_EQ(pictures.size(), 4u);
  for (const std::size_t i : {0u, 1u, 3u}) {
    ASSERT_TRUE(pictures[i]) << i;
    EXPECT_EQ(pictures[i]->width(), 32) << i;
    EXPECT_EQ(pictures[i]->height(), 24) << i;
  }
  EXPECT_FALSE(pictures[2]);
  // Beyond the end every slice is empty, yet the strip keeps its length.
  const auto late = strip(recording, 3, 1000, 32);
  ASSERT_EQ(late.size(), 3u);
  EXPECT_TRUE(late[0]);
  EXPECT_FALSE(late[1]);
  EXPECT_FALSE(late[2]);
  EXPECT_TRUE(strip(recording, 0, 100, 32).empty());
  EXPECT_TRUE(strip(recording, 4, 0, 32).empty());
  EXPECT_EQ(strip(recording, 2, 100, 0), (std::vector<Platform::Image::Ref>(2)));
}

TEST(RecordingFrames, AskedToStopMakesNothing) {
  TestSupport::TemporaryFolder folder;
  const auto recording = folder / "part.mp4";
  makeMedia(recording, testInputs(2), recorderOptions);
  std::stop_source stop;
  stop.request_stop();
  EXPECT_FALSE(frame(recording, 1, 160, stop.get_token()));
  EXPECT_TRUE(strip(recording, 4, 2, 160, stop.get_token()).empty());
}

// A YUV4MPEG2 file of `frames` pictures of the given size, each of red in video range.
std::string redPictures(int width, int height, int frames) {
  std::string text = "YUV4MPEG2 W" + std::to_string(width) + " H" + std::to_string(height) +
                     " F30:1 Ip A1:1 C420jpeg\n";
  const std::size_t luma = static_cast<std::size_t>(width) * height;
  const std::size_t chroma = static_cast<std::size_t>((width + 1) / 2) * ((height + 1) / 2);
  for (int i = 0; i < frames; ++i) {
    text += "FRAME\n" + std::string(luma, char(81)) + std::string(chroma, char(90)) +
            std::string(chroma, char(240));
  }
  return text;
}

TEST(RecordingFrames, ReadsOnlyPicturesItCanHold) {
  TestSupport::TemporaryFolder folder;
  writeText(folder / "dot.y4m", redPictures(1, 1, 30));
  const auto dot = frame(folder / "dot.y4m", 0.5, 480);
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->width(), 1);
  EXPECT_EQ(dot->height(), 1);
  EXPECT_EQ(colourAt(*dot, 0, 0), Colour::red);
  // A wide, low picture narrowed to one pixel keeps one row.
  writeText(folder / "wide.y4m", redPictures(64, 2, 3));
  const auto line = frame(folder / "wide.y4m", 0, 1);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->width(), 1);
  EXPECT_EQ(line->height(), 1);

  // The header claims pictures of 20000x20000; only a few bytes follow.
  writeText(folder / "huge.y4m", redPictures(4, 4, 2).replace(10, 5, "W20000 H20000"));
  writeText(folder / "text.mp4", "not a recording");
  makeFifo(folder / "fifo.mp4");
  makeMedia(folder / "sound.m4a", "-f lavfi -i sine=sample_rate=48000 -t 1", "-c:a aac");
  for (const char* name : {"huge.y4m", "text.mp4", "fifo.mp4", "sound.m4a", "missing.mp4"}) {
    EXPECT_FALSE(frame(folder / name, 0, 480)) << name;
    EXPECT_EQ(strip(folder / name, 2, 1, 480), (std::vector<Platform::Image::Ref>(2))) << name;
  }
}

}  // namespace
}  // namespace Pellora::RecordingFrames
