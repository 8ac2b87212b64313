// The readers and the cut on the recorder's own file: a part written by the real part writer,
// fragmented as a recording is left on the disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "OutputKit/Recorder/PartWriter.h"
#include "Pellora/PlayingLength.h"
#include "Pellora/RecordingFrames.h"
#include "Pellora/RecordingSound.h"
#include "Pellora/Trimmer.h"
#include "RecordingChecks.h"
#include "RecordingFixtures.h"
#include "Support/TemporaryFolder.h"

namespace Pellora {
namespace {

using namespace RecordingMediaTests;

constexpr int width = 320;
constexpr int height = 180;
// Long enough for a range shorter than the whole (at least 10 s), with a key picture every 2 s.
constexpr double seconds = 16;
// The sound is silent until then, and a tone after.
constexpr double soundFrom = 5;
constexpr double cutStart = 3.3;
constexpr double cutEnd = 15.1;
// Nothing in the part tells a reader to leave the sound encoder's priming out, so everything
// after it plays that much later.
constexpr double priming = 1024 / 48000.0;
constexpr double onePicture = 1.0 / 30;

// Moving pictures at 30 a second, and sound in 10 ms blocks in time order as the
// recorder gives them: silence, then a tone from `soundFrom`.
void writeRecorderPart(const std::filesystem::path& part) {
  const Platform::MediaTime start = OutputKitTests::hostTime(0);
  auto writer =
      OutputKit::PartWriter::make(part, {width, height}, start, {2'000'000, 192'000, 1, false});
  ASSERT_TRUE(writer) << writer.error().sentence;
  const std::vector<float> silence(960, 0.0f);
  std::int64_t sound = 0;
  for (int index = 0; index < std::lround(seconds * 30); ++index) {
    (*writer)->append(StreamBase::VideoFrame{OutputKitTests::movingPicture(width, height, index),
                                             start.advanced(index / 30.0)});
    for (; sound < std::llround((index + 1) / 30.0 * 48000); sound += 480) {
      const double at = static_cast<double>(sound) / 48000;
      (*writer)->append(at < soundFrom ? silence : OutputKitTests::tone(sound), start.advanced(at));
    }
  }
  ASSERT_TRUE(OutputKitTests::finished(**writer));
}

// The presentation times of the picture stream's key packets.
std::vector<double> keyPictureSeconds(const std::filesystem::path& file) {
  std::istringstream lines(
      ffprobe("-select_streams v:0 -show_entries packet=pts_time,flags -of csv=p=0", file));
  std::vector<double> keys;
  std::string line;
  while (std::getline(lines, line)) {
    const auto comma = line.find(',');
    if (comma != std::string::npos && line.find('K', comma) != std::string::npos) {
      keys.push_back(std::stod(line.substr(0, comma)));
    }
  }
  return keys;
}

class RecorderPart : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TestSupport::TemporaryFolder;
    writeRecorderPart(part());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static std::filesystem::path part() {
    return *folder_ / "Morning worship 2026-12-20 10.30.00.mp4";
  }

  static TestSupport::TemporaryFolder* folder_;
  TestSupport::TemporaryFolder here_;
};

TestSupport::TemporaryFolder* RecorderPart::folder_ = nullptr;

TEST_F(RecorderPart, IsCutToExactlyTheRangeWithTheIndexFirst) {
  ASSERT_TRUE(std::filesystem::is_regular_file(part()));
  // The recorder's own file keeps its index in fragments, after the first pictures.
  const auto partBoxes = topLevelBoxes(part());
  ASSERT_NE(std::find(partBoxes.begin(), partBoxes.end(), "moof"), partBoxes.end());

  TrimRange range(seconds);
  range.setEnd(cutEnd);
  range.setStart(cutStart);
  const auto cut = here_ / "sermon.mp4";
  const auto result = Trimmer::copy(part(), range, cut);
  ASSERT_TRUE(result) << BrevaneWeb::describe(result.error());
  EXPECT_EQ(result->byteSize, std::filesystem::file_size(cut));
  EXPECT_NEAR(result->duration, cutEnd - cutStart, onePicture + 1e-6);

  expectIndexBeforeMedia(cut);
  const auto boxes = topLevelBoxes(cut);
  EXPECT_EQ(std::find(boxes.begin(), boxes.end(), "moof"), boxes.end());
  EXPECT_EQ(formatNumber(cut, "start_time"), 0);
  EXPECT_NEAR(formatNumber(cut, "duration"), cutEnd - cutStart, onePicture + 1e-6);

  // The part's pictures from its key picture at or before the start up to the last shown
  // before the end, byte for byte.
  const auto keys = keyPictureSeconds(part());
  const auto after = std::upper_bound(keys.begin(), keys.end(), cutStart + 1e-9);
  ASSERT_NE(after, keys.begin());
  const double firstKey = *std::prev(after);
  EXPECT_GT(firstKey, 0);
  EXPECT_LT(firstKey, cutStart);
  std::vector<std::string> expected;
  for (const Packet& packet : picturePackets(part())) {
    if (packet.seconds >= firstKey - 1e-9 && packet.seconds < cutEnd - 1e-9) {
      expected.push_back(packet.bytes);
    }
  }
  std::vector<std::string> copied;
  for (const Packet& packet : picturePackets(cut)) copied.push_back(packet.bytes);
  EXPECT_GT(expected.size(), 100u);
  EXPECT_EQ(copied, expected);
}

TEST_F(RecorderPart, ItsLengthPicturesAndFirstSoundAreRead) {
  ASSERT_TRUE(std::filesystem::is_regular_file(part()));
  TrimRange range(seconds);
  range.setEnd(cutEnd);
  range.setStart(cutStart);
  const auto cut = here_ / "sermon.mp4";
  ASSERT_TRUE(Trimmer::copy(part(), range, cut));

  const struct {
    const char* what;
    std::filesystem::path file;
    double soundAt;  // where the tone begins, heard to within two 1024-frame chunks
  } files[] = {
      {"the part", part(), soundFrom + priming},
      {"the cut", cut, soundFrom + priming - cutStart},
  };
  for (const auto& each : files) {
    SCOPED_TRACE(each.what);
    const auto length = playingLength(each.file);
    ASSERT_TRUE(length);
    EXPECT_NEAR(*length, formatNumber(each.file, "duration"), 1e-3);

    const auto sound = RecordingSound::start(each.file);
    ASSERT_TRUE(sound);
    ASSERT_FALSE(sound->isNever());
    EXPECT_NEAR(sound->seconds(), each.soundAt, 0.043);

    const auto picture = RecordingFrames::frame(each.file, 1.0, 160);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 160);
    EXPECT_EQ(picture->height(), 90);
    EXPECT_EQ(RecordingFrames::frame(each.file, *length + 1, 160), nullptr);
    const auto strip = RecordingFrames::strip(each.file, 4, *length, 80);
    ASSERT_EQ(strip.size(), 4u);
    for (const auto& shown : strip) {
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->width(), 80);
    }
  }
}

}  // namespace
}  // namespace Pellora
