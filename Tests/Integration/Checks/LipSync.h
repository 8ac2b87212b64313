#pragma once

#include <filesystem>
#include <vector>

#include "Checks/MarkerTimes.h"

namespace IntegrationChecks {

// Sound against pictures: how far a beep may lie from its flash in any file of the program.
constexpr double lipSync = 0.022;
// How far from a flash its beep is looked for: far enough that a beep out of step is measured
// rather than missed.
constexpr double beepSearch = 0.3;
// How far the distance of flash and beep may wander within one file: the stream's timestamps
// are whole milliseconds.
constexpr double steadyWithin = 0.003;

// Expects every heard flash of `file` whose beep lies inside the sound to have its beep within
// the lip-sync bound, at the same distance all through the file, and says the distances. Gives
// the seconds by which each such flash follows its beep. Where real time cannot hold (under the
// thread sanitizer a picture takes several frame periods to draw, so a flash can land a frame or
// two late) only the pairing is expected and the distances are said.
std::vector<double> expectLipSync(const std::filesystem::path& file, const MarkerTimes& markers);

}  // namespace IntegrationChecks
