#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "SceneCore/Scene/Model/CountdownEnd.h"
#include "SceneCore/Scene/Model/Scene.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/SourceID.h"

namespace Studio {

// What one part of the order of service shows and plays, in plain words: a line for each of
// the scene's own pictures and graphics, front first, one for the Holding slide when the scene
// shows it, and the sound line last. A value made from the scene and three lookups; it never
// changes the show.
struct PartSummary {
  enum class Kind { picture, name, slides, countdown, message, bar, holding, sound };

  struct Line {
    // The layer's id, or "sound" for the sound line.
    std::string id;
    Kind kind = Kind::sound;
    // What it is: "Countdown", a camera's name.
    std::string title;
    // Its content or place in words.
    std::string detail;
    // When it is seen: "Always", "Hidden" or "When you press it".
    std::string when;
    // Absent for the sound line.
    std::optional<StreamBase::LayerID> layer;
    // Whether it is visible now.
    bool shown = true;

    bool operator==(const Line&) const = default;
  };

  using Names = std::unordered_map<StreamBase::SourceID, std::string>;

  // `names`: every input's name; `sounds`: the sound inputs and their names; `soundOn`: the
  // sources heard unless the scene says otherwise.
  PartSummary(const SceneCore::Scene& scene, const Names& names, const Names& sounds,
              const std::unordered_set<StreamBase::SourceID>& soundOn);

  std::vector<Line> lines;

  // How many lines are shown, leaving out the Holding slide's and the sound's.
  std::int64_t onScreen() const;
  // The title of the first shown picture line.
  std::optional<std::string> firstPicture() const;

  // The title of the button that shows the line's thing.
  static std::string showTitle(const Line& line);
  // When a countdown reaches zero, in words; "No time yet" without an end.
  static std::string countdown(const std::optional<SceneCore::CountdownEnd>& ends);

  bool operator==(const PartSummary&) const = default;
};

}  // namespace Studio
