#pragma once

#include <memory>
#include <optional>
#include <string>

#include "InputKit/Contract/DeviceDriver.h"

namespace InputKit {

// The driver of a kind of device this version cannot open yet: every open answers the
// operator's sentence "<name> cannot be opened: this version does not take <devices> yet.",
// where <devices> is "cameras", "sound devices" or "screens". Nothing is ever delivered.
class PendingDriver final : public DeviceDriver {
 public:
  PendingDriver(std::string name, std::string devices);

  std::optional<std::string> open(const StreamBase::InputKey& key,
                                  std::shared_ptr<StreamBase::InputSink> sink) override;
  void close() override {}
  const Platform::AtomicCount& deliveries() const override { return deliveries_; }
  std::optional<std::string> problem() const override { return std::nullopt; }

 private:
  const std::string sentence_;
  Platform::AtomicCount deliveries_;
};

}  // namespace InputKit
