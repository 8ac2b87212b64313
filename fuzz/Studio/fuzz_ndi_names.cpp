// Any bytes as one look at the network for a missing NDI input: the first line is the saved
// name; each later line is a name whose first byte says where it goes (seen on the network,
// used by another input, wanted by another missing input, or a former neighbour). The verdict
// must keep its rules (see NDIMatchCheck.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "NDIMatchCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  NDIMatchCheck::Look look;
  bool first = true;
  while (!bytes.empty() || first) {
    const std::size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
    if (first) {
      look.saved = line;
      first = false;
      continue;
    }
    if (line.empty()) continue;
    const std::string name(line.substr(1));
    switch (static_cast<unsigned char>(line[0]) % 4) {
      case 0: look.seen.push_back(name); break;
      case 1: look.used.insert(name); break;
      case 2: look.rivals.push_back(name); break;
      default: look.neighbours.insert(name); break;
    }
  }
  if (const auto broken = NDIMatchCheck::check(look)) {
    std::fprintf(stderr, "%s\n", broken->c_str());
    std::abort();
  }
  return 0;
}
