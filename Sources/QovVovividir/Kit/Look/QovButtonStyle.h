#pragma once

#include <QColor>

#include <optional>

namespace QovVovividir {

// The look of the studio's text buttons: a rounded box of an exact height in one of three kinds.
// `fills` stretches the button across the width its container offers; without it the button is
// as wide as its title plus 12 pt on each side.
struct QovButtonStyle {
  enum class Kind { primary, secondary, live };

  Kind kind = Kind::secondary;
  int height = 32;
  bool fills = false;
  // A title colour in place of the kind's own, for a button whose words tell a state.
  std::optional<QColor> title = std::nullopt;

  // The box's colour, the lighter or red fills at 90 % under the pointer.
  QColor fill(bool hovering) const;
  QColor titleColour() const;
  // Only secondary buttons show the 1 pt hairline border.
  bool bordered() const { return kind == Kind::secondary; }

  bool operator==(const QovButtonStyle&) const = default;
};

}  // namespace QovVovividir
