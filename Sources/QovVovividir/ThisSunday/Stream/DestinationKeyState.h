#pragma once

#include <optional>
#include <string>

#include "OutputKit/Service/ProbeResult.h"

namespace QovVovividir {

// What a destination's row says about its stream key: the words, whether they warn, and the
// title of the row's button.
struct DestinationKeyState {
  std::string status;
  bool warn = false;
  std::string action;

  bool operator==(const DestinationKeyState&) const = default;
};

// The key state from whether a key is stored, whether a connection test of it runs and the last
// test's result, if any. Only a server that took the key counts as working; every other result
// did not connect. A test running keeps the warning of a failed earlier one.
DestinationKeyState destinationKeyState(bool hasKey, bool testing,
                                        std::optional<OutputKit::ProbeResult> last);

}  // namespace QovVovividir
