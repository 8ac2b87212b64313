#pragma once

#include <functional>
#include <memory>

#include "OutputKit/Recorder/Recorder.h"
#include "OutputKit/Service/StreamKeys.h"
#include "OutputKit/Stream/StreamOutput.h"
#include "SupportKit/ServiceLog.h"

namespace StreamEngine {

// How a service runner makes the recorder and the stream output of each run. The real ones by
// default; a test hands in makers of its own (an output already started, so that its start is
// refused, or a recorder on parts that take their time to finish).
struct RunOutputs {
  using Log = std::shared_ptr<SupportKit::ServiceLog>;
  std::function<std::shared_ptr<OutputKit::Recorder>(const OutputKit::Recorder::Settings&, Log)>
      recorder;
  std::function<std::shared_ptr<OutputKit::StreamOutput>(const OutputKit::StreamOutput::Settings&,
                                                         const OutputKit::StreamKeys&, Log)>
      stream;

  static RunOutputs real();
};

}  // namespace StreamEngine
