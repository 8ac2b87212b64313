/*
 * Checks the sample ring one thread at a time, from the bare store up through the timed ring to
 * the stamps and the format that sizes it. Samples go in by being placed and then counted in
 * `written`, and `read` copies a span of frames out, filling what it can't supply with silence and
 * reporting it as late or lost. `SoundRing::write` does both steps itself and also notes a time
 * stamp for the write's first frame. Frame numbers run on from zero and don't wrap with the ring,
 * so the expected values follow from the frame number alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "Platform/Time/MediaTime.h"
#include "SoundKit/Chain/SoundRing.h"

namespace {

using Platform::MediaTime;
using SoundKit::AudioFormat;
using SoundKit::SampleStore;
using SoundKit::SoundRing;

// Frames whose samples name their own index: frame i of channel c holds i + 1 + c / 4.
std::vector<float> numbered(std::int64_t first, std::int64_t frames, int channels) {
  std::vector<float> samples;
  // The + 1 keeps frame 0 from looking like silence, and the quarter steps keep a swapped channel
  // from passing: frame 5 in stereo is 6 and 6.25.
  for (std::int64_t i = first; i < first + frames; ++i) {
    for (int c = 0; c < channels; ++c) samples.push_back(static_cast<float>(i + 1) + c / 4.0f);
  }
  return samples;
}

// Placing comes first because it puts samples at the current `written` position without moving it;
// raising the count then makes them readable. The sample count should be a multiple of the channel
// count, since the division drops a partial frame.
void publish(SampleStore& store, const std::vector<float>& samples) {
  const auto frames = static_cast<std::int64_t>(samples.size()) / store.channels();
  store.place(samples.data(), frames);
  store.written.raise(frames);
}

// Rounds to whole nanoseconds, so 1.5 becomes 1500000000 over a timescale of 1000000000.
MediaTime at(double seconds) { return MediaTime::make(std::llround(seconds * 1e9), 1'000'000'000); }

TEST(SampleStore, HoldsAPowerOfTwoWithAQuarterAsMargin) {
  struct Case {
    std::int64_t atLeast;
    std::int64_t capacity;
    std::int64_t margin;
  };
  // A quarter of the capacity is the margin only up to 8192: 32768 gives 8192, and 131072 still
  // gives 8192. An exact power of two is kept (1024), one more doubles it (1025 to 2048), and 500
  // gets 1024 although 512 would hold it.
  for (const Case& c : {Case{96000, 131072, 8192}, Case{500, 1024, 256}, Case{20000, 32768, 8192},
                        Case{1024, 1024, 256}, Case{1025, 2048, 512}, Case{16000, 16384, 4096}}) {
    const SampleStore store(2, c.atLeast);
    EXPECT_EQ(store.capacity(), c.capacity) << c.atLeast;
    EXPECT_EQ(store.margin(), c.margin) << c.atLeast;
  }
}

TEST(SampleStore, ReadsSilenceForFramesNotYetWrittenOrOutsideTheKeptRange) {
  SampleStore store(2, 500);
  publish(store, numbered(0, 100, 2));
  const std::int64_t w = store.written.now();

  // The -1 filler occurs nowhere in the expected data, so a frame that `read` left untouched would
  // show up instead of passing for silence.
  std::vector<float> out(20 * 2, -1.0f);
  // Frames 90 to 109 are asked for and 100 are written, so the last 10 are inside the bounds but
  // late.
  const auto ahead = store.read(w - 10, 20, {0, 1'000'000}, out.data());
  EXPECT_EQ(ahead.late, 10);
  EXPECT_EQ(ahead.lost, 0);
  const auto real = numbered(w - 10, 10, 2);
  EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 20), real);
  EXPECT_EQ(std::vector<float>(out.begin() + 20, out.end()), std::vector<float>(20, 0.0f));

  // Frames before the kept range are silence and counted nowhere.
  std::vector<float> early(250 * 2, -1.0f);
  // Starting at -150 with a lower bound of 50 leaves 200 frames outside, which are the 400 zero
  // samples. Frames 50 to 99 follow as real data.
  const auto outside = store.read(-150, 250, {50, 1'000'000}, early.data());
  EXPECT_EQ(outside.late, 0);
  EXPECT_EQ(outside.lost, 0);
  EXPECT_EQ(std::vector<float>(early.begin(), early.begin() + 400), std::vector<float>(400, 0.0f));
  EXPECT_EQ(std::vector<float>(early.begin() + 400, early.end()), numbered(50, 50, 2));

  // So are frames at or after the upper bound, even when written.
  std::vector<float> bounded(20, -1.0f);
  const auto cut = store.read(90, 10, {0, 95}, bounded.data());
  EXPECT_EQ(cut.late + cut.lost, 0);
  EXPECT_EQ(std::vector<float>(bounded.begin(), bounded.begin() + 10), numbered(90, 5, 2));
  EXPECT_EQ(std::vector<float>(bounded.begin() + 10, bounded.end()), std::vector<float>(10, 0.0f));
}

// The ring still physically holds frames 976 to 1999, but the oldest 256 of them are where a
// running writer would overwrite next. Reading from 1172 therefore loses 60 frames up to 1232, and
// the remaining 40 are real.
TEST(SampleStore, NeverTrustsTheOldestMarginOfTheRing) {
  SampleStore store(1, 1024);  // margin 256: frames older than written - 768 are lost
  publish(store, numbered(0, 2000, 1));
  const std::int64_t oldest = 2000 - 768;
  std::vector<float> out(100, -1.0f);
  const auto missing = store.read(oldest - 60, 100, {}, out.data());
  EXPECT_EQ(missing.lost, 60);
  EXPECT_EQ(missing.late, 0);
  EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 60), std::vector<float>(60, 0.0f));
  EXPECT_EQ(std::vector<float>(out.begin() + 60, out.end()), numbered(oldest, 40, 1));
}

TEST(SampleStore, KeepsTheNewestFramesOfAPlacementLongerThanItself) {
  SampleStore store(1, 1024);
  const auto samples = numbered(0, 3000, 1);
  EXPECT_EQ(store.place(samples.data(), 3000), 0);
  store.written.raise(3000);
  std::vector<float> out(768);
  const auto missing = store.read(3000 - 768, 768, {}, out.data());
  EXPECT_EQ(missing.late + missing.lost, 0);
  EXPECT_EQ(out, numbered(3000 - 768, 768, 1));
  // The skipped frames read as lost.
  EXPECT_EQ(store.read(0, 768, {}, out.data()).lost, 768);
}

TEST(SampleStore, PlacesSeparateChannelsAndSilence) {
  SampleStore store(2, 1024);
  const std::vector<float> left{1, 2, 3};
  const std::vector<float> right{-1, -2, -3};
  EXPECT_EQ(store.place(left.data(), right.data(), 3), 0);
  store.written.raise(3);
  // Silence overwrites only the last frames of a longer run: here the ring's whole capacity.
  store.placeSilence(5000);
  store.written.raise(5000);
  std::vector<float> out(2 * 3, -1.0f);
  store.read(5003 - 3, 3, {}, out.data());
  EXPECT_EQ(out, std::vector<float>(6, 0.0f));

  // Each raise moves the place where the next run lands: numbered frames at 0 to 3, silence at 4
  // and 5, the last run at 6 and 7. A null right channel is stored as zeros here, whereas
  // `SoundRing::write` repeats the left one.
  SampleStore fresh(2, 1024);
  publish(fresh, numbered(0, 4, 2));
  fresh.placeSilence(2);
  fresh.written.raise(2);
  fresh.place(left.data(), nullptr, 2);
  fresh.written.raise(2);
  std::vector<float> all(2 * 8);
  fresh.read(0, 8, {}, all.data());
  EXPECT_EQ(all,
            (std::vector<float>{1, 1.25f, 2, 2.25f, 3, 3.25f, 4, 4.25f, 0, 0, 0, 0, 1, 0, 2, 0}));
}

// Two seconds at 48000 are 96000 frames, rounded up to 131072; at 8000 they are 16000, rounded up
// to 16384.
TEST(SoundRing, MakesAtLeastTwoSecondsOfRoom) {
  const SoundRing ring(AudioFormat(48000, 2, AudioFormat::Clock::host));
  EXPECT_EQ(ring.store.capacity(), 131072);
  EXPECT_EQ(ring.store.margin(), 8192);
  EXPECT_EQ(ring.store.channels(), 2);
  const SoundRing slow(AudioFormat(8000, 1, AudioFormat::Clock::device));
  EXPECT_EQ(slow.store.capacity(), 16384);
  EXPECT_EQ(slow.store.margin(), 4096);
}

TEST(SoundRing, StoresWholeFramesAndStampsThemFirst) {
  SoundRing ring(AudioFormat(48000, 2, AudioFormat::Clock::device));
  // Five samples in stereo are two whole frames, and the odd fifth sample is dropped, not carried
  // into the next write.
  const std::vector<float> five{1, 2, 3, 4, 5};
  ring.write(five, at(1.5));
  EXPECT_EQ(ring.store.written.now(), 2);
  ring.write(std::span<const float>(), at(2));
  // One sample is less than a frame, so like the empty span it must add neither frames nor a
  // stamp.
  ring.write(std::span<const float>(five.data(), 1), at(2));
  EXPECT_EQ(ring.store.written.now(), 2);
  EXPECT_EQ(ring.stamps.noted.now(), 1);

  ring.write(five, at(2.5));
  std::int64_t seen = 0;
  std::vector<std::pair<std::int64_t, double>> stamps;
  ring.stamps.takeNew(seen, [&](std::int64_t c, double t) { stamps.emplace_back(c, t); });
  // Each stamp pairs the number of the write's first frame with its time in seconds: the second
  // write begins at frame 2.
  EXPECT_EQ(stamps, (std::vector<std::pair<std::int64_t, double>>{{0, 1.5}, {2, 2.5}}));
  EXPECT_EQ(seen, 2);

  std::vector<float> out(8);
  ring.store.read(0, 4, {}, out.data());
  EXPECT_EQ(out, (std::vector<float>{1, 2, 3, 4, 1, 2, 3, 4}));
}

TEST(SoundRing, WritesSeparateChannelsByTheRingsOwnChannelCount) {
  const std::vector<float> left{0.1f, 0.2f};
  const std::vector<float> right{0.7f, 0.8f};
  std::vector<float> out(4);

  SoundRing mono(AudioFormat(44100, 1, AudioFormat::Clock::device));
  // A mono ring keeps the left channel alone and doesn't mix in the right.
  mono.write(left.data(), right.data(), 2, at(0));
  mono.store.read(0, 2, {}, out.data());
  EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 2), left);

  SoundRing stereo(AudioFormat(44100, 2, AudioFormat::Clock::device));
  stereo.write(left.data(), nullptr, 2, at(0));
  // Zero frames or a null left channel make the write do nothing, so the stamp count stays at 1.
  stereo.write(left.data(), right.data(), 0, at(1));
  stereo.write(nullptr, right.data(), 2, at(1));
  EXPECT_EQ(stereo.stamps.noted.now(), 1);
  stereo.store.read(0, 2, {}, out.data());
  EXPECT_EQ(out, (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f}));
}

TEST(SoundRing, PublishesAWriteLargerThanTheMarginInPiecesUnderOneStamp) {
  SoundRing ring(AudioFormat(8000, 1, AudioFormat::Clock::device));  // margin 4096
  const auto samples = numbered(0, 10000, 1);
  ring.write(samples, at(3));
  EXPECT_EQ(ring.store.written.now(), 10000);
  EXPECT_EQ(ring.stamps.noted.now(), 1);
  std::vector<float> out(10000);
  // All 10000 frames are still readable because they fit in the 12288 that remain of 16384 after
  // the margin.
  const auto missing = ring.store.read(0, 10000, {}, out.data());
  EXPECT_EQ(missing.late + missing.lost, 0);
  EXPECT_EQ(out, samples);

  // Longer than the whole ring: the newest frames are kept, the rest read as lost.
  const auto longer = numbered(10000, 40000, 1);
  ring.write(longer, at(4.25));
  EXPECT_EQ(ring.store.written.now(), 50000);
  const std::int64_t trusted = ring.store.capacity() - ring.store.margin();
  std::vector<float> newest(static_cast<std::size_t>(trusted));
  // The trusted span is frames 37712 to 49999, the furthest back a read can reach without loss.
  EXPECT_EQ(ring.store.read(50000 - trusted, static_cast<int>(trusted), {}, newest.data()).lost, 0);
  EXPECT_EQ(newest, numbered(50000 - trusted, trusted, 1));
  EXPECT_EQ(ring.store.read(10000, 100, {}, out.data()).lost, 100);
}

// Of 70 stamps, numbers 0 to 6 are passed over and 7 to 69 handed out. `seen` still moves to 70,
// so the skipped ones don't turn up in a later call.
TEST(StampTrack, HandsALateReaderOnlyTheLast63StampsAndOnlyFiniteOnes) {
  SoundKit::StampTrack track;
  for (int i = 0; i < 70; ++i) track.note(i * 100, i);
  std::int64_t seen = 0;
  std::vector<std::int64_t> numbers;
  track.takeNew(seen, [&](std::int64_t c, double t) {
    EXPECT_EQ(static_cast<double>(c) / 100, t);
    numbers.push_back(c / 100);
  });
  ASSERT_EQ(numbers.size(), 63u);
  EXPECT_EQ(numbers.front(), 7);
  EXPECT_EQ(numbers.back(), 69);
  EXPECT_EQ(seen, 70);

  track.note(7000, std::nan(""));
  track.note(7100, 71);
  numbers.clear();
  track.takeNew(seen, [&](std::int64_t c, double) { numbers.push_back(c / 100); });
  EXPECT_EQ(numbers, std::vector<std::int64_t>{71});
  // The stamp with no valid time is withheld but counted, which keeps `seen` in step with the
  // number noted.
  EXPECT_EQ(seen, 72);
}

// Each case breaks one limit while the other values are acceptable, so the matched message shows
// which check stopped the process. The last one fails on the pairing: 44100 is accepted with the
// device clock.
TEST(AudioFormatDeathTest, RefusesFormatsOutsideItsLimits) {
  EXPECT_DEATH(AudioFormat(7999, 2, AudioFormat::Clock::device), "8000 to 192000");
  EXPECT_DEATH(AudioFormat(192001, 2, AudioFormat::Clock::device), "8000 to 192000");
  EXPECT_DEATH(AudioFormat(48000, 3, AudioFormat::Clock::device), "1 or 2 channels");
  EXPECT_DEATH(AudioFormat(48000, 0, AudioFormat::Clock::device), "1 or 2 channels");
  EXPECT_DEATH(AudioFormat(44100, 2, AudioFormat::Clock::host), "host clock");
}

TEST(AudioFormat, ComparesAndHashesAllThreeFields) {
  const AudioFormat a(48000, 2, AudioFormat::Clock::host);
  EXPECT_EQ(a, AudioFormat(48000, 2, AudioFormat::Clock::host));
  // Equal formats must hash alike for use as keys in hashed containers. Unequal ones may collide,
  // so only their inequality is checked, with one field changed at a time.
  EXPECT_EQ(std::hash<AudioFormat>{}(a),
            std::hash<AudioFormat>{}(AudioFormat(48000, 2, AudioFormat::Clock::host)));
  EXPECT_NE(a, AudioFormat(48000, 2, AudioFormat::Clock::device));
  EXPECT_NE(a, AudioFormat(48000, 1, AudioFormat::Clock::host));
  EXPECT_NE(AudioFormat(8000, 1, AudioFormat::Clock::device),
            AudioFormat(8001, 1, AudioFormat::Clock::device));
}

}  // namespace
