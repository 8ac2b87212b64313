/*
 * Hashes a source entry from the fields its equality compares. The map yields revisions in
 * ascending order, so equal entries fold their configurations in the same sequence and get equal
 * hashes.
 */
#include "InputKit/Contract/SourceEntry.h"

#include "Platform/Base/ContainerHash.h"

std::size_t std::hash<InputKit::SourceEntry>::operator()(
    const InputKit::SourceEntry& entry) const noexcept {
  std::size_t configs = Platform::hashOf(entry.configs.size());
  for (const auto& [revision, config] : entry.configs) {
    configs = Platform::hashCombine(configs, Platform::hashFields(revision, config));
  }
  return Platform::hashFields(entry.id, entry.name, static_cast<int>(entry.role),
                              Platform::hashOptional(entry.pairedSound),
                              Platform::hashOptional(entry.identity), entry.revision, configs);
}
