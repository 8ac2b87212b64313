/*
 * Runs Trimmer::copy on real media files and checks the cut it writes, the failure it reports and
 * what is left on disk. The source recordings are made once and shared, while each test writes
 * into a folder of its own. The tests follow a cut through its stages: opening the source, copying
 * packets under a size limit and a stop token, and judging the finished file by its loaded length.
 * Whether a failed cut's file is deleted or left depends on the stage, so most tests check for the
 * file as well as the error.
 */
#include "Pellora/Trimmer.h"

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <thread>

#include "RecordingFixtures.h"
#include "Support/TemporaryFolder.h"

namespace BrevaneWeb {
// A problem in a failed expectation reads as its kind and sentence.
inline void PrintTo(const Problem& problem, std::ostream* out) {
  *out << "kind " << static_cast<int>(problem.kind) << ": " << problem.message;
}
}  // namespace BrevaneWeb

namespace Pellora {
namespace {

using namespace RecordingMediaTests;
using BrevaneWeb::Problem;

const std::string unreadable = "This recording can't be read.";
const std::string overLimit =
    "This sermon is over the 10 GB upload limit. Move the start or end closer.";
// Ends with a space because the system's own text for the error is appended to it.
const std::string diskSentence =
    "The sermon couldn't be cut from the recording. Check this computer has free disk space. ";

// Encoding the sources is slow, so it happens once per suite in a static folder. GoogleTest builds
// a new fixture object for each test, which gives every test an empty here_. Tests must treat the
// shared sources as read-only.
class TrimmerCopy : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TestSupport::TemporaryFolder;
    makeMedia(recorderPart(), testInputs(40), recorderOptions);
    // B-frames (-bf 3) make the stored order of pictures differ from the order they are shown in,
    // so a cut that assumed rising display times would go wrong on this source.
    makeMedia(reordered(), testInputs(40), "-c:v libx264 -preset ultrafast -bf 3 -g 60 -c:a aac");
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  static std::filesystem::path recorderPart() { return *folder_ / "part.mp4"; }
  static std::filesystem::path reordered() { return *folder_ / "reordered.mp4"; }
  std::filesystem::path place(const std::string& name) const { return here_ / name; }

  // Turns every outcome into a Problem so that a test can compare with one EXPECT_EQ. A success
  // becomes "no failure" and an error that holds no Problem becomes its description, so a mismatch
  // prints something readable.
  static Problem problemOf(const BrevaneWeb::WebResult<Pellora::Trimmer::Cut>& result) {
    if (result) return Problem(Problem::Kind::refused, "no failure");
    if (const Problem* problem = BrevaneWeb::problemIn(result.error())) return *problem;
    return Problem(Problem::Kind::refused, BrevaneWeb::describe(result.error()));
  }

  // Both setters clamp, so the range comes back as asked when it lies inside the recording and is
  // at least 10 s long. The cuts here, such as 12.3 to 31.7 of 40, meet that.
  static TrimRange range(double duration, double start, double end) {
    TrimRange made(duration);
    made.setEnd(end);
    made.setStart(start);
    return made;
  }

  static TestSupport::TemporaryFolder* folder_;
  TestSupport::TemporaryFolder here_;
};

// Set in SetUpTestSuite and cleared in TearDownTestSuite; the paths above dereference it, so they
// are valid only between the two.
TestSupport::TemporaryFolder* TrimmerCopy::folder_ = nullptr;

// A tmpfs of the given size mounted over a folder for the test's life; `mounted` is false, with
// the reason, when this machine refuses.
struct SmallDisk {
  std::filesystem::path at;
  bool mounted = false;
  std::string refusal;

