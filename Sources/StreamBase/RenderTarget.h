#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "StreamBase/SceneID.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// What a render plan is for; the compositor keeps its targets by it.
class RenderTarget {
 public:
  // In this order; the order is part of the hash.
  enum class Case { live, next, scene };

  // The program picture, the one that is streamed and recorded.
  static RenderTarget live() { return RenderTarget(Case::live); }
  // The scene waiting in Next.
  static RenderTarget next() { return RenderTarget(Case::next); }
  // A preview of one scene.
  static RenderTarget scene(SceneID id) { return RenderTarget(std::move(id)); }

  Case kind() const { return case_; }
  // The scene of `scene`, absent for the other cases.
  const std::optional<SceneID>& sceneID() const { return scene_; }

  bool operator==(const RenderTarget&) const = default;
  static constexpr auto description() {
    return describe(field("case", &RenderTarget::case_), field("scene", &RenderTarget::scene_));
  }

 private:
  explicit RenderTarget(Case kind) : case_(kind) {}
  explicit RenderTarget(SceneID id) : case_(Case::scene), scene_(std::move(id)) {}

  Case case_;
  std::optional<SceneID> scene_;
};

}  // namespace StreamBase
