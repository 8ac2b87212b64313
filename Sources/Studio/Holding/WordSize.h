#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace Studio {

// The three text sizes the Holding slide page offers for words; the value is the size.
enum class WordSize { small, medium, large };

inline constexpr std::array<WordSize, 3> allWordSizes{WordSize::small, WordSize::medium,
                                                      WordSize::large};

// 64, 96, 144.
double rawValue(WordSize size);
// "Small", "Medium", "Large".
std::string_view title(WordSize size);
// The size of exactly that value.
std::optional<WordSize> wordSizeFromRawValue(double value);

}  // namespace Studio
