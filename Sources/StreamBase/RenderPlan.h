#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "StreamBase/Draw.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/Transition.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// What one render target shows: the steps in drawing order (the first at the bottom), possibly
// a fade from what it showed before, and the fallback shown instead when every input the steps
// draw is gone. Producers compare plans and hand on only a changed one; the comparison is exact
// and linear in the steps.
struct RenderPlan {
  std::vector<Draw> draws;
  std::optional<Transition> transition{};
  std::vector<Draw> fallback;

  // The steps to draw: `fallback` when the steps draw at least one input and every input they
  // draw is in `gone` (matching identity and revision), otherwise `draws` itself. Graphic steps
  // are never tested, so a list of graphics alone, or an empty list, never falls back; a
  // fallback replaces the whole list, graphics included. Returns one of its arguments without
  // copying or allocating, and stops at the first input that is not gone: it runs for every
  // target on every frame.
  static const std::vector<Draw>& shown(const std::vector<Draw>& draws,
                                        const std::vector<Draw>& fallback,
                                        const std::unordered_set<InputKey>& gone);
  // The same choice with `isGone` telling which inputs are gone, for callers that keep the
  // gone inputs in a form of their own.
  template <class IsGone>
  requires std::predicate<IsGone&, const InputKey&>
  static const std::vector<Draw>& shown(const std::vector<Draw>& draws,
                                        const std::vector<Draw>& fallback, IsGone&& isGone) {
    bool drawsAnInput = false;
    for (const Draw& draw : draws) {
      const InputKey* input = draw.source.input();
      if (input == nullptr) continue;
      if (!isGone(*input)) return draws;
      drawsAnInput = true;
    }
    return drawsAnInput ? fallback : draws;
  }

  bool operator==(const RenderPlan&) const = default;
  static constexpr auto description() {
    return describe(field("draws", &RenderPlan::draws),
                    field("transition", &RenderPlan::transition),
                    field("fallback", &RenderPlan::fallback));
  }
};

}  // namespace StreamBase
