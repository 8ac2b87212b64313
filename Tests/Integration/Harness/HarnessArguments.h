#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ServiceHarness {

// What a harness is told on its command line:
//   <program> live|carry-on <folder> <rtmp port> <stream key> [seconds]
struct HarnessArguments {
  bool live = true;
  std::filesystem::path folder;
  std::uint16_t port = 0;
  std::string key;
  int seconds = 0;

  // The arguments, with the seconds of each mode when none are given; none, and the usage said
  // on standard error, when they cannot be used.
  static std::optional<HarnessArguments> parse(int argc, char** argv, const std::string& program,
                                               int liveSeconds, int carryOnSeconds);
};

}  // namespace ServiceHarness
