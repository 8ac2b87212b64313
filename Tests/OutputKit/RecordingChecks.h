#pragma once

// Synthetic program pictures and sound for part writers, and what ffprobe and ffmpeg read back
// from the files they write. Only the integration program is given the programs' paths.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "OutputKit/Recorder/PartWriter.h"
#include "Platform/Container/ByteSource.h"
#include "Platform/Container/Mp4Boxes.h"
#include "Platform/Media/PixelBuffer.h"
#include "StreamBase/VideoFrame.h"
#include "Support/CommandOutput.h"

namespace OutputKitTests {

// Runs a command of the test's own making and gives what it printed.
inline std::string run(const std::string& command) { return TestSupport::commandOutput(command); }

inline std::string quoted(const std::filesystem::path& file) { return "'" + file.string() + "'"; }

// ffprobe's JSON of the file's format, streams and, when asked, packets.
inline nlohmann::json probe(const std::filesystem::path& file, bool packets = false) {
  const std::string command = std::string(TESSARY_FFPROBE) +
                              " -v error -show_format -show_streams" +
                              (packets ? " -show_packets" : "") + " -of json " + quoted(file);
  return nlohmann::json::parse(run(command), nullptr, false);
}

// The first stream of the kind ("video", "audio") in ffprobe's JSON; null when none.
inline nlohmann::json stream(const nlohmann::json& probed, const std::string& kind) {
  for (const auto& each : probed.value("streams", nlohmann::json::array())) {
    if (each.value("codec_type", "") == kind) return each;
  }
  return nullptr;
}

inline double number(const nlohmann::json& value) {
  return value.is_string() ? std::stod(value.get<std::string>()) : value.get<double>();
}

// How many packets of the kind ffprobe's JSON (with packets) lists.
inline int packets(const nlohmann::json& probed, const std::string& kind) {
  const nlohmann::json chosen = stream(probed, kind);
  if (chosen.is_null()) return 0;
  int count = 0;
  for (const auto& packet : probed.value("packets", nlohmann::json::array())) {
    if (packet.value("stream_index", -1) == chosen.value("index", -2)) ++count;
  }
  return count;
}

// A published stream as a recording of it holds it: H.264 of the width and AAC at 48 kHz in
// stereo. Gives the decoding times of each stream's packets, by stream index, in file order.
inline std::map<int, std::vector<double>> expectPublished(const nlohmann::json& probed, int width) {
  const nlohmann::json video = stream(probed, "video");
  const nlohmann::json audio = stream(probed, "audio");
  EXPECT_FALSE(video.is_null());
  EXPECT_FALSE(audio.is_null());
  EXPECT_EQ(video.value("codec_name", ""), "h264");
  EXPECT_EQ(video.value("width", 0), width);
  EXPECT_EQ(audio.value("codec_name", ""), "aac");
  EXPECT_EQ(audio.value("sample_rate", ""), "48000");
  EXPECT_EQ(audio.value("channels", 0), 2);
  std::map<int, std::vector<double>> times;
  for (const auto& packet : probed.value("packets", nlohmann::json::array())) {
    times[packet.value("stream_index", -1)].push_back(std::stod(packet.value("dts_time", "0")));
  }
  return times;
}

// The length of the stream of the kind in its own ticks (sample frames for sound).
inline std::int64_t streamTicks(const nlohmann::json& probed, const std::string& kind) {
  const nlohmann::json chosen = stream(probed, kind);
  return chosen.is_null() ? 0 : chosen.value("duration_ts", std::int64_t{0});
}

// What ffmpeg says when it decodes the whole file: nothing for a sound file.
inline std::string decodingErrors(const std::filesystem::path& file) {
  return run(std::string(TESSARY_FFMPEG) + " -v error -nostdin -i " + quoted(file) +
             " -f null - 2>&1");
}

// How many whole movie fragments the file holds.
inline int wholeFragments(const std::filesystem::path& file) {
  auto bytes = Platform::FileBytes::open(file);
  if (!bytes) return 0;
  const Platform::WholeBoxes whole = Platform::wholeBoxes(*bytes);
  int fragments = 0;
  Platform::walkBoxes(*bytes, [&](const Platform::Box& box) {
    if (box.type == Platform::boxType("moof") && box.offset < whole.length) ++fragments;
    return true;
  });
  return fragments;
}

// Host times in nanoseconds, counted from an arbitrary moment of the host clock.
inline Platform::MediaTime hostTime(double seconds) {
  return Platform::MediaTime::make(std::llround((5000 + seconds) * 1e9), 1'000'000'000);
}

// A '420v' picture whose pattern moves with `index`, as a program picture would.
inline Platform::PixelBuffer::Ref movingPicture(int width, int height, int index) {
  auto picture =
      Platform::PixelBuffer::make(width, height, Platform::PixelFormat::yuv420VideoRange);
  picture->setColourTags(Platform::ColourTags::bt709());
  for (int plane = 0; plane < 2; ++plane) {
    const Platform::PixelPlane& rows = picture->plane(plane);
    for (std::int64_t y = 0; y < rows.rows; ++y) {
      std::uint8_t* row = rows.data + y * static_cast<std::int64_t>(rows.bytesPerRow);
      for (std::int64_t x = 0; x < static_cast<std::int64_t>(rows.bytesPerRow); ++x) {
        row[x] = static_cast<std::uint8_t>(plane == 0 ? 16 + ((x + 3 * index) ^ (y + index)) % 220
                                                      : 128 + ((x / 8 + y / 8 + index) % 32) - 16);
      }
    }
  }
  return picture;
}

// 10 ms of a 440 Hz tone from the sample frame `first` on, stereo interleaved.
inline std::vector<float> tone(std::int64_t first, int frames = 480) {
  std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const float value =
        0.25f *
        static_cast<float>(std::sin(2 * M_PI * 440 * static_cast<double>(first + i) / 48000));
    samples[2 * static_cast<std::size_t>(i)] = value;
    samples[2 * static_cast<std::size_t>(i) + 1] = value;
  }
  return samples;
}

// Pictures at 30 a second with times from `from` to before `to`, seconds after the start.
inline void appendPictures(OutputKit::PartWriter& writer, const Platform::MediaTime& start,
                           double from, double to, int width, int height) {
  for (int index = static_cast<int>(std::lround(from * 30)); index < std::lround(to * 30);
       ++index) {
    writer.append(
        StreamBase::VideoFrame{movingPicture(width, height, index), start.advanced(index / 30.0)});
  }
}

// Sound blocks of 10 ms from `from` to `to`, seconds after the start.
inline void appendSound(OutputKit::PartWriter& writer, const Platform::MediaTime& start,
                        double from, double to) {
  for (auto first = std::llround(from * 48000); first < std::llround(to * 48000); first += 480) {
    writer.append(tone(first), start.advanced(static_cast<double>(first) / 48000));
  }
}

// Pictures and sound from `from` to `to`, interleaved in time order as a recorder gives them:
// after each picture, the sound blocks that begin before the next.
inline void appendProgram(OutputKit::PartWriter& writer, const Platform::MediaTime& start,
                          double from, double to, int width, int height) {
  std::int64_t sound = (std::llround(from * 48000) + 479) / 480 * 480;
  const std::int64_t soundEnd = std::llround(to * 48000);
  for (int index = static_cast<int>(std::lround(from * 30)); index < std::lround(to * 30);
       ++index) {
    writer.append(
        StreamBase::VideoFrame{movingPicture(width, height, index), start.advanced(index / 30.0)});
    const std::int64_t until =
        std::min<std::int64_t>(soundEnd, std::llround((index + 1) / 30.0 * 48000));
    for (; sound < until; sound += 480) {
      writer.append(tone(sound), start.advanced(static_cast<double>(sound) / 48000));
    }
  }
}

// Finishes the writer and gives what its completion said.
inline bool finished(OutputKit::PartWriter& writer) {
  std::promise<bool> said;
  writer.finish([&](bool completed) { said.set_value(completed); });
  return said.get_future().get();
}

}  // namespace OutputKitTests
