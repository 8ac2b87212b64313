#include "Pellora/Identity.h"

namespace Pellora {

std::optional<Church> Identity::church() const {
  for (const Church& each : churches) {
    if (each.id == churchID) return each;
  }
  return std::nullopt;
}

std::string Identity::scope() const { return userID + "/" + churchID; }

}  // namespace Pellora
