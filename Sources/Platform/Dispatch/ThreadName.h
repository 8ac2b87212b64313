#pragma once

#include <string>
#include <string_view>

namespace Platform {

// Linux keeps at most 15 bytes of a thread's name. Queues and tickers keep their full label
// themselves; the system (debuggers, top, crash reports) sees this cut form.
std::string threadName(std::string_view label);

// Names the calling thread with the cut form of the label.
void nameCurrentThread(std::string_view label);

}  // namespace Platform
