#pragma once

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Library/Previews/PreviewSource.h"
#include "Studio/Library/LibraryBoard.h"

namespace QovVovividir {

// The previews of the board's library: kept in the church folder's preview store, fetched
// through the board's own library client, at most `fetchesAtOnce` at a time. A board without a
// church folder keeps none, so only pictures on this computer show.
PreviewSource boardPreviews(Platform::MainQueue& main, const Studio::LibraryBoard& board);

inline constexpr int fetchesAtOnce = 6;

}  // namespace QovVovividir
