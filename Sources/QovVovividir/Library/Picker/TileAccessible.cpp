/*
 * Hands the base class a click and a selection test for one tile, and registers `describe` as the
 * maker of such descriptions.
 */
#include "QovVovividir/Library/Picker/TileAccessible.h"

#include "QovVovividir/Library/Picker/LibraryTile.h"

namespace QovVovividir {

namespace {

QAccessibleInterface* describe(LibraryTile& tile) { return new TileAccessible(&tile); }

}  // namespace

TileAccessible::TileAccessible(LibraryTile* tile)
    : AccessiblePress(tile, [tile] { tile->click(); }, [tile] { return tile->isSelected(); }) {}

void TileAccessible::install() { provideAccessible<LibraryTile, describe>(); }

QString TileAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Value) {
    // Only the value is answered here; the other kinds of text are left to the base.
    return static_cast<LibraryTile*>(widget())->isSelected() ? "Chosen" : "";
  }
  return AccessiblePress::text(kind);
}

}  // namespace QovVovividir
