/*
 * Checks whether FileConfig::standard chooses loop or hold, using real media of known length and
 * sound. The fixtures sit on both sides of a boundary: sixty seconds with sound loops, sixty and a
 * half holds, and ten silent minutes loop. Each is also probed directly and compared with
 * ffprobe's length, which tells a wrong reading from a wrong choice. Whatever cannot be read is
 * expected to loop.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "InputKit/Contract/FileConfig.h"
#include "MediaFixtures.h"
#include "Platform/Container/ContainerProbe.h"
#include "Support/TemporaryFolder.h"

namespace {

using InputKit::FileConfig;
using AtEnd = FileConfig::AtEnd;

using InputKitTests::ffprobeSeconds;
using InputKitTests::makeMedia;

Platform::Url urlOf(const std::filesystem::path& file) { return Platform::Url::fromFilePath(file); }

struct Fixture {
  std::string name;
  std::string inputs;
  std::string codecs;
  bool hasSound;
  AtEnd atEnd;
};

// Small pictures at a low rate and low-rate sound keep the fixtures small; Matroska and WAV
// give lengths that are exactly the ones asked for.
TEST(FileConfigStandard, FollowsTheFilesLengthAndSound) {
  const TestSupport::TemporaryFolder folder;
  const std::string picture = "-f lavfi -i color=c=blue:s=32x18:r=2:d=";
  const std::string sine = " -f lavfi -i sine=sample_rate=8000:d=";
  const std::vector<Fixture> fixtures{
      {"sixty seconds.mkv", picture + "60" + sine + "60", "-c:v mpeg4 -c:a pcm_s16le", true,
       AtEnd::loop},
      {"sixty and a half.mkv", picture + "60.5" + sine + "60.5", "-c:v mpeg4 -c:a pcm_s16le", true,
       AtEnd::hold},
      {"ten minutes, silent.mkv", "-f lavfi -i color=c=red:s=16x16:r=1:d=600", "-c:v mpeg4", false,
       AtEnd::loop},
      {"sound only #1.wav", "-f lavfi -i sine=sample_rate=8000:d=90", "-c:a pcm_s16le", true,
       AtEnd::hold},
  };
  for (const Fixture& fixture : fixtures) {
    SCOPED_TRACE(fixture.name);
    const auto file = folder / fixture.name;
    makeMedia(file, fixture.inputs, fixture.codecs);
    const auto facts = Platform::probeContainer(file);
    // This assert and the next stop the test before a missing result or length is dereferenced.
    ASSERT_TRUE(facts) << facts.error().sentence;
    ASSERT_TRUE(facts->seconds);
    EXPECT_NEAR(*facts->seconds, ffprobeSeconds(file), 0.001);
    EXPECT_EQ(facts->soundStreams > 0, fixture.hasSound);
    EXPECT_EQ(FileConfig::standard(urlOf(file)), (FileConfig{urlOf(file), fixture.atEnd}));
  }
}

TEST(FileConfigStandard, AnythingUnreadableLoops) {
  const TestSupport::TemporaryFolder folder;
  const auto whole = folder / "whole.mp4";
  makeMedia(whole, "-f lavfi -i color=s=32x18:r=2:d=90 -f lavfi -i sine=sample_rate=8000:d=90",
            "-c:v mpeg4 -c:a aac");
  // Intact, the file holds because it has sound and lasts 90 seconds, so the loop expected of its
  // first half comes from the cut alone.
  ASSERT_EQ(FileConfig::standard(urlOf(whole)).atEnd, AtEnd::hold);

  // Without its index at the end, the first half of the file cannot be read.
  const auto truncated = folder / "truncated.mp4";
  std::filesystem::copy_file(whole, truncated);
  std::filesystem::resize_file(truncated, std::filesystem::file_size(whole) / 2);
  std::ofstream(folder / "empty.mov").flush();
  std::ofstream(folder / "notes.mov") << "Sunday: welcome, songs, sermon.\n";
  std::filesystem::create_directory(folder / "folder.mov");
  // Opening a pipe for reading normally blocks until a writer comes, and none does here, so this
  // entry also shows that the choice is made without waiting.
  ASSERT_EQ(mkfifo((folder / "pipe.mov").c_str(), 0600), 0);

  for (const char* name :
       {"missing.mov", "truncated.mp4", "empty.mov", "notes.mov", "folder.mov", "pipe.mov"}) {
    SCOPED_TRACE(name);
    const auto url = urlOf(folder / name);
    EXPECT_EQ(FileConfig::standard(url), (FileConfig{url, AtEnd::loop}));
  }
  // Only the choice is compared here, not the address in the config. The second text holds %zz,
  // which is not a valid percent escape.
  for (const char* text : {"https://example.org/video.mp4", "file:///tmp/%zz.mov", "", "x"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(FileConfig::standard(Platform::Url(text)).atEnd, AtEnd::loop);
  }
}

}  // namespace
