/*
 * Drives a file input through whole playbacks of real media on a clock the test moves, so the
 * expected times do not depend on the machine's speed. A Player joins the input to a sound engine
 * and a picture sink: start() and stop() wait for their callbacks, and runUntil() moves the clock
 * and pumps in small steps. Results are read back from the sink's pictures and healths and from
 * the engine's sound ring. Tests that need only a picture or a seek work without playing; the
 * others call play() or use a looping file, which plays from its start.
 */
#include "InputKit/Adapters/File/FileInput.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <mutex>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "MediaFixtures.h"
#include "PictureSink.h"
#include "SoundKit/Chain/SoundSettings.h"
#include "StreamBase/Gain.h"
#include "Support/TemporaryFolder.h"

namespace {

using InputKit::FileConfig;
using InputKit::FileInput;
using Platform::MediaTime;
using StreamBase::InputHealth;
using StreamBase::InputKey;
using AtEnd = FileConfig::AtEnd;

// Times are whole nanoseconds, so fractions round down: second / 120 is 8'333'333.
constexpr std::int64_t second = 1'000'000'000;

// Fixtures made once for the whole suite: small pictures keep them quick to make and to read.
class Fixtures {
 public:
  // Made on the first call and shared by later ones, since a local static is initialised once,
  // even when several threads ask for it.
  static const Fixtures& get() {
    static const Fixtures fixtures;
    return fixtures;
  }
  std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }

 private:
  Fixtures() {
    const std::string picture = "-f lavfi -i testsrc2=s=160x90:r=30:d=";
    const std::string tone = " -f lavfi -i sine=frequency=1000:sample_rate=48000:d=";
    const std::string codecs = "-c:v mpeg4 -q:v 4 -c:a pcm_s16le";
    InputKitTests::makeMedia(folder_ / "ten.mkv", picture + "10" + tone + "10", codecs);
    InputKitTests::makeMedia(folder_ / "three.mkv", picture + "3" + tone + "3", codecs);
    InputKitTests::makeMedia(folder_ / "half.mkv", picture + "0.5" + tone + "0.5", codecs);
    InputKitTests::makeMedia(folder_ / "one frame.mkv", picture + "1", "-frames:v 1 -c:v mpeg4");
    InputKitTests::makeMedia(folder_ / "silent.mkv", picture + "3", "-c:v mpeg4");
    // substr(1) drops the space that separates the tone from a picture input before it.
    InputKitTests::makeMedia(folder_ / "sound.wav", tone.substr(1) + "3", "-c:a pcm_s16le");
    // Each tone is mapped to a track of its own, so a track left out of the mix shows as a missing
    // frequency.
    InputKitTests::makeMedia(
        folder_ / "tracks.mkv",
        picture + "3 -f lavfi -i sine=frequency=440:d=3 -f lavfi -i sine=frequency=880:d=3",
        "-map 0:v -map 1:a -map 2:a -c:v mpeg4 -c:a pcm_s16le");
    InputKitTests::makeMedia(
        folder_ / "upright.mp4", picture + "2",
        "-c:v libx264 -pix_fmt yuv420p -colorspace bt709 -color_primaries bt709 -color_trc bt709");
    // Raw pictures 8200 wide: a real video stream, which the failure test still expects to be
    // refused.
    InputKitTests::makeMedia(folder_ / "too wide.mkv", "-f lavfi -i color=s=8200x16:r=10:d=0.3",
                             "-c:v rawvideo -pix_fmt yuv420p");
    InputKitTests::makeMedia(folder_ / "pal.mkv", "-f lavfi -i testsrc2=s=720x576:r=25:d=1",
                             "-c:v mpeg4 -q:v 2");
    // Copies the stream of upright.mp4, so it must be made after it. The turn is only noted in the
    // file; the coded picture stays 160x90.
    InputKitTests::makeMedia(folder_ / "rotated.mp4",
                             "-i '" + (folder_ / "upright.mp4").string() + "'",
                             "-c copy -metadata:s:v:0 rotate=90");
  }
  TestSupport::TemporaryFolder folder_;
};

using Sink = InputKitTests::PictureSink;

