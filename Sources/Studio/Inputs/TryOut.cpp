#include <utility>

#include "Platform/Random/Uuid.h"
#include "Studio/Inputs/InputActions.h"

// Trying a choice out before it is added, and the short health words shown beside running
// sources.
namespace Studio {

using StreamBase::InputHealth;
using StreamBase::SourceID;

namespace {

// The health of the source's current revision; none when the engine does not know the source
// or it does not run.
std::optional<InputHealth> runningHealth(const StreamEngine::StreamEngine& engine,
                                         const SourceID& id) {
  const std::optional<InputKit::SourceEntry> entry = engine.sources().entry(id);
  if (!entry) return std::nullopt;
  return engine.health(entry->key());
}

}  // namespace

std::optional<SourceID> InputActions::tryOut(const SourceChoice& choice) {
  StreamEngine::StreamEngine& engine = runner_.engine();
  InputKit::SourceRegistry registry = engine.sources();
  SourceID id(Platform::newUuidText());
  const auto added = registry.add(choice.config, choice.name, id, InputKit::InputRole::camera,
                                  std::nullopt, std::nullopt, {});
  if (!added) return std::nullopt;
  engine.setSources(std::move(registry));
  engine.keepRunning({added->key});
  triedOut_.insert(id);
  return id;
}

void InputActions::endTryOut(const SourceID& id) {
  // Any other id may be a real input, even one on air.
  if (triedOut_.erase(id) == 0) return;
  StreamEngine::StreamEngine& engine = runner_.engine();
  InputKit::SourceRegistry registry = engine.sources();
  (void)registry.remove(id);
  engine.setSources(std::move(registry));
  engine.keepRunning({});
}

std::optional<std::string> InputActions::health(const SourceID& id) const {
  const std::optional<InputHealth> health = runningHealth(runner_.engine(), id);
  if (!health) return std::nullopt;
  switch (health->kind()) {
    case InputHealth::Case::starting:
      return "Starting";
    case InputHealth::Case::receiving:
      return "Ready";
    case InputHealth::Case::needsPermission:
      return "Needs permission";
    case InputHealth::Case::noSignal:
    case InputHealth::Case::failed:
      break;
  }
  return health->reason();
}

bool InputActions::hasProblem(const SourceID& id) const {
  const std::optional<InputHealth> health = runningHealth(runner_.engine(), id);
  if (!health) return false;
  const InputHealth::Case kind = health->kind();
  return kind != InputHealth::Case::starting && kind != InputHealth::Case::receiving;
}

}  // namespace Studio
