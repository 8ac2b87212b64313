#pragma once

#include <QWidget>

#include <cstddef>
#include <string>

#include "QovVovividir/Library/Page/LibraryPage.h"
#include "Studio/Library/BackgroundGroup.h"

namespace QovVovividir {

// A background pack's card: its cover, a strip of its first three stills, its name, how many
// stills it holds and how they stand, and the buttons that open it and, for a pack small
// enough, download all of it. Main queue only.
QWidget* backgroundGroupCard(const LibraryPage& page, const Studio::BackgroundGroup& group);

// The most stills one press downloads, from a pack's card or its view.
inline constexpr std::size_t stillsAtOnce = 24;

// The count of a pack's stills: "1 still", else "N stills".
std::string stillCount(std::size_t count);

}  // namespace QovVovividir
