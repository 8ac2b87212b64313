/*
 * Joins its parts with dots; the revision at the end gives two revisions of one source different
 * labels.
 */
#include "InputKit/Contract/InputLabel.h"

namespace InputKit {

std::string inputLabel(std::string_view kind, const StreamBase::InputKey& key) {
  std::string label = "input.";
  label += kind;
  label += '.';
  label += key.id.rawValue;
  label += '.';
  label += std::to_string(key.revision);
  return label;
}

}  // namespace InputKit
