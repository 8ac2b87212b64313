#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "Pellora/Identity.h"

namespace Pellora {

// The identity file, "identity.json", read first from `file` and else from an older location
// that is only ever read. Best-effort: a missing or undecodable file counts as absent and
// failures to write or remove are passed over.
struct IdentityStore {
  std::filesystem::path file;
  std::optional<std::filesystem::path> inherited;

  // "Tessary/identity.json" in the user's data folder, inheriting "Qov Vovividir/identity.json".
  static IdentityStore standard();

  // The identity of a file's bytes; nothing unless they decode whole.
  static std::optional<Identity> decode(std::string_view bytes);

  std::optional<Identity> read() const;
  void save(const Identity& identity) const;
  // Removes `file`; the inherited file stays.
  void remove() const;

  bool operator==(const IdentityStore&) const = default;
};

}  // namespace Pellora
