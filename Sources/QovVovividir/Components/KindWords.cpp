/*
 * Maps each kind of input to its symbol name through a single switch.
 */
#include "QovVovividir/Components/KindWords.h"

namespace QovVovividir {

KindWords words(Studio::SavedInput::Kind kind) {
  using Kind = Studio::SavedInput::Kind;
  switch (kind) {
    case Kind::camera:
      return {"video"};
    case Kind::sound:
      return {"mic"};
    case Kind::image:
      return {"photo"};
    case Kind::file:
      return {"film"};
    case Kind::pages:
      return {"doc.richtext"};
    case Kind::webPage:
      return {"globe"};
    case Kind::ndi:
      return {"point.3.connected.trianglepath.dotted"};
    case Kind::appSound:
      return {"app.badge"};
    case Kind::screen:
      break;
  }
  // Reached by Kind::screen and by a value outside the enumerators. With no default case in the
  // switch, compilers can warn when a new kind is not handled.
  return {"display"};
}

}  // namespace QovVovividir
