#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Time/Date.h"
#include "SceneCore/Scene/Model/Scene.h"
#include "SetupStore/SetupKind.h"
#include "SetupStore/SetupStore.h"
#include "Studio/Base/SavedValue.h"

namespace Studio {

// The church's usual Sunday: the order of service as it stood when the operator saved it, and
// when that was. Only the scenes: the Holding slide and the rest of the show are not part of it.
// Two usual services are equal when their scenes are, in the same order, and their moments are.
struct UsualService {
  std::vector<SceneCore::Scene> scenes;
  Platform::Date saved;

  bool operator==(const UsualService&) const = default;

  // The store's "usual-service" kind, version 1.
  static const SetupStore::SetupKind& kind();
  // The stored JSON object, keys sorted: "saved" as seconds since the reference date, written
  // with the digits that read back the same moment, then "scenes", each as the scene JSON
  // writes one. A moment that is not finite cannot be written (StreamBase::EncodingError).
  std::string payload() const;
  // The usual service a payload holds; none unless both members are there, "saved" a number
  // and "scenes" an array of scenes the scene reader takes. Other members are ignored.
  static std::optional<UsualService> read(std::string_view payload);
  // The usual service as saved in the church's store, and whether it may be written back.
  static SavedValue<UsualService> load(SetupStore::SetupStore& store);
  static SetupStore::SetupResult<void> save(const UsualService& usual,
                                            SetupStore::SetupStore& store);
};

}  // namespace Studio
