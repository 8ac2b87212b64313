/*
 * Makes a new output on each call from the settings and log handed in. Shared ownership lets end
 * keep an output alive until it has stopped.
 */
#include "StreamEngine/Runner/RunOutputs.h"

namespace StreamEngine {

RunOutputs RunOutputs::real() {
  return {[](const OutputKit::Recorder::Settings& settings, Log log) {
            return std::make_shared<OutputKit::Recorder>(settings, std::move(log));
          },
          [](const OutputKit::StreamOutput::Settings& settings, const OutputKit::StreamKeys& keys,
             Log log) {
            return std::make_shared<OutputKit::StreamOutput>(settings, keys, std::move(log));
          }};
}

}  // namespace StreamEngine
