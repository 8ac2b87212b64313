#include "SoundKit/Listen/ListenChoice.h"

std::size_t std::hash<SoundKit::ListenChoice>::operator()(
    const SoundKit::ListenChoice& choice) const noexcept {
  std::size_t payload = 0;
  if (const StreamBase::InputKey* key = choice.input()) {
    payload = Platform::hashOf(*key);
  } else if (const auto* sources = choice.without()) {
    // The set is ordered, so equal sets fold their members in the same order.
    payload = Platform::hashOf(sources->size());
    for (const StreamBase::SourceID& id : *sources) {
      payload = Platform::hashCombine(payload, Platform::hashOf(id));
    }
  }
  return Platform::hashFields(choice.value.index(), payload);
}
