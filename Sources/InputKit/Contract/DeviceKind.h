#pragma once

namespace InputKit {

// Which list of devices an id belongs to.
enum class DeviceKind { camera, sound, screen };

}  // namespace InputKit
