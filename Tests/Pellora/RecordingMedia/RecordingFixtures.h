#pragma once

// Recordings made by the ffmpeg program for the tests, and what ffprobe reads back from them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Support/CommandOutput.h"

namespace RecordingMediaTests {

using TestSupport::commandOutput;

inline std::string quoted(const std::filesystem::path& file) { return "'" + file.string() + "'"; }

// Runs ffmpeg with the inputs and the options before the output file, which must then exist.
inline void makeMedia(const std::filesystem::path& file, const std::string& inputs,
                      const std::string& options) {
  const std::string command = std::string(TESSARY_FFMPEG) + " -v error -y -nostdin " + inputs +
                              " " + options + " " + quoted(file) + " 2>&1";
  ASSERT_EQ(commandOutput(command), "") << command;
  ASSERT_TRUE(std::filesystem::is_regular_file(file)) << command;
}

// A moving test picture of 320x240 at 30 pictures a second and, unless `sound` is empty, the
// given sound filter, `seconds` long.
inline std::string testInputs(double seconds, const std::string& sound = "sine=sample_rate=48000") {
  std::string inputs = "-f lavfi -i testsrc2=size=320x240:rate=30";
  if (!sound.empty()) inputs += " -f lavfi -i " + sound;
  return inputs + " -t " + std::to_string(seconds);
}

// What the recorder writes: H.264 without reordering, a key picture every 2 seconds, AAC at
// 48 kHz in stereo, in movie fragments.
inline const std::string recorderOptions =
    "-c:v libx264 -preset ultrafast -bf 0 -g 60 -c:a aac -ac 2 -ar 48000 "
    "-movflags +frag_keyframe+empty_moov+default_base_moof";

inline std::string ffprobe(const std::string& arguments, const std::filesystem::path& file) {
  return commandOutput(std::string(TESSARY_FFPROBE) + " -v error " + arguments + " " +
                       quoted(file));
}

// One entry of the file's format, such as "duration" or "start_time", as a number.
inline double formatNumber(const std::filesystem::path& file, const std::string& entry) {
  const std::string text = ffprobe("-show_entries format=" + entry + " -of csv=p=0", file);
  return text.empty() ? -1 : std::stod(text);
}

// The packets of the first picture stream as framemd5 lists them, in file order.
struct Packet {
  double seconds;     // presentation time
  std::string bytes;  // size and digest
};
inline std::vector<Packet> picturePackets(const std::filesystem::path& file) {
  const std::string text = commandOutput(std::string(TESSARY_FFMPEG) + " -v error -nostdin -i " +
                                         quoted(file) + " -map 0:v:0 -c copy -f framemd5 - 2>&1");
  std::vector<Packet> packets;
  double base = 0;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    int numerator = 0;
    int denominator = 0;
    if (std::sscanf(line.c_str(), "#tb 0: %d/%d", &numerator, &denominator) == 2) {
      base = static_cast<double>(numerator) / denominator;
    }
    if (line.empty() || line[0] == '#') continue;
    long long dts = 0;
    long long pts = 0;
    long long duration = 0;
    char rest[256] = {};
    if (std::sscanf(line.c_str(), "%*d, %lld, %lld, %lld, %255[^\n]", &dts, &pts, &duration,
                    rest) == 4) {
      packets.push_back({static_cast<double>(pts) * base, rest});
    }
  }
  return packets;
}

// The names of the file's top-level boxes, in order.
inline std::vector<std::string> topLevelBoxes(const std::filesystem::path& file) {
  std::vector<std::string> names;
  std::ifstream in(file, std::ios::binary);
  const auto size = std::filesystem::file_size(file);
  std::uint64_t at = 0;
  while (at + 8 <= size) {
    unsigned char header[16] = {};
    in.seekg(static_cast<std::streamoff>(at));
    in.read(reinterpret_cast<char*>(header), 16);
    std::uint64_t length =
        (std::uint64_t{header[0]} << 24) | (header[1] << 16) | (header[2] << 8) | header[3];
    if (length == 1) {
      length = 0;
      for (int i = 8; i < 16; ++i) length = (length << 8) | header[i];
    }
    names.emplace_back(reinterpret_cast<char*>(header + 4), 4);
    if (length < 8) break;
    at += length;
  }
  return names;
}

// A file made for playing while it downloads: the file type first, the index before the media.
inline void expectIndexBeforeMedia(const std::filesystem::path& file) {
  const auto boxes = topLevelBoxes(file);
  ASSERT_GE(boxes.size(), 3u);
  EXPECT_EQ(boxes[0], "ftyp");
  const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
  const auto mdat = std::find(boxes.begin(), boxes.end(), "mdat");
  EXPECT_NE(mdat, boxes.end());
  EXPECT_LT(moov, mdat);
}

inline std::string fileBytes(const std::filesystem::path& file) {
  std::string bytes(std::filesystem::file_size(file), '\0');
  std::ifstream(file, std::ios::binary)
      .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

inline void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

inline void makeFifo(const std::filesystem::path& file) {
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
}

// The first `bytes` bytes of a file, as a recording cut off by a crash.
inline void truncatedCopy(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::uintmax_t bytes) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::resize_file(to, bytes);
}

}  // namespace RecordingMediaTests
