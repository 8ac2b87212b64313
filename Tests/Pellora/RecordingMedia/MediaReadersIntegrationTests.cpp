#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstring>

#include "Pellora/PlayingLength.h"
#include "Pellora/RecordingFrames.h"
#include "Pellora/RecordingSound.h"
#include "Pellora/Trimmer.h"
#include "RecordingFixtures.h"
#include "Support/TemporaryFolder.h"

namespace Pellora {
namespace {

using namespace RecordingMediaTests;

Platform::MediaSource inMemory(const std::string& bytes) {
  return Platform::MediaSource::inMemory(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

TEST(MediaReadersInMemory, AnswerAsTheFileDoes) {
  TestSupport::TemporaryFolder folder;
  const auto recording = folder / "part.mp4";
  makeMedia(recording, testInputs(3, "'sine=sample_rate=48000,adelay=1500|1500'"), recorderOptions);
  const std::string bytes = fileBytes(recording);
  const auto length = playingLength(inMemory(bytes));
  ASSERT_TRUE(length);
  EXPECT_EQ(length, playingLength(recording));
  const auto sound = RecordingSound::start(inMemory(bytes));
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound, RecordingSound::start(recording));
  EXPECT_NEAR(sound->seconds(), 1.5, 0.043);
  const auto picture = RecordingFrames::frame(inMemory(bytes), 2, 160);
  const auto fromFile = RecordingFrames::frame(recording, 2, 160);
  ASSERT_TRUE(picture && fromFile);
  ASSERT_EQ(picture->height(), fromFile->height());
  ASSERT_EQ(picture->bytesPerRow(), fromFile->bytesPerRow());
  EXPECT_EQ(std::memcmp(picture->data(), fromFile->data(),
                        picture->bytesPerRow() * static_cast<std::size_t>(picture->height())),
            0);
}

// A list of files to play one after the other, naming a recording beside it: bytes in memory
// never make the reader open another file.
TEST(MediaReadersInMemory, OpenNothingTheBytesName) {
  TestSupport::TemporaryFolder folder;
  makeMedia(folder / "part.mp4", testInputs(2), recorderOptions);
  const std::string list = "ffconcat version 1.0\nfile part.mp4\n";
  writeText(folder / "list.ffconcat", list);
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());  // where a name without a folder is looked for
  // The same bytes as a file do name it.
  EXPECT_TRUE(RecordingSound::start(folder / "list.ffconcat"));
  EXPECT_FALSE(RecordingSound::start(inMemory(list)));
  std::filesystem::current_path(before);
}

// The byte offset of the first box of the kind, at its size field.
std::size_t boxAt(const std::string& bytes, const std::string& kind) {
  const std::size_t at = bytes.find(kind);
  EXPECT_NE(at, std::string::npos) << kind;
  return at - 4;
}

void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

void putLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Headers that claim up to a thousand million samples the file does not hold: every reader gives
// its failure value or an answer within its bounds, without making room for what is claimed.
TEST(MediaReadersOnDamagedRecordings, HeadersClaimingAThousandMillionSamples) {
  TestSupport::TemporaryFolder folder;
  constexpr std::uint32_t claimed = 1'000'000'000;
  makeMedia(folder / "plain.mp4", testInputs(1), "-c:v libx264 -preset ultrafast -c:a aac");
  makeMedia(folder / "sound.wav", "-f lavfi -i sine=sample_rate=48000 -t 1", "-c:a pcm_s16le");
  const std::string plain = fileBytes(folder / "plain.mp4");
  std::string counted = plain;  // a sample-size table said to have that many entries
  putBigEndian(counted, boxAt(counted, "stsz") + 16, claimed);
  std::string even = plain;  // as many samples of one size, without a table
  putBigEndian(even, boxAt(even, "stsz") + 12, 4);
  putBigEndian(even, boxAt(even, "stsz") + 16, claimed);
  std::string wave = fileBytes(folder / "sound.wav");  // a data chunk of that many samples
  putLittleEndian(wave, wave.find("data") + 4, claimed * 2);
  // A fragment's run of 80 million samples, each as the track's defaults say, so stated in no
  // more bytes than the run's header: libavformat makes room for all of them before it reads.
  makeMedia(folder / "part.mp4", testInputs(1), recorderOptions);
  std::string run = fileBytes(folder / "part.mp4");
  putBigEndian(run, boxAt(run, "trun") + 8, 0);
  putBigEndian(run, boxAt(run, "trun") + 12, 80'000'000);
  const struct {
    const char* name;
    const std::string& bytes;
  } cases[] = {{"counted.mp4", counted}, {"even.mp4", even}, {"long.wav", wave}, {"run.mp4", run}};
  const long before = peakKilobytes();
  for (const auto& each : cases) {
    const auto file = folder / each.name;
    writeText(file, each.bytes);
    for (const auto& source : {Platform::MediaSource(file), inMemory(each.bytes)}) {
      if (const auto seconds = playingLength(source)) {
        EXPECT_TRUE(std::isfinite(*seconds) && *seconds > 0) << each.name;
      }
      if (const auto sound = RecordingSound::start(source); sound && !sound->isNever()) {
        EXPECT_LE(sound->seconds(), 1) << each.name;
      }
      if (const auto picture = RecordingFrames::frame(source, 0.5, 64)) {
        EXPECT_EQ(picture->width(), 64) << each.name;
      }
    }
    TrimRange range(1);
    if (const auto copy = Trimmer::copy(file, range, folder / "cut.mp4")) {
      EXPECT_LT(copy->byteSize, 1u << 20) << each.name;
    }
    std::filesystem::remove(folder / "cut.mp4");
  }
  EXPECT_LT(peakKilobytes() - before, 512 * 1024) << "kilobytes more at the peak";
}

}  // namespace
}  // namespace Pellora
