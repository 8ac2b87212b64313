#pragma once

#include <memory>

#include "InputKit/Contract/CameraConfig.h"
#include "InputKit/Contract/InputConfig.h"
#include "InputKit/Synthetic/SyntheticVideo.h"
#include "StreamBase/HostTicker.h"

namespace SourcesAddSheetFixtures {

// What a rig's scripted input maker makes really of a camera: the engine's synthetic test
// picture, 30 times a second at HD; nothing of any other kind.
inline std::shared_ptr<InputKit::Input> syntheticCamera(const StreamBase::InputKey& key,
                                                        const InputKit::InputConfig& config) {
  if (config.as<InputKit::CameraConfig>() == nullptr) return nullptr;
  return std::make_shared<InputKit::SyntheticVideo>(
      key, std::make_shared<StreamBase::HostTicker>(false), StreamBase::FrameCadence::fps30,
      StreamBase::CanvasSize::hd);
}

}  // namespace SourcesAddSheetFixtures
