#pragma once

#include <optional>
#include <utility>

#include "StreamBase/SceneID.h"
#include "StreamBase/Values/Describe.h"

namespace Studio {

// Which scene a layer list shows: the scene Live shows, the scene in Next, or none. Equal and
// hashed by case, then by scene.
class LayerListing {
 public:
  enum class Case { live, next, none };

  static LayerListing live(StreamBase::SceneID scene) {
    return LayerListing(Case::live, std::move(scene));
  }
  static LayerListing next(StreamBase::SceneID scene) {
    return LayerListing(Case::next, std::move(scene));
  }
  static LayerListing none() { return LayerListing(Case::none, std::nullopt); }

  Case kind() const { return case_; }
  // The listed scene; none for `none`.
  const std::optional<StreamBase::SceneID>& scene() const { return scene_; }

  bool operator==(const LayerListing&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("case", &LayerListing::case_),
                                field("scene", &LayerListing::scene_));
  }

 private:
  LayerListing(Case kind, std::optional<StreamBase::SceneID> scene)
      : case_(kind), scene_(std::move(scene)) {}

  Case case_;
  std::optional<StreamBase::SceneID> scene_;
};

}  // namespace Studio
