#pragma once

#include "QovVovividir/Kit/Controls/AccessiblePress.h"

namespace QovVovividir {

class LibraryTile;

// What assistive technology sees of a library tile: a button named by its title whose value is
// "Chosen" while the tile is drawn as chosen, and empty otherwise.
class TileAccessible final : public AccessiblePress {
 public:
  explicit TileAccessible(LibraryTile* tile);

  // Makes Qt describe every library tile this way; once is enough.
  static void install();

  QString text(QAccessible::Text kind) const override;
};

}  // namespace QovVovividir
