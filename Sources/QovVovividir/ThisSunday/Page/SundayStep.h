#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace QovVovividir {

// The seven steps of the This Sunday screen, in their order, numbered from 1: the number is what
// the weekly plan keeps of the steps opened this week.
enum class SundayStep : std::int64_t {
  stream = 1,
  destinations = 2,
  content = 3,
  order = 4,
  people = 5,
  check = 6,
  ready = 7,
};

inline constexpr std::array<SundayStep, 7> sundaySteps = {
    SundayStep::stream, SundayStep::destinations, SundayStep::content, SundayStep::order,
    SundayStep::people, SundayStep::check,        SundayStep::ready};

// The step of that number; none outside 1 … 7.
std::optional<SundayStep> sundayStep(std::int64_t number);
inline std::int64_t number(SundayStep step) { return static_cast<std::int64_t>(step); }

// A step's title, the line under it, and its skip button's label (none: it cannot be skipped).
struct SundayStepWords {
  std::string_view title;
  std::string_view help;
  std::optional<std::string_view> skip;
};
const SundayStepWords& words(SundayStep step);

}  // namespace QovVovividir
