#pragma once

class QWidget;

namespace QovVovividir {

// The dynamic property a screen sets (to true) on itself, or on one monitor, to turn the
// monitors inside it into polled pictures; without it a monitor is live.
inline constexpr const char* monitorStillProperty = "monitorStill";

// The property as the nearest of the widget and its ancestors that has it says; false when
// none has it.
bool isMonitorStill(const QWidget& widget);

}  // namespace QovVovividir
