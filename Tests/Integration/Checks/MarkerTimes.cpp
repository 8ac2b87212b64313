/*
 * Finds the marker's flashes and beeps in a media file and pairs them by time. Pictures are read
 * first and then the sound, both into one MarkerTimes; a failure in the pictures leaves the sound
 * unread. The pairing works from those lists: flashes well before the first beep are dropped, then
 * those too near the ends of the sound, and the rest are matched to their nearest beep.
 */
#include "MarkerTimes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Integration/Pipeline/Marker.h"
#include "Platform/Container/PictureReader.h"
#include "Platform/Container/SoundReader.h"

namespace IntegrationChecks {
namespace {

using ServiceHarness::Marker;

// A beep begins where the sound first rises past this after a second without one.
constexpr float beepAbove = (Marker::toneLevel + Marker::beepLevel) / 2;
constexpr double beepsApart = 0.5;

// Whether the marker patch of the picture is lit: its luma, sampled on a grid, above halfway.
bool lit(const Platform::PixelBuffer& picture) {
  const Platform::PixelPlane& luma = picture.plane(0);
  // The patch as drawn on the 1920×1080 canvas, scaled to the picture's size, less a margin
  // that the encoder may blur.
  const std::int64_t width = Marker::patchWidth * luma.width / 1920 * 3 / 4;
  const std::int64_t height = Marker::patchHeight * luma.rows / 1080 * 3 / 4;
  std::int64_t sum = 0;
  std::int64_t count = 0;
  for (std::int64_t row = 0; row < height; row += 4) {
    const std::uint8_t* samples = luma.data + row * static_cast<std::int64_t>(luma.bytesPerRow);
    for (std::int64_t column = 0; column < width; column += 4) {
      sum += samples[column];
      ++count;
    }
  }
  // The sum is compared with count times the halfway level, which needs no average. A picture too
  // small to give a sample of the patch counts as dark.
  return count > 0 && sum > count * (Marker::dark + Marker::white) / 2;
}

void readPictures(const std::filesystem::path& file, MarkerTimes& times) {
  auto reader = Platform::PictureReader::open(file, Platform::MediaTime::make(0, 1));
  if (!reader) {
    times.failure = "no pictures: " + reader.error().sentence;
    return;
  }
  bool wasLit = false;
  while (true) {
    auto picture = (*reader)->next();
    if (!picture) {
      times.failure = "a picture could not be converted: " + picture.error().sentence;
      return;
    }
    if (!*picture) return;
    ++times.pictures;
    const bool isLit = (*picture)->pixels && lit(*(*picture)->pixels);
    // A flash is the change from dark to lit, so a patch lit over several pictures counts once, at
    // the first; a file that opens lit counts a flash there.
    if (isLit && !wasLit) times.flashes.push_back((*picture)->time.seconds());
    wasLit = isLit;
  }
}

void readSound(const std::filesystem::path& file, MarkerTimes& times) {
  auto reader = Platform::SoundReader::open(file, Platform::MediaTime::make(0, 1));
  if (!reader) {
    times.failure = "no sound: " + reader.error().sentence;
    return;
  }
  std::vector<float> samples(4800 * Platform::SoundReader::channels);
  // Far enough back that a beep at the very start of the sound counts.
  double lastLoud = -1e9;
  bool first = true;
  while (const auto chunk = (*reader)->next(samples)) {
    const double start = chunk->time.seconds();
    if (first) times.soundStart = start;
    first = false;
    times.soundEnd = start + static_cast<double>(chunk->frames) / Platform::SoundReader::rate;
    for (std::int64_t frame = 0; frame < chunk->frames; ++frame) {
      const float left = samples[static_cast<std::size_t>(frame * Platform::SoundReader::channels)];
      if (std::abs(left) <= beepAbove) continue;
      const double at = start + static_cast<double>(frame) / Platform::SoundReader::rate;
      // Loud samples at 1.00, 1.05 and 2.00 s give beeps at 1.00 and 2.00: the middle one lies
      // within half a second of the last loud sample.
      if (at - lastLoud > beepsApart) times.beeps.push_back(at);
      lastLoud = at;
    }
  }
}

}  // namespace

MarkerTimes MarkerTimes::of(const std::filesystem::path& file) {
  MarkerTimes times;
  readPictures(file, times);
  if (times.failure.empty()) readSound(file, times);
  return times;
}

std::vector<double> MarkerTimes::heardFlashes(double seconds) const {
  if (beeps.empty()) return {};
  std::vector<double> heard;
  std::copy_if(flashes.begin(), flashes.end(), std::back_inserter(heard),
               [&](double flash) { return flash >= beeps.front() - seconds; });
  return heard;
}

std::vector<std::optional<double>> MarkerTimes::offsets(double seconds) const {
  std::vector<std::optional<double>> found;
  for (const double flash : heardFlashes(seconds)) {
    // With sound from 0.1 to 10 s and a reach of 0.3 s, flashes from 0.4 to 9.7 s are kept; nearer
    // the ends the beep could lie outside the sound.
    if (flash < soundStart + seconds || flash > soundEnd - seconds) continue;
    const auto nearest = std::min_element(beeps.begin(), beeps.end(), [&](double a, double b) {
      return std::abs(a - flash) < std::abs(b - flash);
    });
    if (nearest != beeps.end() && std::abs(*nearest - flash) <= seconds) {
      // Positive when the flash comes after its beep: 2.01 against 2.00 gives 0.01.
      found.push_back(flash - *nearest);
    } else {
      found.push_back(std::nullopt);
    }
  }
  return found;
}

}  // namespace IntegrationChecks
