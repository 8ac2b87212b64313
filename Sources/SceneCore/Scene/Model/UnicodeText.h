#pragma once

#include <string>
#include <string_view>

namespace SceneCore {

// The text rules of the show model, on UTF-8 text, through ICU.

// The text without the white space and line breaks at its two ends: every character with
// Unicode's White_Space property (spaces of every width, tabs, line and paragraph separators,
// line feeds, carriage returns, next line). White space inside the text stays.
std::string trimmedOfWhiteSpace(std::string_view text);

// The canonical composition (NFC) of the text: canonically equivalent texts, such as an "é"
// written as one character or as "e" and a combining accent, give the same bytes. The
// compositions of two texts order them scalar by scalar, since UTF-8 keeps the order of the
// scalar values.
std::string canonicalComposition(std::string_view text);

}  // namespace SceneCore
