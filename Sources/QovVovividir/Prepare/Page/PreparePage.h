#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "QovVovividir/Kit/Layout/Sidebar.h"
#include "Telemetry/Values/TelemetryEvent.h"

namespace QovVovividir {

// The pages of the Prepare screen, in the order its sidebar lists them.
enum class PreparePage { thisSunday, setup, scenes, holdingSlide, sound, sources, library };

inline constexpr std::array<PreparePage, 7> preparePages{
    PreparePage::thisSunday, PreparePage::setup,   PreparePage::scenes, PreparePage::holdingSlide,
    PreparePage::sound,      PreparePage::sources, PreparePage::library};

// The page's case name, as the usage reports and the settings write it, and its identity.
std::string_view name(PreparePage page);
// The page of that exact case name; none for any other text.
std::optional<PreparePage> preparePageFrom(std::string_view text);

// The page's title and the name of its symbol, as the sidebar shows them.
std::string_view title(PreparePage page);
std::string_view symbol(PreparePage page);
// The page as the sidebar lists it.
SidebarPage sidebarPage(PreparePage page);

// The usage reports' page of the same name.
Telemetry::TelemetryEvent::PreparePage report(PreparePage page);

}  // namespace QovVovividir
