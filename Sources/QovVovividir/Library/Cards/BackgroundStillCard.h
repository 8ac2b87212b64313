#pragma once

#include <QWidget>

#include "BrevaneLibrary/Background.h"
#include "QovVovividir/Library/Page/LibraryPage.h"

namespace QovVovividir {

// The card of one still of a background pack, as the board holds it now: its 16:9 preview
// (the downloaded picture when there is one), its title and "On this computer" once it is
// here, why its last download was refused, and below either its download button ("Needs
// internet" beside it while offline) or the use buttons of its picture. Pressed, it puts the
// still in the picture sheet. Made again when any of that changes. Main queue only.
QWidget* backgroundStillCard(const LibraryPage& page, const BrevaneLibrary::Background& still);

}  // namespace QovVovividir
