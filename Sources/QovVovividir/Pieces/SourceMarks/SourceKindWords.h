#pragma once

#include <string_view>

#include "Studio/Inputs/SavedInput.h"

namespace QovVovividir {

// What every screen says of a kind of saved input: the system symbol of its icon, its short
// title, one line on what such a source is, and the heading of the step that asks which one to
// use. One fixed table for the nine kinds; safe from any thread.
struct SourceKindWords {
  std::string_view symbol;
  std::string_view title;
  std::string_view detail;
  std::string_view question;
};

SourceKindWords words(Studio::SavedInput::Kind kind);

}  // namespace QovVovividir
