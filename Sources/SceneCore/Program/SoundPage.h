#pragma once

#include <functional>
#include <map>

#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"
#include "StreamBase/Values/UnorderedHash.h"

namespace SceneCore {

// The sources that have sound, each with its own switch and level; scene settings and live
// overrides refine it, pictures gate the sound of media sources.
struct SoundPage {
  enum class Kind {
    // A sound device or an app's sound: heard whenever it is on.
    device,
    // The sound of a picture source (a video file, a web page, an NDI source): heard only
    // while that source's picture is drawn.
    media,
    // Background music: off unless a scene or a live override switches it on.
    musicBed,
  };

  struct Source {
    Kind kind = Kind::device;
    bool on = true;
    // Linear; 1 leaves the sound as it is.
    double level = 1;

    bool operator==(const Source&) const = default;
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("kind", &Source::kind), field("on", &Source::on),
                                  field("level", &Source::level));
    }
  };

  std::map<StreamBase::SourceID, Source> sources;

  bool operator==(const SoundPage&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("sources", &SoundPage::sources));
  }
};

}  // namespace SceneCore
