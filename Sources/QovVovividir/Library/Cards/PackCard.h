#pragma once

#include "BrevaneLibrary/Tolvara.h"
#include "QovVovividir/Library/Page/LibraryPage.h"

namespace QovVovividir {

class LibraryCard;

// The card of one Tolvara pack: its cover, a strip of its first three pictures once it is on
// this computer, its name, how many bars it brings ("8" when the listing does not say) and how
// it stands, then its Open and download buttons. Opening it opens the pack on the page. The
// strip is read from the board when the card is made. Main queue only.
LibraryCard* packCard(const LibraryPage& page, const BrevaneLibrary::Tolvara& pack);

}  // namespace QovVovividir
