#pragma once

#include <map>
#include <string>
#include <vector>

#include "OutputKit/Service/StreamService.h"
#include "OutputKit/Stream/OutputSize.h"

namespace StreamEngine {

// What the operator chose when going live.
struct GoLive {
  // The service name; also the recording's run name and part of the service log's name.
  std::string name;
  // Record the service on this computer.
  bool record = false;
  // Where to stream, in the order chosen; empty for a service that only records.
  std::vector<OutputKit::StreamService> destinations;
  // The largest output size per destination id.
  std::map<std::string, OutputKit::OutputSize> ceilings;
  // The run is the weekly plan's private test.
  bool privateTest = false;
};

}  // namespace StreamEngine
