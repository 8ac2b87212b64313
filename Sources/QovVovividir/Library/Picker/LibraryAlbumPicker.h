#pragma once

#include <QWidget>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Files/Url.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Library/Picker/AlbumSearch.h"
#include "QovVovividir/Library/Picker/PickerChoice.h"
#include "QovVovividir/Library/Picker/PickerState.h"
#include "QovVovividir/Library/Picker/PickerWords.h"
#include "QovVovividir/Library/Previews/PreviewSource.h"
#include "Studio/Library/LibraryBoard.h"

class QLabel;

namespace QovVovividir {

class AlbumHeading;
class EmptyShelf;
class LibraryTile;
class SearchField;
class TileGrid;
struct LiveContext;

// Picks pictures from one shelf of the church's library in two steps on one surface: the
// shelf's albums under a search field, then the pictures of the album pressed (downloaded
// first when none is on this computer), picked one by one in order or the whole album. The
// choice is the caller's and shows every change; the picker adds nothing itself. A download
// that ends after the picker has gone still writes the choice. The search runs on a worker
// over the albums as the board last listed them; the grid shows the newest text's albums.
// Main queue only.
class LibraryAlbumPicker final : public QWidget {
 public:
  struct Inputs {
    std::shared_ptr<Studio::LibraryBoard> board;
    Studio::LibraryShelf shelf = Studio::LibraryShelf::backgrounds;
    // The maker's site, where an empty shelf's button leads.
    Platform::Url webURL;
    std::shared_ptr<PickerChoice> choice;
    // Where the search runs; none for the worker the pickers share.
    std::shared_ptr<Platform::TaskQueue> searching = nullptr;
  };

  LibraryAlbumPicker(Platform::MainQueue& main, const LiveContext& live, PreviewSource previews,
                     Inputs inputs, QWidget* parent = nullptr);

  const PickerState& state() const { return *state_; }
  TileGrid& grid() const { return *grid_; }

  static constexpr int spacing = 12;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void follow();
  void findAlbums();
  void showAlbums(AlbumSearch::Listing listing, std::vector<std::size_t> places);
  const Studio::LibraryAlbum& albumAt(std::size_t at) const { return (*listing_)[places_[at]]; }
  void showPictures(std::vector<Studio::LibraryPicture> pictures);
  void dressAlbum(std::size_t at, LibraryTile& tile);
  void dressPicture(std::size_t at, LibraryTile& tile);
  LibraryTile* makeTile(QWidget* parent) const;

  Platform::MainQueue& main_;
  const PreviewSource previews_;
  const Inputs inputs_;
  const PickerWords words_;
  const std::shared_ptr<PickerState> state_ = std::make_shared<PickerState>();
  SearchField* search_;
  AlbumHeading* heading_;
  QWidget* problemRow_;
  QLabel* problem_;
  EmptyShelf* empty_;
  TileGrid* grid_;
  // The shelf's albums as the board last listed them, while no album is open.
  AlbumSearch::Listing listed_;
  AlbumSearch albumSearch_;
  // What the grid shows now, by place: the places in `listing_` of the albums found, or the
  // open album's pictures.
  AlbumSearch::Listing listing_;
  std::vector<std::size_t> places_;
  std::vector<Studio::LibraryPicture> pictures_;
  Observations observations_;
};

}  // namespace QovVovividir
