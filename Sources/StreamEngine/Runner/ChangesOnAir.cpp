// Changing a source's settings and the sound settings while a service may be on air.
#include "StreamEngine/Runner/ServiceRunner.h"

namespace StreamEngine {

namespace {

std::optional<std::int64_t> revisionIn(const InputKit::SourceRegistry& sources,
                                       const StreamBase::SourceID& id) {
  for (const InputKit::SourceEntry& entry : sources.entries()) {
    if (entry.id == id) return entry.revision;
  }
  return std::nullopt;
}

}  // namespace

std::optional<InputKit::InputRefusal> ServiceRunner::change(const StreamBase::SourceID& input,
                                                            InputKit::InputConfig config) {
  const SceneCore::CoreState& state = controller_->state();
  InputKit::SourceRegistry sources = engine_.sources();
  auto changed = sources.change(input, std::move(config), state.live.onAir());
  if (!changed) return changed.error();
  // The same configuration gives back the current key. The program state would still raise
  // its revision on `inputChanged`, and its plans would then name a revision the registry
  // does not hold, taking the input off air: nothing is sent.
  if (changed->revision == revisionIn(engine_.sources(), input)) return std::nullopt;
  engine_.setSources(std::move(sources));
  (void)controller_->send({SceneCore::ProgramOperation::InputChangedCase{input}}, std::nullopt);
  const std::int64_t core = controller_->state().currentRevision(input);
  if (core != changed->revision) {
    logger_.fault("input " + input.rawValue + ": registry revision " +
                  std::to_string(changed->revision) + " but the core has " + std::to_string(core));
  }
  return std::nullopt;
}

void ServiceRunner::setSoundSettings(SoundKit::SoundSettings settings) {
  engine_.setSoundSettings(settings);
  if (week_) week_->save(settings);
}

}  // namespace StreamEngine
