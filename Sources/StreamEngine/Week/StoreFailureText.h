#pragma once

#include <string>

#include "SetupStore/SetupStoreError.h"

namespace StreamEngine {

// A setup store failure as a stable text of its case and values, for the log and for support:
// `readOnly("sound")`, `needsMigration("scenes", 3)`, `wouldBePartial(["scenes", "sound"])`,
// or a failure of the file layer as `failure(generic:28, "No space left on device")`.
std::string textualForm(const ::SetupStore::SetupFailure& failure);

// The sentence a person reads: the file layer's own sentence, or the textual form of a
// refusal, which carries no words of its own.
std::string description(const ::SetupStore::SetupFailure& failure);

}  // namespace StreamEngine
