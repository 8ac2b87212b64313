#pragma once

#include <array>
#include <string_view>

#include "Telemetry/Values/TelemetryEvent.h"

namespace QovVovividir {

// The pages of the Prepare screen, in the order its sidebar lists them.
enum class PreparePage { thisSunday, setup, scenes, holdingSlide, sound, sources, library };

inline constexpr std::array<PreparePage, 7> preparePages{
    PreparePage::thisSunday, PreparePage::setup,   PreparePage::scenes, PreparePage::holdingSlide,
    PreparePage::sound,      PreparePage::sources, PreparePage::library};

// The page's case name, as the usage reports and the settings write it.
std::string_view name(PreparePage page);

// The usage reports' page of the same name.
Telemetry::TelemetryEvent::PreparePage report(PreparePage page);

}  // namespace QovVovividir
