/*
 * Loads three optional pane sizes from the settings, turns two of them into column widths, and
 * writes all three back on save(). The sizes stay raw in the observables and are bounded only when
 * columns() uses them.
 */
#include "QovVovividir/Live/Window/PaneLayout.h"

#include <algorithm>
#include <cmath>

#include "SetupStore/Defaults.h"
#include "SetupStore/UserDefaultsPreferences.h"
#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/EncodingError.h"

namespace QovVovividir {

namespace {

double within(const std::optional<double>& chosen, double standard, PaneLayout::Bounds bounds) {
  // A drag that went wrong must not take the column with it: no number is no choice.
  const double width = chosen && !std::isnan(*chosen) ? *chosen : standard;
  // An endless size is not NaN, so it passes the check above and is clamped to a bound.
  return std::clamp(width, bounds.lower, bounds.upper);
}

}  // namespace

std::optional<PaneLayout::Saved> PaneLayout::Saved::read(std::string_view bytes) {
  try {
    return StreamBase::decodeJson<Saved>(bytes);
  } catch (const StreamBase::DecodingError&) {
    return std::nullopt;
  }
}

std::optional<std::string> PaneLayout::Saved::text() const {
  try {
    return StreamBase::encodeJsonText(*this);
  } catch (const StreamBase::EncodingError&) {
    return std::nullopt;
  }
}

PaneLayout::PaneLayout(SetupStore::Defaults& defaults) : defaults_(defaults) {
  SetupStore::UserDefaultsPreferences preferences(defaults_);
  const std::optional<std::string> bytes = preferences.data(key);
  if (!bytes) return;
  const std::optional<Saved> saved = Saved::read(*bytes);
  // Returning here leaves all three sizes at none.
  if (!saved) return;
  order.set(saved->order);
  right.set(saved->right);
  monitors.set(saved->monitors);
}

PaneLayout::Columns PaneLayout::columns(double width, bool compact) const {
  double orderWidth = within(order.get(), standardOrder(compact), orderBounds);
  double rightWidth = within(right.get(), standardRight(compact), rightBounds);
  // For a window 1100 wide, not compact and with nothing chosen, the excess is 220 + 320 + 640 -
  // 1100 = 80. The order column gives 44 and stops at 176, and the right column gives the other 36
  // and ends at 284.
  const double excess = orderWidth + rightWidth + leastMiddle - width;
  if (excess > 0) {
    const double fromOrder = std::min(orderWidth - orderBounds.lower, excess);
    orderWidth -= fromOrder;
    if (excess - fromOrder > 0) {
      rightWidth -= std::min(rightWidth - rightBounds.lower, excess - fromOrder);
    }
  }
  return {orderWidth, rightWidth};
}

void PaneLayout::save() {
  SetupStore::UserDefaultsPreferences preferences(defaults_);
  (void)preferences.set(Saved{order.get(), right.get(), monitors.get()}.text(), key);
}

}  // namespace QovVovividir
