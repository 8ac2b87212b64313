#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "SceneCore/Scene/Model/Words.h"
#include "StreamBase/Coding/CaseTexts.h"

namespace Studio {

// The six colours the Holding slide page offers for words.
enum class WordColour { white, black, gold, cream, blue, red };

struct WordColourRGB {
  double red;
  double green;
  double blue;
};

WordColourRGB rgb(WordColour colour);
// "White", "Black", "Gold", "Cream", "Blue", "Red".
std::string_view rawValue(WordColour colour);
// The colour named exactly by the text, capital first.
std::optional<WordColour> wordColourFromRawValue(std::string_view text);
// The colour nearest to the words' own (the least sum of squared differences), the earlier in
// the list on a tie.
WordColour wordColourOf(const SceneCore::Words& words);

}  // namespace Studio

template <>
inline constexpr auto StreamBase::caseTexts<Studio::WordColour> =
    StreamBase::makeCaseTexts<Studio::WordColour>("WordColour",
                                                  {{Studio::WordColour::white, "White"},
                                                   {Studio::WordColour::black, "Black"},
                                                   {Studio::WordColour::gold, "Gold"},
                                                   {Studio::WordColour::cream, "Cream"},
                                                   {Studio::WordColour::blue, "Blue"},
                                                   {Studio::WordColour::red, "Red"}});

namespace Studio {
// Every colour, in the order the page offers them.
inline constexpr auto allWordColours = StreamBase::caseTexts<WordColour>.values();
}  // namespace Studio
