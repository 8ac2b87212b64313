#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Pellora/TermsAcceptance.h"

namespace Pellora {

// The acceptances made or confirmed on this computer, one per user, in "terms.json": one JSON
// object whose members are user ids. Best-effort: a missing or undecodable file counts as
// empty, failures to write are passed over.
struct TermsStore {
  std::filesystem::path file;

  // "Tessary/terms.json" in the user's data folder.
  static TermsStore standard();

  // Every user's acceptance in a file's bytes; none when any part fails to decode.
  static std::map<std::string, TermsAcceptance> decode(std::string_view bytes);

  std::optional<TermsAcceptance> read(const std::string& userID) const;
  // Replaces the user's entry and keeps the others that read.
  void save(const TermsAcceptance& acceptance, const std::string& userID) const;

  bool operator==(const TermsStore&) const = default;
};

}  // namespace Pellora
