#include <cmath>
#include <memory>

#include "InputKit/Adapters/NDI/NDIRuntime.h"
#include "InputKit/Contract/Blankable.h"
#include "Studio/Inputs/InputActions.h"

// The NDI hide-black delay: how long an NDI input's black picture may last before it is hidden,
// one setting for every NDI input, kept in the computer's preferences.
namespace Studio {

namespace {

// The receivers of the source, one per revision the registry still keeps, oldest first: inputs
// that are not running or are not NDI give none.
template <class Each>
void eachReceiver(const StreamEngine::StreamEngine& engine, const StreamBase::SourceID& id,
                  const Each& each) {
  const std::optional<InputKit::SourceEntry> entry = engine.sources().entry(id);
  if (!entry) return;
  for (const auto& [revision, config] : entry->configs) {
    (void)config;
    if (auto receiver = engine.control<InputKit::Blankable>({id, revision})) each(*receiver);
  }
}

}  // namespace

void InputActions::applyBlackDelay(double seconds) {
  const double applied = std::isfinite(seconds) ? std::max(0.0, std::min(seconds, 10.0)) : 0.3;
  blackSeconds_.set(applied);
  InputKit::NDIRuntime::setBlackDelay(applied > 0 ? std::optional<double>(applied) : std::nullopt);
}

void InputActions::loadBlackDelay(SetupStore::Preferences& defaults) {
  ndiDefaults_ = &defaults;
  applyBlackDelay(defaults.value<double>(blackKey).value_or(0.3));
}

void InputActions::setBlackDelay(double seconds) {
  applyBlackDelay(seconds);
  if (ndiDefaults_) (void)ndiDefaults_->setValue(std::optional<double>(blackSeconds()), blackKey);
}

bool InputActions::isHiddenForBlack(const StreamBase::SourceID& id) const {
  bool hidden = false;
  eachReceiver(runner_.engine(), id,
               [&](const InputKit::Blankable& receiver) { hidden = hidden || receiver.isHiddenForBlack(); });
  return hidden;
}

void InputActions::showAnyway(const StreamBase::SourceID& id) {
  eachReceiver(runner_.engine(), id, [](InputKit::Blankable& receiver) { receiver.showAnyway(); });
}

}  // namespace Studio