// One file input on a clock the test moves, pumped by hand.
struct Player {
  // Members are initialised in the order of their declaration, so key, clock and engine exist
  // before the input that uses them; keep that order. The clock lambda captures this, and the
  // atomic member keeps a Player from being copied or moved, so the pointer stays right.
  explicit Player(const std::filesystem::path& file, AtEnd atEnd)
      : engine(std::make_shared<SoundKit::SoundEngine>(
            SoundKit::SoundSettings{StreamBase::Gain::unity, {}})),
        input(std::make_shared<FileInput>(
            key, FileConfig{Platform::Url::fromFilePath(file), atEnd}, engine,
            [this] { return MediaTime::make(clock.load(), 1'000'000'000); },
            FileInput::Pacing::byHand)),
        sink(std::make_shared<Sink>()) {}

  // The callback refers to a local promise, so the wait also keeps that promise alive until it has
  // been called.
  void start() {
    std::promise<void> started;
    input->start(sink, [&started] { started.set_value(); });
    started.get_future().wait();
  }
  void stop() {
    std::promise<void> stopped;
    input->stop([&stopped] { stopped.set_value(); });
    stopped.get_future().wait();
  }
  // Moves the clock on in pump ticks up to `until` (ns from the clock's start), pumping at each.
  void runUntil(std::int64_t until) {
    // A step is 8'333'333 ns, so the clock can end up to one step past `until`. A full second
    // takes 121 steps, because 120 of them reach only 999'999'960 ns, while a span of second / 120
    // is exactly one step.
    while (clock.load() < until) {
      clock += second / 120;
      input->pumpNow();
    }
  }
  // Looks for this input's key in the engine's current setup, where sound appears with playing and
  // goes with pausing, stopping or playing out.
  bool hasRing() const {
    for (const auto& entry : engine->setup()->entries) {
      if (entry.source->key == key) return true;
    }
    return false;
  }
  // The frame arithmetic in the tests below counts on this format's 48000 frames a second and two
  // channels.
  std::shared_ptr<SoundKit::SoundRing> ring() const {
    return engine->ring(key, SoundKit::AudioFormat(48000, 2, SoundKit::AudioFormat::Clock::host));
  }

  const InputKey key{StreamBase::SourceID("file-source"), 2};
  // Starts at 100 s rather than zero, so a position in the file taken for a clock time would be
  // far off.
  std::atomic<std::int64_t> clock{100 * second};
  std::shared_ptr<SoundKit::SoundEngine> engine;
  std::shared_ptr<FileInput> input;
  std::shared_ptr<Sink> sink;
};

TEST(FileInput, HoldShowsItsFirstPictureAndLoopPlaysAtOnce) {
  Player hold(Fixtures::get() / "three.mkv", AtEnd::hold);
  hold.start();
  EXPECT_EQ(hold.sink->healths(), (std::vector{InputHealth::starting(), InputHealth::receiving()}));
  ASSERT_EQ(hold.sink->pictures().size(), 1u);
  EXPECT_TRUE(hold.sink->pictures()[0].still);
  EXPECT_FALSE(hold.input->isPlaying());
  EXPECT_DOUBLE_EQ(hold.input->duration(), 3.0);
  hold.runUntil(hold.clock + second);
  EXPECT_EQ(hold.sink->pictures().size(), 1u) << "a held file does not play by itself";
  EXPECT_FALSE(hold.hasRing());
  hold.start();
  EXPECT_EQ(hold.sink->healths().size(), 2u) << "a second start does nothing";

  Player loop(Fixtures::get() / "three.mkv", AtEnd::loop);
  loop.start();
  EXPECT_TRUE(loop.input->isPlaying());
  EXPECT_TRUE(loop.hasRing());
  loop.runUntil(loop.clock + second);
  const auto pictures = loop.sink->pictures();
  // A second of this file is about 30 pictures; the lower bound leaves room for the delay before
  // the first one.
  ASSERT_GT(pictures.size(), 25u);
  EXPECT_FALSE(pictures.back().still);
}

TEST(FileInput, FilesThatCannotPlayFailWithTheFileSentence) {
  const TestSupport::TemporaryFolder folder;
  const auto empty = folder / "empty.mkv";
  std::ofstream(empty).flush();
  struct Case {
    std::filesystem::path file;
    std::string sentence;
  };
  // The sound file is readable but has no picture, so it gets the same sentence as the empty one.
  // Only the file that does not exist gets the other.
  const std::vector<Case> cases{
      {Fixtures::get() / "sound.wav", "sound.wav is not a video Tessary can play."},
      {folder / "gone.mp4", "gone.mp4 is not there any more."},
      {empty, "empty.mkv is not a video Tessary can play."},
      {Fixtures::get() / "too wide.mkv", "too wide.mkv is not a video Tessary can play."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    Player player(c.file, AtEnd::loop);
    player.start();
    EXPECT_EQ(player.sink->healths(),
              (std::vector{InputHealth::starting(), InputHealth::failed(c.sentence)}));
    EXPECT_TRUE(player.sink->pictures().empty());
    // Asking a failed input to play must change nothing: no picture arrives and no ring appears.
    player.input->play();
    player.runUntil(player.clock + second / 10);
    EXPECT_TRUE(player.sink->pictures().empty());
    EXPECT_FALSE(player.hasRing());
  }
}

TEST(FileInput, EndsInHoldAtItsDurationAndPlaysAgainFromTheStart) {
  Player player(Fixtures::get() / "three.mkv", AtEnd::hold);
  player.start();
  player.input->play();
  // The half second beyond the file's 3 s makes up for the start delay, so the end is surely
  // reached.
  player.runUntil(player.clock + 3 * second + second / 2);
  EXPECT_FALSE(player.input->isPlaying());
  // The position ends on the length itself, not on the time of the last picture, which is one
  // thirtieth of a second earlier.
  EXPECT_DOUBLE_EQ(player.input->position(), player.input->duration());
  const auto pictures = player.sink->pictures();
  ASSERT_GE(pictures.size(), 80u);
  EXPECT_TRUE(pictures.back().still) << "the last picture stays";
  // The end delivers one more picture, marked still, with the same pixels as the last moving one.
  EXPECT_EQ(pictures.back().frame.pixels, pictures[pictures.size() - 2].frame.pixels);
  player.runUntil(player.clock + second);
  EXPECT_FALSE(player.hasRing()) << "the sound played out, and a quarter second more";

  player.input->play();
  player.runUntil(player.clock + second / 10);
  EXPECT_TRUE(player.input->isPlaying());
  EXPECT_LT(player.input->position(), 0.2) << "playing after the end starts at 0";
}

// Sound frames the ring holds from `from` on, and the stamps it noted since `seen`.
struct RingReading {
  std::vector<std::pair<std::int64_t, double>> stamps;  // frame, host seconds
};

// Adds to what `into` already holds. The caller keeps `seen` from call to call as the place to go
// on from, beginning with 0.
void takeStamps(const SoundKit::SoundRing& ring, std::int64_t& seen, RingReading& into) {
  ring.stamps.takeNew(
      seen, [&into](std::int64_t count, double time) { into.stamps.emplace_back(count, time); });
}

TEST(FileInput, LoopsTenSecondsWithoutASeam) {
  Player player(Fixtures::get() / "ten.mkv", AtEnd::loop);
  // Read before start(), because picture and sound times are counted from this moment.
  const std::int64_t startedAt = player.clock;
  player.start();
  ASSERT_TRUE(player.input->isPlaying());
  const auto ring = player.ring();
  std::int64_t seen = 0;
  RingReading reading;
  // The clock time at which the first pass's media time 0 is due; the expected times below are
  // offsets from it.
  const std::int64_t zero = startedAt + FileInput::startDelay;
  std::optional<std::int64_t> followedAt;
  bool dropped = false;
  // Twelve seconds cover the whole first pass and about two seconds of the second. Going one tick
  // at a time makes followedAt exact to a tick.
  while (player.clock < startedAt + 12 * second) {
    player.runUntil(player.clock + second / 120);
    takeStamps(*ring, seen, reading);
    const int open = player.input->openPasses();
    // Keeps only the first moment with two passes open. A single open pass after that means the
    // finished one was let go.
    if (open == 2 && !followedAt) followedAt = player.clock.load();
    if (followedAt && open == 1) dropped = true;
  }
  // The next pass opens at the first tick more than 9 s after the first one's zero, and the
  // first is dropped once it has run out.
  ASSERT_TRUE(followedAt);
  EXPECT_GT(*followedAt - zero, 9 * second);
  EXPECT_LE(*followedAt - zero, 9 * second + second / 120);
  EXPECT_TRUE(dropped);
  const auto pictures = player.sink->pictures();
  // Pictures a frame apart all the way, from the first still to the frames of the second pass.
  std::vector<std::int64_t> times;
  for (const auto& picture : pictures) {
    if (!picture.still) times.push_back(picture.time);
  }
  // Twelve seconds hold about 360 pictures. The bound also makes sure that index 300, read below,
  // exists.
  ASSERT_GT(times.size(), 330u);
  // The first picture is due at the start, which the stamps already gave out: a microsecond on.
  EXPECT_EQ(times.front(), zero + 1000);
  // Matroska keeps times in milliseconds.
  for (std::size_t i = 1; i < times.size(); ++i) {
    // A thirtieth of a second is 33.3 ms, so stored times step by 33 or 34 ms. The tolerance is
    // that one millisecond of rounding and a little more.
    EXPECT_NEAR(static_cast<double>(times[i] - times[i - 1]), second / 30.0, 1.001e6) << i;
  }
  // The second pass's first picture, media time 0, is due exactly one length after the first.
  EXPECT_EQ(times[300], zero + 10 * second);
  // The ring's stamps say the same: every frame follows the one before, across the seam.
  ASSERT_GT(reading.stamps.size(), 10u);
  for (std::size_t i = 1; i < reading.stamps.size(); ++i) {
    const auto [frames, time] = reading.stamps[i];
    const auto [earlierFrames, earlierTime] = reading.stamps[i - 1];
    // Time and frames must grow in proportion: 480 frames more means 0.01 s more. Lost or doubled
    // sound at the seam would break this.
    EXPECT_NEAR(time - earlierTime, static_cast<double>(frames - earlierFrames) / 48000, 2e-9) << i;
  }
  EXPECT_NEAR(reading.stamps.front().second, static_cast<double>(zero) / second, 1e-9);
}

TEST(FileInput, ShortClipsKeepAtMostTwoPasses) {
  // The ten-second file opens its next pass about one second before the end. These clips are
  // shorter than that lead, so passes would pile up if nothing limited them.
  for (const char* name : {"half.mkv", "one frame.mkv"}) {
    SCOPED_TRACE(name);
    Player player(Fixtures::get() / name, AtEnd::loop);
    player.start();
    int most = 0;
    // 360 ticks are about 3 s, or some six rounds of the half-second clip.
    for (int tick = 0; tick < 360; ++tick) {
      player.runUntil(player.clock + second / 120);
      most = std::max(most, player.input->openPasses());
    }
    EXPECT_LE(most, 2);
    EXPECT_TRUE(player.input->isPlaying());
    std::size_t moving = 0;
    for (const auto& picture : player.sink->pictures()) moving += picture.still ? 0 : 1;
    EXPECT_GT(moving, 60u) << "it keeps looping";
    EXPECT_EQ(player.sink->healths().back(), InputHealth::receiving());
  }
}

TEST(FileInput, SeeksClampAndKeepPlayingWhenPlaying) {
  Player player(Fixtures::get() / "three.mkv", AtEnd::hold);
  player.start();
  struct Case {
    double to;
    double lowest;
    double highest;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN and a negative time land on 0. The far too large time lands at the end, where the range
  // admits both the last picture's time, about 2.97, and the length of 3.
  for (const Case c : {Case{1.5, 1.5, 1.5}, Case{nan, 0, 0}, Case{-3, 0, 0}, Case{1e18, 2.9, 3.0},
                       Case{2.0, 2.0, 2.0}}) {
    SCOPED_TRACE(c.to);
    const std::size_t before = player.sink->pictures().size();
    player.input->seek(c.to);
    player.input->pumpNow();
    EXPECT_GE(player.input->position(), c.lowest);
    EXPECT_LE(player.input->position(), c.highest);
    EXPECT_FALSE(player.input->isPlaying());
    const auto pictures = player.sink->pictures();
    // While paused, each seek delivers exactly one picture, a still, even when it asks for a time
    // outside the file.
    ASSERT_EQ(pictures.size(), before + 1);
    EXPECT_TRUE(pictures.back().still);
  }
  player.input->play();
  player.runUntil(player.clock + second / 2);
  player.input->seek(0.5);
  player.runUntil(player.clock + second / 2);
  EXPECT_TRUE(player.input->isPlaying());
  // Half a second of playing from 0.5 would reach 1.0 at most; the range allows for a short delay
  // after the seek.
  EXPECT_NEAR(player.input->position(), 0.95, 0.1);
}

TEST(FileInput, OnlyTheNewestDuePictureOfATickIsDelivered) {
  Player player(Fixtures::get() / "three.mkv", AtEnd::hold);
  player.start();
  player.input->play();
  player.runUntil(player.clock + second / 2);
  const std::size_t before = player.sink->pictures().size();
  const double position = player.input->position();
  player.clock += second / 10;  // three pictures fall due at once
  player.input->pumpNow();
  const auto pictures = player.sink->pictures();
  ASSERT_EQ(pictures.size(), before + 1);
  // The clock jumped by 0.1 s, and the position may differ from that by one picture length, with a
  // trifle for rounding.
  EXPECT_NEAR(player.input->position() - position, 0.1, 1.0 / 30 + 1e-9);
  EXPECT_LE(pictures.back().time, player.clock.load());
  // A picture older than one picture length would mean that a newer one was due and passed over.
  EXPECT_GT(pictures.back().time, player.clock.load() - second / 30);
}

TEST(FileInput, StampsRiseAcrossPauseSeekAndPlayAndPauseRemovesTheRing) {
  Player player(Fixtures::get() / "three.mkv", AtEnd::hold);
  player.start();
  player.input->play();
  player.input->pumpNow();
  EXPECT_TRUE(player.hasRing());
  player.runUntil(player.clock + second / 3);
  player.input->pause();
  player.input->pumpNow();
  EXPECT_FALSE(player.hasRing()) << "pausing stops the sound at once";
  EXPECT_FALSE(player.input->isPlaying());
  player.input->seek(0.2);  // back, paused, at the same moment of the clock
  player.input->seek(0.1);
  player.input->play();
  player.input->pumpNow();
  EXPECT_TRUE(player.hasRing());
  player.runUntil(player.clock + second / 3);
  player.input->pause();
  player.input->play();
  player.runUntil(player.clock + second / 3);
  const auto pictures = player.sink->pictures();
  ASSERT_GT(pictures.size(), 20u);
  // Strictly rising, although the two seeks go backwards in the file and happen while the clock
  // stands still. Stamps copied straight from the clock or the file would repeat or fall.
  for (std::size_t i = 1; i < pictures.size(); ++i) {
    EXPECT_GT(pictures[i].time, pictures[i - 1].time) << i;
  }
  player.stop();
  EXPECT_FALSE(player.hasRing());
  const std::size_t stopped = player.sink->pictures().size();
  // The clock moves on and the input is still pumped, yet nothing may reach the sink after stop().
  player.runUntil(player.clock + second / 3);
  EXPECT_EQ(player.sink->pictures().size(), stopped);
}

// The strength of one frequency in the samples of one channel (Goertzel).
double strength(const std::vector<float>& interleaved, double frequency) {
  const double w = 2 * std::numbers::pi * frequency / 48000;
  double s1 = 0;
  double s2 = 0;
  // Steps by two to stay on the first channel of the interleaved pairs.
  for (std::size_t i = 0; i < interleaved.size(); i += 2) {
    const double s = interleaved[i] + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  const double n = static_cast<double>(interleaved.size() / 2);
  return std::sqrt(s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2) / n;
}

TEST(FileInput, MixesEverySoundTrack) {
  Player player(Fixtures::get() / "tracks.mkv", AtEnd::hold);
  player.start();
  player.input->play();
  player.runUntil(player.clock + second);
  const auto ring = player.ring();
  // Half a second of two-channel sound. It holds whole periods of all three frequencies measured
  // below, 220 of 440 Hz, 440 of 880 Hz and 500 of 1000 Hz, so one tone hardly shows in the
  // reading of another.
  std::vector<float> samples(2 * 24000);
  ring->store.read(2400, 24000, {}, samples.data());
  const double low = strength(samples, 440);
  const double high = strength(samples, 880);
  EXPECT_GT(low, 0.03);
  // Nearly equal strengths show that both tracks go into the mix with the same weight.
  EXPECT_NEAR(high / low, 1.0, 0.1);
  EXPECT_LT(strength(samples, 1000), low / 20);
}

// The first picture of the file as the input shows it, against ffmpeg's decode of it through
// the filters given: the largest difference of any sample.
int differenceFromFfmpeg(const std::filesystem::path& file, const std::string& filters,
                         std::int64_t width, std::int64_t height) {
  const TestSupport::TemporaryFolder folder;
  const auto reference = folder / "reference.nv12";
  InputKitTests::makeMedia(reference, "-i '" + file.string() + "'",
                           "-frames:v 1 " + filters + " -pix_fmt nv12 -f rawvideo");
  const std::string expected = InputKitTests::fileBytes(reference);
  Player player(file, AtEnd::hold);
  player.start();
  const auto pictures = player.sink->pictures();
  // Two bytes differ by 255 at most, so 256 cannot be a measured difference. It fails the callers'
  // limit of 1 when there is nothing fit to compare.
  if (pictures.size() != 1) return 256;
  const Platform::PixelBuffer& shown = *pictures[0].frame.pixels;
  EXPECT_TRUE(InputKit::ColourFix::isRec709(shown));
  if (shown.width() != width || shown.height() != height) return 256;
  // NV12 has one brightness byte for each pixel and half as many colour bytes, so 90 x 160 pixels
  // take 21600 bytes.
  if (expected.size() != static_cast<std::size_t>(width * height * 3 / 2)) return 256;
  int largest = 0;
  std::size_t at = 0;
  for (int index = 0; index < 2; ++index) {
    const auto& plane = shown.plane(index);
    // The second plane holds pairs of colour bytes and its width counts pairs, so its row is twice
    // that width in bytes. The reference has no padding and `at` moves by this row, while the
    // shown plane is addressed through bytesPerRow, which may be larger.
    const std::size_t row = static_cast<std::size_t>(plane.width) * (index + 1);
    for (std::int64_t y = 0; y < plane.rows; ++y, at += row) {
      for (std::size_t x = 0; x < row; ++x) {
        const int mine = plane.data[static_cast<std::size_t>(y) * plane.bytesPerRow + x];
        // char may be signed, so without the cast a reference byte of 200 could be read as -56.
        largest =
            std::max(largest, std::abs(mine - int{static_cast<std::uint8_t>(expected[at + x])}));
      }
    }
  }
  return largest;
}

TEST(FileInput, TurnsPicturesUprightAsTheFileSays) {
  // ffmpeg turns pictures upright by the display matrix itself.
  EXPECT_LE(differenceFromFfmpeg(Fixtures::get() / "rotated.mp4", "", 90, 160), 1);
}

// The reference takes the same road: the decoded picture as '420v', then ffmpeg's direct
// conversion between the two matrices (its scaler would go through 8-bit RGB, blurring chroma).
TEST(FileInput, BringsUntaggedStandardDefinitionToBt709) {
  EXPECT_LE(differenceFromFfmpeg(Fixtures::get() / "pal.mkv",
                                 "-vf format=nv12,format=yuv420p,colorspace=ispace=bt470bg:"
                                 "irange=tv:space=bt709:range=tv:iprimaries=bt709:"
                                 "primaries=bt709:itrc=bt709:trc=bt709",
                                 720, 576),
            1);
}

// Damaged copies of the fixtures play what can be read or fail with the file sentence; none
// crashes, hangs or leaks (the address sanitizer's run checks the last).
TEST(FileInput, DamagedFilesPlayUpToTheDamageOrFail) {
  const TestSupport::TemporaryFolder folder;
  // The fixed seed gives the same damage on every run, so a failing copy can be made again.
  std::mt19937 random(24);
  int variant = 0;
  for (const char* name : {"three.mkv", "rotated.mp4", "tracks.mkv"}) {
    const std::string whole = InputKitTests::fileBytes(Fixtures::get() / name);
    // Cut after a third, cut after nine tenths, and empty; the loop below adds copies with flipped
    // bits.
    std::vector<std::string> copies{whole.substr(0, whole.size() / 3),
                                    whole.substr(0, whole.size() * 9 / 10), std::string()};
    for (int flips : {8, 64, 512}) {
      std::string flipped = whole;
      for (int i = 0; i < flips; ++i) {
        // Flips one bit of one byte. The same bit can be drawn twice and so turned back, which
        // makes `flips` an upper limit.
        flipped[random() % flipped.size()] ^= static_cast<char>(1 << (random() % 8));
      }
      copies.push_back(flipped);
    }
    for (const std::string& copy : copies) {
      // The counter keeps names apart across all three fixtures. Copies of the mp4 are named .mkv
      // too, so their name does not tell their format.
      const auto file = folder / ("damaged " + std::to_string(variant++) + ".mkv");
      std::ofstream(file, std::ios::binary) << copy;
      SCOPED_TRACE(file.filename().string());
      Player player(file, AtEnd::loop);
      player.start();
      player.runUntil(player.clock + 3 * second);
      const auto healths = player.sink->healths();
      ASSERT_GE(healths.size(), 2u);
      for (const InputHealth& health : healths) {
        // Playing and failing are both accepted; only the wording of a failure is fixed.
        if (health.kind() == InputHealth::Case::failed) {
          EXPECT_EQ(health.reason(),
                    file.filename().string() + " is not a video Tessary can play.");
        }
      }
      player.stop();
    }
  }
}

}  // namespace
