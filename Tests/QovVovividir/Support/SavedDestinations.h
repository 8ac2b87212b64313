#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Studio/Session/Rig.h"

namespace ViewTests {

// Saves a destination in the studio's session with that key (none: saved, then its key taken
// away).
inline void saveDestination(Studio::Rig& rig, const std::string& id,
                            Studio::SavedDestination::Kind kind, const std::string& name,
                            const std::optional<std::string>& address,
                            const std::optional<std::string>& key) {
  std::optional<Platform::Url> server;
  if (address) server = Platform::Url(*address);
  ASSERT_EQ(rig.session().add(Studio::SavedDestination(id, kind, name, server),
                              key.value_or("a-key")),
            std::nullopt);
  if (!key) {
    ASSERT_TRUE(rig.session().keys().remove(id));
  }
}

}  // namespace ViewTests