  // Mounting needs privileges that an ordinary test run may lack. The refusal is kept rather than
  // raised, so that a test can skip with the reason.
  SmallDisk(std::filesystem::path where, std::size_t bytes) : at(std::move(where)) {
    std::filesystem::create_directories(at);
    const std::string options = "size=" + std::to_string(bytes);
    mounted = ::mount("tessary-test", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted) refusal = std::string("mounting a tmpfs was refused: ") + std::strerror(errno);
  }
  ~SmallDisk() {
    // A lazy unmount succeeds even while a file on the disk is still open. It has to come before
    // the fixture removes here_, and does, because the disk is a local of the test body.
    if (mounted) ::umount2(at.c_str(), MNT_DETACH);
  }
};

TEST_F(TrimmerCopy, CutsExactlyTheRangeWithTheIndexFirst) {
  for (const auto& source : {recorderPart(), reordered()}) {
    SCOPED_TRACE(source.filename().string());
    const auto cut = place("cut.mp4");
    const auto result = Pellora::Trimmer::copy(source, range(40, 12.3, 31.7), cut);
    ASSERT_TRUE(result) << problemOf(result).message;
    EXPECT_EQ(result->byteSize, std::filesystem::file_size(cut));
    // 31.7 - 12.3 = 19.4, give or take one picture at 30 a second plus rounding. The copied
    // pictures begin at the key picture at 12.0, so the 0.3 s before the start is in the file but
    // must not count towards its length.
    EXPECT_NEAR(result->duration, 19.4, 1.0 / 30 + 1e-6);

    expectIndexBeforeMedia(cut);
    EXPECT_EQ(formatNumber(cut, "start_time"), 0);
    EXPECT_NEAR(formatNumber(cut, "duration"), 19.4, 1.0 / 30 + 1e-6);

    // The source's pictures from the key picture at or before the start (a key every 2 s) up to
    // the first shown at or after the end, byte for byte.
    std::vector<std::string> expected;
    // The loop breaks at the first packet at or past the end instead of filtering, so a packet
    // listed after that one is not expected even if its own time is earlier. The 1e-9 keeps a time
    // that rounding put just under 12.0 or 31.7 on the right side.
    for (const Packet& packet : picturePackets(source)) {
      if (packet.seconds >= 31.7 - 1e-9) break;
      if (packet.seconds >= 12.0 - 1e-9) expected.push_back(packet.bytes);
    }
    std::vector<std::string> copied;
    for (const Packet& packet : picturePackets(cut)) copied.push_back(packet.bytes);
    // Two empty lists would compare equal, so this makes sure there is something to compare. At 30
    // pictures a second, 19.7 s is about 590.
    EXPECT_GT(expected.size(), 500u);
    EXPECT_EQ(copied, expected);
    std::filesystem::remove(cut);
  }
}

// Each name fails in its own way but must give the same sentence. Opening a FIFO that has no
// writer blocks, so the pipe would hang a cut that simply opened its source. The WAV is sound
// media without a picture track.
TEST_F(TrimmerCopy, RefusesWhatItCannotReadWithoutWriting) {
  writeText(place("notes.mp4"), "These are the notes for Sunday, not a recording.\n");
  makeFifo(place("pipe.mp4"));
  makeMedia(place("sound.wav"), "-f lavfi -i anullsrc=sample_rate=48000 -t 1", "-c:a pcm_s16le");
  for (const char* name : {"missing.mp4", "notes.mp4", "pipe.mp4", "sound.wav"}) {
    const auto cut = place(std::string(name) + ".cut.mp4");
    const auto result = Pellora::Trimmer::copy(place(name), range(40, 0, 20), cut);
    EXPECT_EQ(problemOf(result), Problem(Problem::Kind::refused, unreadable)) << name;
    EXPECT_FALSE(std::filesystem::exists(cut)) << name;
  }
}

// The stop is requested before the call, so the cut must notice it without any progress.
// Cancellation is its own kind of error, and the file already at the destination has to survive
// it.
TEST_F(TrimmerCopy, ACancelledCutFailsWithCancellationAndLeavesTheFile) {
  const auto cut = place("cut.mp4");
  writeText(cut, "left by an earlier try");
  std::stop_source stop;
  stop.request_stop();
  const auto result =
      Pellora::Trimmer::copy(recorderPart(), range(40, 12.3, 31.7), cut, stop.get_token());
  ASSERT_FALSE(result);
  EXPECT_TRUE(BrevaneWeb::isCancellation(result.error()));
  EXPECT_TRUE(std::filesystem::exists(cut));
}

// Stopped while it writes, the cut ends with a cancellation and leaves what it wrote for the
// pending store to clear.
TEST_F(TrimmerCopy, ACutCancelledWhileWritingLeavesWhatItWrote) {
  // Lossless pictures make a recording of many megabytes, so that the cut is still writing
  // long after the watcher sees its first bytes.
  const auto large = place("large.mp4");
  makeMedia(large,
            "-f lavfi -i testsrc2=size=640x360:rate=30 -f lavfi -i sine=sample_rate=48000 -t 30",
            "-c:v libx264 -preset ultrafast -qp 0 -bf 0 -g 60 -c:a aac -ac 2 -ar 48000 "
            "-movflags +frag_keyframe+empty_moov+default_base_moof");
  // 512 KiB; the source must hold over 20 times that, about 10 MB, which leaves the cut plenty to
  // write after the stop is requested.
  constexpr std::uintmax_t stopAfter = 512 << 10;
  ASSERT_GT(std::filesystem::file_size(large), 20 * stopAfter);

  const auto cut = place("cut.mp4");
  std::stop_source stop;
  // Two stop tokens are at work: `stop` cancels the cut, while `ended` ends this watcher if the
  // cut returns first. The size is read through the error_code overload because the file may not
  // exist yet, and an exception leaving a thread would end the program.
  std::jthread watcher([&](std::stop_token ended) {
    std::error_code error;
    while (!ended.stop_requested()) {
      const std::uintmax_t written = std::filesystem::file_size(cut, error);
      if (!error && written > stopAfter) {
        stop.request_stop();
        return;
      }
      std::this_thread::yield();
    }
  });
  const auto result = Pellora::Trimmer::copy(large, range(30, 1, 29), cut, stop.get_token());
  // Without this request the watcher would spin on after a cut that never passed the threshold.
  // Joining before the checks also settles whether it asked for the stop.
  watcher.request_stop();
  watcher.join();
  ASSERT_TRUE(stop.stop_requested()) << "the cut ended before the watcher saw it write";
  ASSERT_FALSE(result);
  EXPECT_TRUE(BrevaneWeb::isCancellation(result.error())) << BrevaneWeb::describe(result.error());
  // Half-written: past the bytes the watcher saw, without the index a finished cut ends with.
  ASSERT_TRUE(std::filesystem::exists(cut));
  EXPECT_GT(std::filesystem::file_size(cut), stopAfter);
  const auto boxes = topLevelBoxes(cut);
  EXPECT_EQ(std::find(boxes.begin(), boxes.end(), "moov"), boxes.end());
}

// The first cut measures the size, and the next two repeat it with the limit at that size and one
// byte below. This relies on the same source and range giving the same number of bytes each time.
// The refused cut must also be gone from disk.
TEST_F(TrimmerCopy, TheLimitPassesAFileOfExactlyItsSize) {
  const auto whole = place("whole.mp4");
  const auto made = Pellora::Trimmer::copy(recorderPart(), range(40, 0, 40), whole);
  ASSERT_TRUE(made) << problemOf(made).message;
  const std::uint64_t size = made->byteSize;

  const auto exact = place("exact.mp4");
  const auto atLimit = Pellora::Trimmer::copy(recorderPart(), range(40, 0, 40), exact, {},
                                              {.maximumBytes = size, .loadSeconds = {}});
  ASSERT_TRUE(atLimit) << problemOf(atLimit).message;
  EXPECT_EQ(atLimit->byteSize, size);

  const auto over = place("over.mp4");
  const auto pastLimit = Pellora::Trimmer::copy(recorderPart(), range(40, 0, 40), over, {},
                                                {.maximumBytes = size - 1, .loadSeconds = {}});
  EXPECT_EQ(problemOf(pastLimit), Problem(Problem::Kind::refused, overLimit));
  EXPECT_FALSE(std::filesystem::exists(over));
}

// The limit is watched while the cut is written: a cut far over it stops long before it could
// fill the disk the recorder needs.
TEST_F(TrimmerCopy, StopsAsSoonAsTheCutPassesTheLimit) {
  // The sizes are what make this a test of timing. The source holds over 2 MiB, the disk 1 MiB and
  // the limit is 256 KiB, so a cut measured only once finished would fill the disk first and
  // report the disk sentence instead of the limit.
  SmallDisk disk(place("disk"), 1 << 20);
  if (!disk.mounted) GTEST_SKIP() << disk.refusal;
  ASSERT_GT(std::filesystem::file_size(recorderPart()), 2u << 20);
  const auto cut = disk.at / "cut.mp4";
  const auto result = Pellora::Trimmer::copy(recorderPart(), range(40, 0, 40), cut, {},
                                             {.maximumBytes = 256 << 10, .loadSeconds = {}});
  EXPECT_EQ(problemOf(result), Problem(Problem::Kind::refused, overLimit));
  EXPECT_FALSE(std::filesystem::exists(cut));
}

// With no small limit given, the cut runs until the 1 MiB disk is full. That is a retry rather
// than a refusal, since the user can free space, and the partial file must go so that it does not
// keep the disk full.
TEST_F(TrimmerCopy, AFullDiskDeletesTheCutAndSaysSo) {
  SmallDisk disk(place("disk"), 1 << 20);
  if (!disk.mounted) GTEST_SKIP() << disk.refusal;
  const auto cut = disk.at / "cut.mp4";
  const auto result = Pellora::Trimmer::copy(recorderPart(), range(40, 0, 40), cut);
  EXPECT_EQ(problemOf(result),
            Problem(Problem::Kind::retry, diskSentence + "No space left on device"));
  EXPECT_FALSE(std::filesystem::exists(cut));
}

// A loadSeconds supplied by the test stands in for measuring the finished file, so lengths a real
// cut would hardly give can be tried. 14400.2 is brought down to the four-hour limit of 14400
// instead of being refused. Zero, negative and NaN lengths fail, yet the file stays, unlike after
// a full disk or a passed limit.
TEST_F(TrimmerCopy, JudgesTheFinishedFileByItsLoadedLength) {
  const std::string notCut = "The sermon couldn't be cut from the recording.";
  const struct {
    const char* what;
    Platform::Expected<double> loaded;
    std::optional<double> duration;  // none: refused with `notCut`, the file left
  } cases[] = {
      {"within", 19.4, 19.4},
      {"past four hours", 14400.2, 14400},
      {"zero", 0.0, std::nullopt},
      {"negative", -1.0, std::nullopt},
      {"not a number", std::nan(""), std::nullopt},
  };
  for (const auto& each : cases) {
    const auto cut = place("cut.mp4");
    const auto result = Pellora::Trimmer::copy(
        recorderPart(), range(40, 12.3, 31.7), cut, {},
        {.maximumBytes = TrimRange::maximumBytes,
         .loadSeconds = [&](const std::filesystem::path&) { return each.loaded; }});
    if (each.duration) {
      ASSERT_TRUE(result) << each.what;
      EXPECT_EQ(result->duration, *each.duration) << each.what;
    } else {
      EXPECT_EQ(problemOf(result), Problem(Problem::Kind::retry, notCut)) << each.what;
    }
    EXPECT_TRUE(std::filesystem::exists(cut)) << each.what;
    std::filesystem::remove(cut);
  }
  // A failure of the loader itself must come back unchanged, not replaced by the sentence for a
  // bad length.
  const Platform::Failure unloadable{std::make_error_code(std::errc::io_error), "unloadable"};
  const auto cut = place("cut.mp4");
  const auto result = Pellora::Trimmer::copy(
      recorderPart(), range(40, 12.3, 31.7), cut, {},
      {.maximumBytes = TrimRange::maximumBytes,
       .loadSeconds = [&](const std::filesystem::path&) -> Platform::Expected<double> {
         return Platform::failed(unloadable);
       }});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), BrevaneWeb::WebFailure(unloadable));
  EXPECT_TRUE(std::filesystem::exists(cut));
}

