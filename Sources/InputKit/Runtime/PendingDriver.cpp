/*
 * Composes the refusal once, at construction, so that open only hands out a copy; the key and the
 * sink go unused and the sink is not kept.
 */
#include "InputKit/Runtime/PendingDriver.h"

#include <utility>

namespace InputKit {

PendingDriver::PendingDriver(std::string name, std::string devices)
    : sentence_(std::move(name) + " cannot be opened: this version does not take " +
                std::move(devices) + " yet.") {}

std::optional<std::string> PendingDriver::open(const StreamBase::InputKey&,
                                               std::shared_ptr<StreamBase::InputSink>) {
  return sentence_;
}

}  // namespace InputKit
