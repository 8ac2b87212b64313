/*
 * Requests a raised scheduling priority for encoder threads; the queue form runs the label form as
 * the queue's own work, so that thread is the one asking.
 */
#include "OutputKit/Encoder/EncoderPriority.h"

#include "Platform/Dispatch/QualityOfService.h"
#include "Platform/Time/ThreadScheduling.h"

namespace OutputKit {

void askEncoderPriority(Platform::SerialQueue& queue) {
  queue.async([label = queue.label()] { askEncoderPriority(label); });
}

void askEncoderPriority(const std::string& label) {
  (void)Platform::askHighPriority(label,
                                  Platform::niceValue(Platform::QualityOfService::userInitiated));
}

}  // namespace OutputKit
