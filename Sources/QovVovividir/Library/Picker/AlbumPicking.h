#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "QovVovividir/Library/Picker/PickerChoice.h"
#include "QovVovividir/Library/Picker/PickerState.h"
#include "Studio/Library/LibraryAlbum.h"
#include "Studio/Library/LibraryBoard.h"
#include "Studio/Library/LibraryPicture.h"
#include "Studio/Library/LibraryShelf.h"

// What the album picker does when it is pressed, over the caller's choice and the picker's
// state, apart from any widget. Main queue only.
namespace QovVovividir::AlbumPicking {

// The places of the albums that the search finds, in order: by title, or for a group of
// backgrounds by its name or one background's title. Every album for an empty search. Any
// thread.
std::vector<std::size_t> found(const std::vector<Studio::LibraryAlbum>& albums,
                               std::string_view search);

// Opens the album: at once when its pictures are here (a group's always are), else after its
// download, which only this board runs. The download writes the state and the choice when it
// ends even if the picker has gone; while it runs `opening` holds the album's id. A failed
// download leaves the album closed and its message in `problem`.
void open(const std::shared_ptr<Studio::LibraryBoard>& board, Studio::LibraryShelf shelf,
          const Studio::LibraryAlbum& album, std::shared_ptr<PickerChoice> choice,
          std::shared_ptr<PickerState> state);

// Shows the album's pictures: a lone picture comes chosen, a deck of several comes whole.
void show(const Studio::LibraryBoard& board, Studio::LibraryShelf shelf,
          const Studio::LibraryAlbum& album, PickerChoice& choice);

// Picks the picture after those chosen, or drops it when it was chosen; never whole.
void tap(const Studio::LibraryPicture& picture, PickerChoice& choice, PickerState& state);

// Flips whether the whole album is wanted, dropping the pictures chosen one by one.
void pickWhole(PickerChoice& choice, PickerState& state);

// Closes the album and forgets what was picked in it; the search stays.
void back(PickerChoice& choice, PickerState& state);

// The album's pictures changed under it: drops from `chosen` those it no longer has and takes
// the others as the album now describes them, in the order they were picked.
void keepPresent(const std::vector<Studio::LibraryPicture>& pictures, PickerChoice& choice);

}  // namespace QovVovividir::AlbumPicking
