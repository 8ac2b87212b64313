/*
 * Keeps the words for each kind of saved input in one constant table, which words() indexes
 * directly by the kind's enumeration value.
 */
#include "QovVovividir/Pieces/SourceMarks/SourceKindWords.h"

#include <array>
#include <cstddef>

namespace QovVovividir {

namespace {

using Kind = Studio::SavedInput::Kind;

// In the order of the kinds' enumeration.
constexpr std::array<SourceKindWords, 9> table{{
    {"video", "Camera", "A camera, capture card or phone", "Which camera?"},
    {"mic", "Sound", "A microphone or sound desk, no picture", "Which microphone or sound desk?"},
    {"photo", "Image", "A poster, photo or logo", "Choose an image"},
    {"film", "Video", "An MP4 or MOV file on this computer", "Choose a video"},
    {"doc.richtext", "Slides", "A PDF, Keynote, PowerPoint or Google Slides, a page at a time",
     "Choose the slides"},
    {"globe", "Web page", "A page you can show and click through", "Which web page?"},
    {"point.3.connected.trianglepath.dotted", "NDI\u00ae source",
     "Presenter slides or a camera on your network", "Which NDI\u00ae source?"},
    {"app.badge", "App sound", "The sound of another app on this computer", "Which app's sound?"},
    {"display", "Screen", "One of this computer's displays", "Which screen?"},
}};

// Holds when screen has the value 8, so that 8 + 1 matches the nine rows. It checks the count and
// not the order: two swapped rows still compile, so a reordered enumeration needs its rows moved
// by hand.
static_assert(static_cast<std::size_t>(Kind::screen) + 1 == table.size(),
              "one row for each kind, in order");

}  // namespace

// The index is not range-checked, so the kind must be a real enumerator. The returned views point
// at string literals and stay valid for the whole process.
SourceKindWords words(Kind kind) { return table[static_cast<std::size_t>(kind)]; }

}  // namespace QovVovividir
