/*
 * Takes a plan from the caller to its target, and gets its graphics and the drawing's memory ready
 * around that. Each plan gets a number when it is set, and may then be offered for adoption from
 * up to three places: `setPlan` itself, the cut deadline and the graphics queue. The first offer
 * wins and the later ones do nothing, as does an offer older than the plan in place. Warm-up draws
 * come last, after the plan's graphics have been asked for and drawn.
 */
#include "RenderKit/Rendering/Internal/PlanHandOver.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "Platform/Base/Hash.h"
#include "RenderKit/Frames/PixelBuffers.h"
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

// Draws whose source is not a graphic are passed over, and a graphic used by two draws is listed
// twice.
std::vector<StreamBase::Graphic> graphicsOf(const std::vector<Draw>& draws) {
  std::vector<StreamBase::Graphic> graphics;
  for (const Draw& draw : draws) {
    if (const StreamBase::Graphic* graphic = draw.source.graphic()) graphics.push_back(*graphic);
  }
  return graphics;
}

}  // namespace

PlanHandOver::PlanHandOver(StreamBase::CanvasSize canvas, const RendererSettings& settings,
                           const Composer& composer, GraphicCache& cache, DrawBackend& backend,
                           RenderTargets& targets, const TargetDrawing& drawing,
                           LiveStatistics& statistics, const std::atomic<bool>& closing)
    : canvas_(canvas),
      settings_(settings),
      composer_(composer),
      cache_(cache),
      backend_(backend),
      targets_(targets),
      drawing_(drawing),
      statistics_(statistics),
      closing_(closing),
      scratch_(
          PixelBuffers::make(canvas.width, canvas.height, StreamBase::VideoFrame::pictureFormat)),
      deadlines_(std::make_unique<Platform::SerialQueue>(
          "Tessary cut deadlines", Platform::QualityOfService::userInitiated)) {}

// `closing_` is only read in this class, so its owner has to set it before this call for a
// remaining wait to turn back. A live cut that has to wait needs the queue, so none may be set
// afterwards.
void PlanHandOver::close() { deadlines_.reset(); }

void PlanHandOver::adopt(Target& target, std::int64_t number, const RenderPlan& plan) {
  // Held across the check and the swap, so an older plan can never land after a newer one.
  const std::lock_guard adopting(target.adopting);
  const bool newer = targets_.with([&](RenderTargets::Registry&) {
    // Equal numbers are refused too: if the deadline adopted plan 5, the offer of 5 after its
    // drawings changes nothing, and once 6 is in place 5 is dropped.
    if (target.adopted >= number) return false;
    target.adopted = number;
    return true;
  });
  if (!newer) return;
  // The plan is in place before the target is marked dirty, so whoever sees the mark finds the new
  // plan.
  target.plan.set(plan);
  targets_.with([&](RenderTargets::Registry&) { target.dirty = true; });
}

void PlanHandOver::setPlan(RenderPlan plan, const RenderTarget& id) {
  const std::shared_ptr<Target> target = targets_.target(id);
  // Taken at the time of the call, so the order of calls decides which plan is newer, not the
  // order in which their graphics finish.
  const std::int64_t number =
      targets_.with([&](RenderTargets::Registry&) { return ++target->asked; });
  auto shared = std::make_shared<const RenderPlan>(std::move(plan));
  std::vector<Draw> draws = allDraws(*shared);
  std::vector<StreamBase::Graphic> graphics = graphicsOf(draws);

  bool warming = false;
  if (id.kind() == RenderTarget::Case::live && !shared->transition) {
    // A cut: the picture changes once its graphics are drawn, or after the longest wait.
    if (composer_.isReady(shared->draws, drawing_.frameTimeNow())) {
      adopt(*target, number, *shared);
    } else {
      // Until this runs or the drawings finish, whichever is first, the live target keeps its
      // previous plan.
      deadlines_->after(settings_.longestCutWait, [this, target, number, shared] {
        if (!closing_) adopt(*target, number, *shared);
      });
    }
    warming = true;
  } else {
    adopt(*target, number, *shared);
    // Scene targets get no warm-up draw, so without graphics their plan needs nothing more.
    warming = id.kind() != RenderTarget::Case::scene;
    if (!warming && graphics.empty()) return;
  }

  cache_.prepare(std::move(graphics),
                 [this, target, number, shared, warming, draws = std::move(draws)] {
                   // Checked again at each queued step, as closing can begin between them.
                   if (closing_) return;
                   composer_.warm(draws, drawing_.frameTimeNow());
                   // After the drawings `warm` asked for.
                   cache_.afterDraws([this, target, number, shared, warming] {
                     if (closing_) return;
                     // Puts a waiting cut on air as soon as its graphics are drawn; for a plan
                     // already adopted it does nothing.
                     adopt(*target, number, *shared);
                     if (warming) warm(*shared, target->id);
                   });
                 });
}

// Draws up to two variants of the plan off air: without a transition, and within one. `setPlan`
// reaches this from the graphics queue, which the shape set and working memory rely on.
void PlanHandOver::warm(const RenderPlan& plan, const RenderTarget& id) {
  if (!scratch_) return;
  RenderPlan plain = plan;
  plain.transition.reset();
  // For Next, the take that would put it on air.
  RenderPlan take = plan;
  if (id.kind() == RenderTarget::Case::next) {
    const auto current = targets_.live().plan.plan();
    // Starts from what is live now, so the warm-up has the kinds of draws on both sides that the
    // real take would have.
    take.transition =
        StreamBase::Transition{current->draws, current->fallback, drawing_.now(), warmTakeSeconds};
  }
  std::optional<MediaTime> middle;
  if (take.transition) {
    // For Next this is 0.5 s into a take of 1 s, where both sides are in the picture.
    middle = take.transition->start.advanced(warmTakePoint * take.transition->seconds);
  }

  struct Variant {
    const RenderPlan* plan;
    std::optional<MediaTime> time;
  };
  // A live plan without a transition makes two variants of the same shape, and the second is then
  // skipped.
  for (const Variant& variant : {Variant{&plain, std::nullopt}, Variant{&take, middle}}) {
    // Each kind of picture is drawn once in advance, so its first live frame finds the
    // drawing's working memory ready.
    if (!warmedShapes_.insert(shape(*variant.plan)).second) continue;
    StreamBase::FrameTime time = drawing_.frameTimeNow();
    if (variant.time) time.stamp = *variant.time;
    LayerMemory memory;
    Composer::Composed composed;
    composer_.compose(*variant.plan, drawing_.now(), time, true, memory, warmCompose_, composed);
    composed.list.grain = settings_.grain;
    // Only a successful draw is counted, but the shape stays marked either way and is not tried
    // again.
    if (backend_.draw(composed.list, canvas_, *scratch_, DrawPriority::live, warmDraw_)) {
      statistics_.count(&RenderStats::warmed);
    }
  }
}

// Hashes which features the draws use, not their content: opacities of 0.4 and 0.7 give the same
// shape, 0.7 and 1 do not.
std::size_t PlanHandOver::shape(const RenderPlan& plan) {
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
  // Tells a transition from an empty side apart from no transition, as `from` is 0 in both cases.
  return Platform::hashCombine(seed, Platform::hashOf(plan.transition.has_value()));
}

}  // namespace RenderKit
