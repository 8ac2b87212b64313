#pragma once

#include "QovVovividir/Library/Page/LibraryPage.h"

class QWidget;

namespace QovVovividir {

// The body of the Designs tab: the hint that designs reach the stream through the Holding
// slide, then the cards of the designs whose titles match the search, or why there are none.
QWidget* makeDesignsTab(const LibraryPage& page);

}  // namespace QovVovividir
