#pragma once

#include <functional>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

#include "SceneCore/Program/LiveSide.h"
#include "SceneCore/Scene/Model/Scene.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/MixPlan.h"
#include "StreamBase/Values/Describe.h"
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
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("from", &Fade::from), field("start", &Fade::start),
                                  field("seconds", &Fade::seconds));
    }
  };

  // A music break in progress.
  struct MusicBreak {
    // The break put the program on hold itself, so ending it also ends the hold.
    bool ownsHold = false;

    bool operator==(const MusicBreak&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("ownsHold", &MusicBreak::ownsHold));
    }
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
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("side", &Live::side), field("fade", &Live::fade), field("ramp", &Live::ramp),
        field("taken", &Live::taken), field("carried", &Live::carried),
        field("musicBreak", &Live::musicBreak), field("sound", &Live::sound));
  }
};

}  // namespace SceneCore
