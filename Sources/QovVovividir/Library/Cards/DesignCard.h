#pragma once

#include "BrevaneLibrary/SavedDesign.h"
#include "QovVovividir/Library/Page/LibraryPage.h"
#include "QovVovividir/Library/Page/Look.h"

class QWidget;

namespace QovVovividir {

// How a saved design is looked at large: its thumbnail, with the word that it reaches the
// stream only through the Holding slide.
Look designLook(const BrevaneLibrary::SavedDesign& design);

// The card of one saved design: its preview and title, opened by the card or its View button
// ("design.view." and the id) into the picture sheet, and the note where designs are added.
QWidget* designCard(const LibraryPage& page, const BrevaneLibrary::SavedDesign& design);

}  // namespace QovVovividir
