#pragma once

// Recordings made by ffmpeg and read back by ffprobe, for the tests of what plays them; the
// including program names the tools (TESSARY_FFMPEG, TESSARY_FFPROBE).

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Support/CommandOutput.h"

namespace TestSupport {

inline std::string quotedPath(const std::filesystem::path& file) {
  return "'" + file.string() + "'";
}

// `seconds` of ffmpeg's moving test picture at 30 a second, `size` ("320x240") and no sound at
// all, fragmented as the recorder writes; empty when it was made, otherwise what ffmpeg said.
inline std::string writeSoundlessPart(const std::filesystem::path& made, const std::string& size,
                                      double seconds) {
  return commandOutput(
      std::string(TESSARY_FFMPEG) + " -v error -y -nostdin -f lavfi -i testsrc2=size=" + size +
      ":rate=30 -t " + std::to_string(seconds) +
      " -c:v libx264 -preset ultrafast -bf 0 -g 60 "
      "-movflags +frag_keyframe+empty_moov+default_base_moof " +
      quotedPath(made) + " 2>&1");
}

// The presentation times of the file's pictures, in order, as ffprobe decodes them.
inline std::vector<double> pictureTimes(const std::filesystem::path& file) {
  std::istringstream lines(commandOutput(
      std::string(TESSARY_FFPROBE) +
      " -v error -select_streams v:0 -show_entries frame=pts_time -of csv=p=0 " +
      quotedPath(file)));
  std::vector<double> times;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) times.push_back(std::stod(line));
  }
  std::sort(times.begin(), times.end());
  return times;
}

}  // namespace TestSupport
