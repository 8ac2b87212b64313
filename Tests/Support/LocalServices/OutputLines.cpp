/*
 * Holds the lock over both the write and the flush, so lines from two threads cannot mix.
 */
#include "LocalServices/OutputLines.h"

namespace LocalServices {

void OutputLines::say(const std::string& line) {
  std::lock_guard<std::mutex> hold(mutex_);
  std::fputs((line + "\n").c_str(), stream_);
  std::fflush(stream_);
}

}  // namespace LocalServices
