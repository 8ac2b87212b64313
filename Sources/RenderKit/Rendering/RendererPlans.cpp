// How plans reach the targets: plan numbers, the live cut's wait for its graphics, preparing
// and warming graphics on the graphics queue, and the targets' own settings.
#include <algorithm>
#include <memory>
#include <utility>

#include "Platform/Base/Hash.h"
#include "RenderKit/Rendering/Renderer.h"
#include "StreamBase/Transition.h"

namespace RenderKit {

namespace {

using Platform::MediaTime;
using StreamBase::Draw;
using StreamBase::RenderPlan;
using StreamBase::RenderTarget;

// The take a warm-up draw of the Next plan stands in for, and where in it the draw is.
constexpr double warmTakeSeconds = 1.0;
constexpr double warmTakePoint = 0.5;

// Every draw a plan may show: its own, its fallback and both of a running transition's sides.
std::vector<Draw> allDraws(const RenderPlan& plan) {
  std::vector<Draw> draws = plan.draws;
  draws.insert(draws.end(), plan.fallback.begin(), plan.fallback.end());
  if (plan.transition) {
    draws.insert(draws.end(), plan.transition->from.begin(), plan.transition->from.end());
    draws.insert(draws.end(), plan.transition->fromFallback.begin(),
                 plan.transition->fromFallback.end());
  }
  return draws;
}

std::vector<StreamBase::Graphic> graphicsOf(const std::vector<Draw>& draws) {
  std::vector<StreamBase::Graphic> graphics;
  for (const Draw& draw : draws) {
    if (const StreamBase::Graphic* graphic = draw.source.graphic()) graphics.push_back(*graphic);
  }
  return graphics;
}

}  // namespace

std::shared_ptr<Renderer::Target> Renderer::find(const RenderTarget& id) const {
  for (const std::shared_ptr<Target>& target : shared_.targets) {
    if (target->id == id) return target;
  }
  return nullptr;
}

std::shared_ptr<Renderer::Target> Renderer::target(const RenderTarget& id) {
  {
    const std::lock_guard guard(lock_);
    if (std::shared_ptr<Target> found = find(id)) return found;
  }
  // Made outside the lock; when another thread made the target meanwhile, this one goes
  // unused and is let go after the lock.
  const std::int64_t width =
      id.kind() == RenderTarget::Case::next ? canvas_.width / 2 : canvas_.width / 4;
  auto made = std::make_shared<Target>(id, width);
  const std::lock_guard guard(lock_);
  if (std::shared_ptr<Target> found = find(id)) return found;
  shared_.targets.push_back(made);
  if (id.kind() == RenderTarget::Case::next) shared_.next = made;
  return made;
}

void Renderer::adopt(Target& target, std::int64_t number, const RenderPlan& plan) {
  // Held across the check and the swap, so an older plan can never land after a newer one.
  const std::lock_guard adopting(target.adopting);
  {
    const std::lock_guard guard(lock_);
    if (target.adopted >= number) return;
    target.adopted = number;
  }
  target.plan.set(plan);
  const std::lock_guard guard(lock_);
  target.dirty = true;
}

void Renderer::setPlan(RenderPlan plan, const RenderTarget& id) {
  const std::shared_ptr<Target> target = this->target(id);
  std::int64_t number = 0;
  {
    const std::lock_guard guard(lock_);
    number = ++target->asked;
  }
  auto shared = std::make_shared<const RenderPlan>(std::move(plan));
  std::vector<Draw> draws = allDraws(*shared);
  std::vector<StreamBase::Graphic> graphics = graphicsOf(draws);

  bool warming = false;
  if (id.kind() == RenderTarget::Case::live && !shared->transition) {
    // A cut: the picture changes once its graphics are drawn, or after the longest wait.
    if (composer_.isReady(shared->draws, frameTime(clock_.now().host))) {
      adopt(*target, number, *shared);
    } else {
      deadlines_->after(settings_.longestCutWait, [this, target, number, shared] {
        if (!closing_) adopt(*target, number, *shared);
      });
    }
    warming = true;
  } else {
    adopt(*target, number, *shared);
    warming = id.kind() != RenderTarget::Case::scene;
    if (!warming && graphics.empty()) return;
  }

  cache_->prepare(std::move(graphics),
                  [this, target, number, shared, warming, draws = std::move(draws)] {
                    if (closing_) return;
                    composer_.warm(draws, frameTime(clock_.now().host));
                    // After the drawings `warm` asked for.
                    cache_->afterDraws([this, target, number, shared, warming] {
                      if (closing_) return;
                      adopt(*target, number, *shared);
                      if (warming) warm(*shared, target->id);
                    });
                  });
}

void Renderer::warm(const RenderPlan& plan, const RenderTarget& id) {
  if (!scratch_) return;
  RenderPlan plain = plan;
  plain.transition.reset();
  // For Next, the take that would put it on air.
  RenderPlan take = plan;
  if (id.kind() == RenderTarget::Case::next) {
    const auto current = live_->plan.plan();
    take.transition = StreamBase::Transition{current->draws, current->fallback, clock_.now().host,
                                             warmTakeSeconds};
  }
  std::optional<MediaTime> middle;
  if (take.transition) {
    middle = take.transition->start.advanced(warmTakePoint * take.transition->seconds);
  }

  struct Variant {
    const RenderPlan* plan;
    std::optional<MediaTime> time;
  };
  for (const Variant& variant : {Variant{&plain, std::nullopt}, Variant{&take, middle}}) {
    // Each kind of picture is drawn once in advance, so its first live frame finds the
    // drawing's working memory ready.
    if (!warmedShapes_.insert(shape(*variant.plan)).second) continue;
    StreamBase::FrameTime time = frameTime(clock_.now().host);
    if (variant.time) time.stamp = *variant.time;
    LayerMemory memory;
    Composer::Composed composed;
    composer_.compose(*variant.plan, clock_.now().host, time, true, memory, warmCompose_, composed);
    composed.list.grain = settings_.grain;
    if (backend_->draw(composed.list, canvas_, *scratch_, DrawPriority::live, warmDraw_)) {
      const std::lock_guard guard(lock_);
      shared_.stats.warmed += 1;
    }
  }
}

std::size_t Renderer::shape(const RenderPlan& plan) {
  std::size_t seed = Platform::hashOf(plan.draws.size());
  const auto add = [&seed](const Draw& draw) {
    seed = Platform::hashCombine(
        seed, Platform::hashFields(draw.source.graphic() != nullptr, draw.crop.has_value(),
                                   draw.clip.has_value(), draw.opacity < 1, draw.fit));
  };
  for (const Draw& draw : plan.draws) add(draw);
  const std::size_t from = plan.transition ? plan.transition->from.size() : 0;
  seed = Platform::hashCombine(seed, Platform::hashOf(from));
  if (plan.transition) {
    for (const Draw& draw : plan.transition->from) add(draw);
  }
  return Platform::hashCombine(seed, Platform::hashOf(plan.transition.has_value()));
}

void Renderer::forget(const RenderTarget& id) {
  if (id.kind() != RenderTarget::Case::scene) return;
  std::shared_ptr<Target> removed;  // let go after the lock
  const std::lock_guard guard(lock_);
  auto& targets = shared_.targets;
  const auto found =
      std::find_if(targets.begin(), targets.end(),
                   [&id](const std::shared_ptr<Target>& each) { return each->id == id; });
  if (found == targets.end()) return;
  removed = std::move(*found);
  targets.erase(found);
}

void Renderer::setWidth(std::int64_t width, const RenderTarget& id) {
  if (id.kind() == RenderTarget::Case::live) return;
  const std::shared_ptr<Target> target = this->target(id);
  const std::lock_guard guard(lock_);
  target->width = std::min(std::max<std::int64_t>(width, 16), canvas_.width);
  target->dirty = true;
}

void Renderer::setMoving(bool moving, const RenderTarget& id) {
  if (id.kind() != RenderTarget::Case::scene) return;
  const std::shared_ptr<Target> target = this->target(id);
  const std::lock_guard guard(lock_);
  target->moving = moving;
  target->dirty = true;
}

}  // namespace RenderKit
