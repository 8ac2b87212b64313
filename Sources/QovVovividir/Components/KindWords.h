#pragma once

#include <string_view>

#include "Studio/Inputs/SavedInput.h"

namespace QovVovividir {

// What the screens say of each kind of input, from one table. The source marks read the
// kind's system symbol.
struct KindWords {
  std::string_view symbol;
};

KindWords words(Studio::SavedInput::Kind kind);

}  // namespace QovVovividir
