#pragma once

#include <functional>
#include <map>

#include "Platform/Base/Hash.h"
#include "StreamBase/SourceID.h"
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
  };

  std::map<StreamBase::SourceID, Source> sources;

  bool operator==(const SoundPage&) const = default;
};

}  // namespace SceneCore

template <>
struct std::hash<SceneCore::SoundPage::Source> {
  std::size_t operator()(const SceneCore::SoundPage::Source& source) const noexcept {
    return Platform::hashFields(static_cast<int>(source.kind), source.on, source.level);
  }
};

template <>
struct std::hash<SceneCore::SoundPage> {
  std::size_t operator()(const SceneCore::SoundPage& page) const noexcept {
    return StreamBase::hashMap(page.sources);
  }
};
