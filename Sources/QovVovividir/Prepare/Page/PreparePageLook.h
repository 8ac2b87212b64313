#pragma once

class QWidget;

namespace QovVovividir {

// The look every page of the Prepare screen shares: the canvas colour under all of it, and the
// text colour and body font its texts take unless they say otherwise.
void givePreparePageLook(QWidget& page);

}  // namespace QovVovividir
