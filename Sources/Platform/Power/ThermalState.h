#pragma once

namespace Platform {

// How hot the computer runs, from cool to at risk. A state read from elsewhere may hold a
// value beyond the four named ones.
enum class ThermalState : int { nominal = 0, fair = 1, serious = 2, critical = 3 };

}  // namespace Platform
