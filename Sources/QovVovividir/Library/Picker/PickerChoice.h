#pragma once

#include <optional>
#include <vector>

#include "Platform/Observe/Observable.h"
#include "Studio/Library/LibraryAlbum.h"
#include "Studio/Library/LibraryPicture.h"

namespace QovVovividir {

// What the album picker hands its caller, held by the caller and shared with the picker: the
// open album, the pictures picked in it in the order they were pressed, and whether the whole
// album is wanted. The caller may set them too; an album set before the picker shows opens it
// there. Main queue only.
struct PickerChoice {
  Platform::Observable<std::optional<Studio::LibraryAlbum>> album{std::nullopt};
  Platform::Observable<std::vector<Studio::LibraryPicture>> chosen{{}};
  Platform::Observable<bool> whole{false};
};

}  // namespace QovVovividir
