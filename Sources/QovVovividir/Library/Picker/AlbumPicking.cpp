/*
 * Turns presses into writes on two shared records: the choice (open album, chosen pictures, whole
 * flag) and the state (problem, id being opened). open() reaches show() directly or through a
 * download, and show() fills the choice afresh. After that tap() and pickWhole() edit it, each
 * clearing what the other set, so that single picks and the whole album do not stand together once
 * either returns. No widget is touched here.
 */
#include "QovVovividir/Library/Picker/AlbumPicking.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "Studio/Library/TextSearch.h"

namespace QovVovividir::AlbumPicking {

using Studio::LibraryAlbum;
using Studio::LibraryPicture;
using Studio::LibraryShelf;

namespace {

bool sameID(const LibraryPicture& one, const LibraryPicture& other) { return one.id == other.id; }

}  // namespace

std::vector<std::size_t> found(const std::vector<LibraryAlbum>& albums, std::string_view search) {
  const Studio::TextSearch text(search);
  std::vector<std::size_t> places;
  for (std::size_t at = 0; at < albums.size(); ++at) {
    const LibraryAlbum& album = albums[at];
    // Null for an album that is not a group of backgrounds; such an album is matched by its title
    // alone.
    const auto* group = std::get_if<Studio::BackgroundGroup>(&album.item);
    if (search.empty() || text.finds(album.title) || (group != nullptr && group->matches(search))) {
      places.push_back(at);
    }
  }
  return places;
}

void open(const std::shared_ptr<Studio::LibraryBoard>& board, LibraryShelf shelf,
          const LibraryAlbum& album, std::shared_ptr<PickerChoice> choice,
          std::shared_ptr<PickerState> state) {
  state->problem.set(std::nullopt);
  if (!board->needsFetch(album)) {
    show(*board, shelf, album, *choice);
    return;
  }
  // Set before the download starts, because the download's end clears it; the other way round, one
  // that ended at once would leave the id standing.
  state->opening.set(album.id);
  // The board runs this only while it stands; the choice and state are the caller's and ours.
  board->fetch(album, [weak = std::weak_ptr(board), shelf, album, choice = std::move(choice),
                       state = std::move(state)](std::optional<BrevaneWeb::Problem> problem) {
    // Held until the closure ends, so that the board stays while its albums and pictures are read.
    const auto standing = weak.lock();
    if (standing == nullptr) return;
    if (problem) {
      state->problem.set(problem->message);
    } else {
      // As the board describes it after the download, or as pressed when it went meanwhile.
      const std::vector<LibraryAlbum> now = standing->albums(shelf);
      const auto found = std::find_if(now.begin(), now.end(),
                                      [&](const LibraryAlbum& each) { return each.id == album.id; });
      show(*standing, shelf, found == now.end() ? album : *found, *choice);
    }
    // Cleared after failure and success alike, once the problem or the choice has been written.
    state->opening.set(std::nullopt);
  });
}

void show(const Studio::LibraryBoard& board, LibraryShelf shelf, const LibraryAlbum& album,
          PickerChoice& choice) {
  std::vector<LibraryPicture> pictures = board.picturesIn(album);
  // Taken before the pictures may be moved away, as the whole flag below still needs it.
  const std::size_t count = pictures.size();
  choice.album.set(album);
  choice.chosen.set(count == 1 ? std::move(pictures) : std::vector<LibraryPicture>{});
  // Five slides open whole with none chosen, five pictures on another shelf open with neither, and
  // a single slide opens chosen but not whole.
  choice.whole.set(shelf == LibraryShelf::slides && count > 1);
}

void tap(const LibraryPicture& picture, PickerChoice& choice, PickerState& state) {
  state.problem.set(std::nullopt);
  choice.whole.set(false);
  std::vector<LibraryPicture> chosen = choice.chosen.get();
  const auto at = std::find_if(chosen.begin(), chosen.end(),
                               [&](const LibraryPicture& each) { return sameID(each, picture); });
  if (at != chosen.end()) {
    // Later picks move up a place: dropping the 2nd of three makes the 3rd the 2nd.
    chosen.erase(at);
  } else {
    chosen.push_back(picture);
  }
  choice.chosen.set(std::move(chosen));
}

void pickWhole(PickerChoice& choice, PickerState& state) {
  state.problem.set(std::nullopt);
  // Pressing twice ends with nothing picked, since the single picks are not brought back.
  choice.whole.set(!choice.whole.get());
  choice.chosen.set({});
}

void back(PickerChoice& choice, PickerState& state) {
  choice.album.set(std::nullopt);
  choice.chosen.set({});
  choice.whole.set(false);
  state.problem.set(std::nullopt);
}

void keepPresent(const std::vector<LibraryPicture>& pictures, PickerChoice& choice) {
  std::vector<LibraryPicture> kept;
  // Walking the picks rather than the album keeps their order: picks C, A in an album now listing
  // A, B, C stay C, A.
  for (const LibraryPicture& each : choice.chosen.get()) {
    const auto there = std::find_if(pictures.begin(), pictures.end(),
                                    [&](const LibraryPicture& now) { return sameID(now, each); });
    if (there != pictures.end()) kept.push_back(*there);
  }
  choice.chosen.set(std::move(kept));
}

}  // namespace QovVovividir::AlbumPicking
