/*
 * Makes recordings whose pictures still tell their number after encoding, and reads that number
 * back. A plan goes through write to writtenPart, either directly or by way of SharedParts, and
 * there pictures and sound blocks are made one by one and given to the part writer on a common
 * timeline. numberOf undoes the pattern by averaging the brightness of each block, so the grid,
 * the bit order and the brightness limits must agree between numberedPicture and numberOf.
 */
#include "Support/Media/NumberedRecording.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <numbers>
#include <string>
#include <vector>

#include "OutputKit/Recorder/PartWriter.h"
#include "StreamBase/VideoFrame.h"
#include "Support/Media/SharedParts.h"

namespace TestSupport {

namespace {

constexpr int across = 4;
constexpr int down = 3;
// The ends of 8-bit video-range luma, not 0 and 255.
constexpr std::uint8_t black = 16;
constexpr std::uint8_t white = 235;
constexpr int soundRate = 48000;
constexpr std::int64_t blockFrames = 480;  // 10 ms, as the recorder hands sound over

// The lowest bit is the top left block, and bits run along each row: number 5 turns blocks 0 and 2
// white. Only 12 bits are drawn, so the pattern repeats after 4096 pictures, about 136 seconds.
Platform::PixelBuffer::Ref numberedPicture(int width, int height, int number, bool moving) {
  auto picture =
      Platform::PixelBuffer::make(width, height, Platform::PixelFormat::yuv420VideoRange);
  picture->setColourTags(Platform::ColourTags::bt709());
  const Platform::PixelPlane& luma = picture->plane(0);
  for (std::int64_t y = 0; y < luma.rows; ++y) {
    std::uint8_t* row = luma.data + y * static_cast<std::int64_t>(luma.bytesPerRow);
    for (std::int64_t x = 0; x < luma.width; ++x) {
      // The integer division must come before the multiplication by across, to give a whole row
      // first. At 1280x720 the pixel x 700, y 300 is in row 1, column 2, so bit 6.
      const auto bit = static_cast<int>(y * down / luma.rows * across + x * across / luma.width);
      // At most 40, so white stays at 195 or above and black at 56 or below, outside the 60 to 190
      // that numberOf refuses.
      const int detail = moving ? static_cast<int>(((x + 3 * number) ^ (y * 7 + number)) % 41) : 0;
      row[x] =
          static_cast<std::uint8_t>(((number >> bit) & 1) != 0 ? white - detail : black + detail);
    }
  }
  const Platform::PixelPlane& chroma = picture->plane(1);
  for (std::int64_t y = 0; y < chroma.rows; ++y) {
    // Two bytes for each chroma sample, Cb and Cr interleaved; 128 is no colour.
    std::memset(chroma.data + y * static_cast<std::int64_t>(chroma.bytesPerRow), 128,
                static_cast<std::size_t>(chroma.width) * 2);
  }
  return picture;
}

// 10 ms from the sound frame `first` on: silence before the tone's start, the tone after.
std::vector<float> soundBlock(std::int64_t first, double toneFrom) {
  // Two channels, interleaved, both given the same value below.
  std::vector<float> samples(static_cast<std::size_t>(blockFrames) * 2, 0.0f);
  for (std::int64_t i = 0; i < blockFrames; ++i) {
    // Time is counted from the start of the part, not of the block, so the sine runs on unbroken
    // from one block to the next.
    const double t = static_cast<double>(first + i) / soundRate;
    if (t < toneFrom) continue;
    const auto value =
        static_cast<float>(NumberedRecording::toneAmplitude *
                           std::sin(2 * std::numbers::pi * NumberedRecording::toneHertz * t));
    samples[static_cast<std::size_t>(2 * i)] = value;
    samples[static_cast<std::size_t>(2 * i + 1)] = value;
  }
  return samples;
}

std::string writtenPart(const std::filesystem::path& part, const NumberedRecording::Plan& plan) {
  // A start other than zero; every picture and sound time is counted from it.
  const Platform::MediaTime start = Platform::MediaTime::make(7'000'000'000'000, 1'000'000'000);
  auto writer = OutputKit::PartWriter::make(part, {plan.width, plan.height}, start,
                                            {plan.videoBitRate, 192'000, 1, false});
  if (!writer) return writer.error().sentence;
  const double until = plan.cutAfter.value_or(plan.seconds);
  std::int64_t sound = 0;
  // Each picture, then the sound blocks that begin before the next, as the recorder gives them.
  for (int index = 0; index < std::lround(until * NumberedRecording::picturesPerSecond); ++index) {
    (*writer)->append(StreamBase::VideoFrame{
        numberedPicture(plan.width, plan.height, index, plan.moving),
        start.advanced(static_cast<double>(index) / NumberedRecording::picturesPerSecond)});
    // The sound frame at which the next picture begins, 1600 further for each picture. As blocks
    // are 480 frames, the first picture is followed by four blocks (0, 480, 960, 1440) and the
    // next two by three each, which meets 4800 exactly.
    const std::int64_t next = std::llround((index + 1) * static_cast<double>(soundRate) /
                                           NumberedRecording::picturesPerSecond);
    for (; sound < next; sound += blockFrames) {
      (*writer)->append(soundBlock(sound, plan.toneFrom),
                        start.advanced(static_cast<double>(sound) / soundRate));
    }
  }
  // Returning here destroys the writer without finish, and still counts as success.
  if (plan.cutAfter) return "";
  // The callback refers to this local promise; waiting on its future keeps it alive until the
  // result is set.
  std::promise<bool> done;
  (*writer)->finish([&done](bool completed) { done.set_value(completed); });
  return done.get_future().get() ? "" : "The part could not be finished.";
}

// Everything of the plan that makes the part.
std::string describedPlan(const NumberedRecording::Plan& plan) {
  // A new Plan field that changes the part must be added here, or different plans would share one
  // file. cutAfter is absent because cut parts are not shared.
  return std::to_string(plan.seconds) + " " + std::to_string(plan.toneFrom) + " " +
         std::to_string(plan.width) + "x" + std::to_string(plan.height) + " " +
         std::to_string(plan.videoBitRate) + (plan.moving ? " moving" : " still");
}

}  // namespace

std::string NumberedRecording::write(const std::filesystem::path& part, const Plan& plan) {
  // A part left unfinished stays as the writer leaves it, its marker beside it: written in place
  // each time.
  if (plan.cutAfter) return writtenPart(part, plan);
  return SharedParts::copyOrWrite(
      part, describedPlan(plan),
      [&plan](const std::filesystem::path& shared) { return writtenPart(shared, plan); });
}

std::optional<int> NumberedRecording::numberOf(const Platform::PixelBuffer& picture) {
  if (picture.format() != Platform::PixelFormat::yuv420VideoRange) return std::nullopt;
  const Platform::PixelPlane& luma = picture.plane(0);
  int number = 0;
  for (int bit = 0; bit < bits; ++bit) {
    // The middle half of the block each way, well away from its edges' ringing.
    const std::int64_t left = (bit % across) * luma.width / across;
    const std::int64_t top = (bit / across) * luma.rows / down;
    const std::int64_t blockWidth = luma.width / across;
    const std::int64_t blockHeight = luma.rows / down;
    std::int64_t sum = 0;
    std::int64_t count = 0;
    // Every fourth pixel each way is enough: at 1280x720 a block is 320x240, which gives 40 by 30
    // samples.
    for (std::int64_t y = top + blockHeight / 4; y < top + 3 * blockHeight / 4; y += 4) {
      const std::uint8_t* row = luma.data + y * static_cast<std::int64_t>(luma.bytesPerRow);
      for (std::int64_t x = left + blockWidth / 4; x < left + 3 * blockWidth / 4; x += 4) {
        sum += row[x];
        ++count;
      }
    }
    const double mean = static_cast<double>(sum) / static_cast<double>(count);
    // A mean between the limits, such as 120, fits neither colour, and the whole picture is
    // refused rather than a bit guessed.
    if (mean > 190) {
      number |= 1 << bit;
    } else if (mean > 60) {
      return std::nullopt;
    }
  }
  return number;
}

}  // namespace TestSupport
