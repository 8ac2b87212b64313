#pragma once

#include <functional>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

#include "Platform/Base/ContainerHash.h"
#include "SceneCore/Program/LiveSide.h"
#include "SceneCore/Scene/Model/Scene.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/MixPlan.h"
#include "StreamBase/Values/UnorderedHash.h"

namespace SceneCore {

// What is on air.
struct Live {
  // A fade in progress, from the side that was on air when it began.
  struct Fade {
    LiveSide from;
    Platform::MediaTime start;
    double seconds = 0;

    bool operator==(const Fade&) const = default;
  };

  // A music break in progress.
  struct MusicBreak {
    // The break put the program on hold itself, so ending it also ends the hold.
    bool ownsHold = false;

    bool operator==(const MusicBreak&) const = default;
  };

  // The current side, the one fading in while a fade runs.
  LiveSide side;
  std::optional<Fade> fade;
  // How the sound moves to the live mix after a fade, a hold or a music break; absent after a
  // cut and once a fade has settled.
  std::optional<StreamBase::MixPlan::Ramp> ramp;
  // The saved scene exactly as it was when last taken; absent before the first Take.
  std::optional<Scene> taken;
  // The graphic layers the last Take carried over from the side before it.
  std::set<StreamBase::LayerID> carried;
  std::optional<MusicBreak> musicBreak;
  // Sound settings of single sources made on air, sorted by source; every Take empties them.
  std::vector<SourceSound> sound;

  // While fewer than the fade's seconds have passed since it began.
  bool isFading(const Platform::MediaTime& at) const;

  // The input incarnations whose pictures are on air: those drawn by the current side and,
  // during a fade, by the side fading out, each at its side's revision. A held side draws none.
  std::unordered_set<StreamBase::InputKey> onAir() const;

  bool operator==(const Live&) const = default;
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::Live::Fade> {
  std::size_t operator()(const SceneCore::Live::Fade& fade) const noexcept {
    return Platform::hashFields(fade.from, fade.start, fade.seconds);
  }
};

template <>
struct std::hash<SceneCore::Live::MusicBreak> {
  std::size_t operator()(const SceneCore::Live::MusicBreak& musicBreak) const noexcept {
    return Platform::hashOf(musicBreak.ownsHold);
  }
};

template <>
struct std::hash<SceneCore::Live> {
  std::size_t operator()(const SceneCore::Live& live) const noexcept {
    return Platform::hashFields(
        live.side, Platform::hashOptional(live.fade), Platform::hashOptional(live.ramp),
        Platform::hashOptional(live.taken), StreamBase::hashSet(live.carried),
        Platform::hashOptional(live.musicBreak), Platform::hashList(live.sound));
  }
};
