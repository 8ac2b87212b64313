#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace IntegrationChecks {

// Where the marker shows in a recording or a received stream, read back with the container
// readers (libavformat): the time of every flash of the marker patch and the onset of every
// beep, in seconds from the file's start, and how many pictures the file holds.
struct MarkerTimes {
  std::vector<double> flashes;
  std::vector<double> beeps;
  std::int64_t pictures = 0;
  // Where the sound begins and ends.
  double soundStart = 0;
  double soundEnd = 0;
  // Why the file could not be read; empty when it could.
  std::string failure;

  static MarkerTimes of(const std::filesystem::path& file);

  // The flashes from `seconds` before the first beep on: the tone beeps only once the program
  // has shown it a flash, so a service carried on may begin its files with a flash unheard.
  std::vector<double> heardFlashes(double seconds) const;
  // For every heard flash whose beep would lie inside the sound (a file's sound may begin a
  // little after its pictures or end a little before them), the seconds by which it follows
  // the nearest beep, when that beep lies within `seconds`; none for a flash without such a
  // beep.
  std::vector<std::optional<double>> offsets(double seconds) const;
};

}  // namespace IntegrationChecks
