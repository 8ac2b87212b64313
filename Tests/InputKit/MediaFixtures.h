#pragma once

// Media files made by the ffmpeg program for the integration tests, and what ffprobe reads back
// from them. Only the integration program is given the programs' paths.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Support/CommandOutput.h"

namespace InputKitTests {

// Runs a command of the test's own making and gives what it printed.
inline std::string run(const std::string& command) { return TestSupport::commandOutput(command); }

// Runs ffmpeg with the arguments before and after the output file, which must then exist.
inline void makeMedia(const std::filesystem::path& file, const std::string& inputs,
                      const std::string& codecs) {
  const std::string command = std::string(TESSARY_FFMPEG) + " -v error -y -nostdin " + inputs +
                              " " + codecs + " '" + file.string() + "' 2>&1";
  ASSERT_EQ(run(command), "") << command;
  ASSERT_TRUE(std::filesystem::is_regular_file(file)) << command;
}

// The bytes of a file; empty when it cannot be read.
inline std::string fileBytes(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) return {};
  std::string bytes(size, '\0');
  std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
  return bytes;
}

inline double ffprobeSeconds(const std::filesystem::path& file) {
  return std::stod(run(std::string(TESSARY_FFPROBE) +
                       " -v error -show_entries format=duration -of csv=p=0 '" + file.string() +
                       "'"));
}

}  // namespace InputKitTests
