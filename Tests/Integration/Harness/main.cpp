// The service harness: one church's service over the real pipeline, as a program of its own so
// that a test can kill it mid-service and start it again over the same folders.
//
//   service_harness live <folders> <rtmp port> <stream key> [seconds]
//   service_harness carry-on <folders> <rtmp port> <stream key> [seconds]
//
// "live" goes live recording and streaming for the seconds given (120 unless told), "carry-on"
// carries on the service a killed "live" left behind (15 seconds unless told); both then end
// the service normally. Each prints its milestones on standard output; the exit status is 0
// when every check held, 1 when one failed and 2 for arguments it cannot use.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "Integration/Harness/HarnessRun.h"
#include "Integration/Pipeline/ServicePipeline.h"

namespace {

template <class Number>
bool parse(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

int usage() {
  std::cerr << "usage: service_harness live|carry-on <folders> <rtmp port> <stream key> "
               "[seconds]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6) return usage();
  const std::string_view mode = argv[1];
  if (mode != "live" && mode != "carry-on") return usage();
  std::uint16_t port = 0;
  int seconds = mode == "live" ? 120 : 15;
  if (!parse(argv[3], port) || port == 0) return usage();
  if (argc == 6 && (!parse(argv[5], seconds) || seconds < 1)) return usage();

  ServiceHarness::ServicePipeline pipeline({argv[2], port, argv[4]});
  ServiceHarness::HarnessRun run(pipeline);
  return mode == "live" ? run.goLive(seconds) : run.carryOn(seconds);
}
