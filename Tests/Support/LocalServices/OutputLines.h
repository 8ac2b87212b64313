#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace LocalServices {

// The lines the services print for whoever started them, each written whole and flushed at
// once, whichever thread says it.
class OutputLines {
 public:
  explicit OutputLines(std::FILE* stream) : stream_(stream) {}

  void say(const std::string& line);

 private:
  std::FILE* stream_;
  std::mutex mutex_;
};

}  // namespace LocalServices
