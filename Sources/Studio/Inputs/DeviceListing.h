#pragma once

#include <vector>

#include "InputKit/Contract/DeviceInfo.h"
#include "InputKit/Contract/DeviceKind.h"
#include "InputKit/Runtime/DeviceCatalog.h"

namespace Studio {

// Which devices this computer has now, as the studio asks for them: the device catalogue in
// the application, a scripted list in tests.
class DeviceListing {
 public:
  virtual ~DeviceListing() = default;
  // The devices of that kind present now, in the system's order; empty when there is none.
  virtual std::vector<InputKit::DeviceInfo> devices(InputKit::DeviceKind kind) const = 0;
};

// The system's own devices, asked of the device catalogue afresh at every call.
class CatalogDeviceListing final : public DeviceListing {
 public:
  explicit CatalogDeviceListing(const InputKit::DeviceCatalog& catalog) : catalog_(catalog) {}

  std::vector<InputKit::DeviceInfo> devices(InputKit::DeviceKind kind) const override {
    return catalog_.devices(kind);
  }

 private:
  const InputKit::DeviceCatalog& catalog_;
};

}  // namespace Studio