// A recording cut off anywhere gives a cut or a problem, never a crash or a hang; a failed cut
// leaves nothing behind.
TEST_F(TrimmerCopy, ARecordingCutOffAnywhereGivesACutOrAProblem) {
  const auto size = std::filesystem::file_size(recorderPart());
  // The shares are fractions of the source's bytes: 0.0 gives an empty file, and the small ones
  // stop near its beginning. Either outcome is accepted, but a cut must have a length above zero
  // and report its true size, and a failure must carry a Problem.
  for (const double share : {0.0, 0.0001, 0.001, 0.01, 0.1, 0.3, 0.5, 0.77, 0.99}) {
    const auto part = place("cut-off.mp4");
    truncatedCopy(recorderPart(), part, static_cast<std::uintmax_t>(size * share));
    const auto cut = place("cut.mp4");
    const auto result = Pellora::Trimmer::copy(part, range(40, 12.3, 31.7), cut);
    if (result) {
      EXPECT_EQ(result->byteSize, std::filesystem::file_size(cut)) << share;
      EXPECT_GT(result->duration, 0) << share;
    } else {
      EXPECT_NE(BrevaneWeb::problemIn(result.error()), nullptr) << share;
    }
    std::filesystem::remove(cut);
  }
}

}  // namespace
}  // namespace Pellora
