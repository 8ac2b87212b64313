#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// The sound setting of one source in one scene; what is absent follows the live sound page.
struct SourceSound {
  StreamBase::SourceID source;
  // Whether the source is heard while the scene is on air.
  std::optional<bool> on;
  // The source's gain as a linear factor, finite and 0 or more.
  std::optional<double> level;

  // Whether the level, when there is one, is a gain: finite and 0 or more.
  bool hasValidLevel() const;

  bool operator==(const SourceSound&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("source", &SourceSound::source),
                                field("on", &SourceSound::on), field("level", &SourceSound::level));
  }
};

// Puts a setting into a list that holds one setting per source, sorted by source: it replaces
// the source's setting, and a setting with neither `on` nor `level` only removes it, so that
// the source follows the defaults again.
void putSetting(std::vector<SourceSound>& settings, const SourceSound& setting);

}  // namespace SceneCore
