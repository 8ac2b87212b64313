/*
 * Turns the harness's command line into checked values, or says the usage and gives none as soon
 * as one argument does not fit.
 */
#include "Integration/Harness/HarnessArguments.h"

#include <charconv>
#include <iostream>
#include <string_view>

namespace ServiceHarness {
namespace {

// The whole text must be the number: "1935x" fails because parsing stops before the x. The range
// is that of `Number`, so "70000" is refused for a 16-bit port.
template <class Number>
bool parseNumber(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<HarnessArguments> HarnessArguments::parse(int argc, char** argv,
                                                        const std::string& program,
                                                        int liveSeconds, int carryOnSeconds) {
  const auto usage = [&program] {
    std::cerr << "usage: " << program
              << " live|carry-on <folder> <rtmp port> <stream key> [seconds]\n";
    return std::nullopt;
  };
  // `argc` counts the program's own name: 5 is the four required arguments, 6 adds the seconds.
  if (argc != 5 && argc != 6) return usage();
  const std::string_view mode = argv[1];
  if (mode != "live" && mode != "carry-on") return usage();
  HarnessArguments arguments;
  arguments.live = mode == "live";
  arguments.folder = argv[2];
  arguments.key = argv[4];
  // The mode's default stands unless a sixth argument replaces it; a given 0 is refused.
  arguments.seconds = arguments.live ? liveSeconds : carryOnSeconds;
  if (!parseNumber(argv[3], arguments.port) || arguments.port == 0) return usage();
  if (argc == 6 && (!parseNumber(argv[5], arguments.seconds) || arguments.seconds < 1)) {
    return usage();
  }
  return arguments;
}

}  // namespace ServiceHarness
