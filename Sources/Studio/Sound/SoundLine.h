#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "SoundKit/Engine/SourceLevel.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"
#include "Studio/Inputs/SavedInput.h"

namespace Studio {

// One row of the sound viewers hear, as the live window shows it: a source with its meter.
// Compared and hashed over every field, identified by `id`.
struct SoundLine {
  StreamBase::SourceID id;
  // The source's saved name.
  std::string name;
  // How full the meter is, 0 to 1: 0 at -60 dBFS and below (silence too), 1 at 0 dBFS and above.
  double fraction = 0;

  bool operator==(const SoundLine&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("id", &SoundLine::id), field("name", &SoundLine::name),
                                field("fraction", &SoundLine::fraction));
  }
};

// The sound rows, computed afresh each time a view asks; nothing is kept between calls.
struct SoundLines {
  using Levels = std::unordered_map<StreamBase::InputKey, SoundKit::SourceLevel>;
  using IsRunning = std::function<bool(const StreamBase::SourceID&)>;

  // The rows of the catalogue's sound inputs in catalogue order, then those of its web pages
  // that run now, in catalogue order. A source without a reading has its row at 0.
  static std::vector<SoundLine> of(const Levels& levels, const std::vector<SavedInput>& catalogue,
                                   const IsRunning& isRunning);

  // The source's loudest reading over every revision the engine mixes; a reading that is not a
  // number counts as silence. None when the engine has no reading of it.
  static std::optional<float> level(const Levels& levels, const StreamBase::SourceID& id);

  // The meter's fill for a linear peak level.
  static double fraction(float level);
};

}  // namespace Studio
