#pragma once

#include <string_view>

// How a run of the application that a test started tells the test how far it got.
namespace EndToEnd {

// Each milestone is one line on the run's standard error: this, then the milestone.
inline constexpr std::string_view said = "milestone: ";
// What a run says before why it gives up.
inline constexpr std::string_view failed = "failed: ";

}  // namespace EndToEnd
