/*
 * Climbs from the widget through its parents and stops at the first set property, so a monitor's
 * false overrides its screen's true.
 */
#include "QovVovividir/Pieces/Monitors/MonitorStill.h"

#include <QVariant>
#include <QWidget>

namespace QovVovividir {

bool isMonitorStill(const QWidget& widget) {
  for (const QWidget* each = &widget; each != nullptr; each = each->parentWidget()) {
    const QVariant still = each->property(monitorStillProperty);
    if (still.isValid()) return still.toBool();
  }
  return false;
}

}  // namespace QovVovividir
