// What must hold for any bytes read as a stored input catalogue: they give a list or none,
// never anything thrown, and never more records than the bound; a list that was read is
// written and read back as the same list. The fuzz target and the bounded random-bytes test run the
// same check; it gives the broken rule's description, or nothing when all hold.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Studio/Inputs/SavedInputs.h"

namespace SavedInputsCheck {

inline std::optional<std::string> check(std::string_view bytes) {
  using Studio::SavedInputs;
  const std::optional<SavedInputs::List> list = SavedInputs::decode(bytes);
  if (!list) return std::nullopt;
  if (list->size() > SavedInputs::mostRecords) return "a list of too many records";
  const std::optional<std::string> written = SavedInputs::encode(*list);
  if (!written) return "a list that was read cannot be written";
  if (SavedInputs::decode(*written) != list) return "a written list reads back otherwise";
  return std::nullopt;
}

}  // namespace SavedInputsCheck
