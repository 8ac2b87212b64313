#pragma once

#include "SetupStore/SetupKind.h"
#include "Studio/Setup/SetupAnswers.h"

namespace Studio {

// The setup kinds of the studio's own records beyond the catalogue and the week's: the
// first-run answers, the weekly plan and the usual service. The church's store is opened with
// them from the first opening on, so a store never meets a record it was not told of.
struct RigKinds {
  inline static const SetupStore::SetupKind& setupAnswers = SetupAnswers::kind();
  inline static const SetupStore::SetupKind sunday{"sunday", 1};
  inline static const SetupStore::SetupKind usualService{"usual-service", 1};
};

}  // namespace Studio
