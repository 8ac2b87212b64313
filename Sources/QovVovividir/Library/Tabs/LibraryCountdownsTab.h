#pragma once

#include "QovVovividir/Library/Page/LibraryPage.h"

class QWidget;

namespace QovVovividir {

// The body of the Countdowns tab: the gallery of the shelf's designs whose names match the
// search, or that they come with the internet.
QWidget* makeCountdownsTab(const LibraryPage& page);

}  // namespace QovVovividir
