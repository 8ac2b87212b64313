/*
 * Runs one shelf's picker as a column of search field or album heading, problem row, empty notice
 * and a grid shared by albums and pictures. Presses and typing only write the choice and the
 * state; the followers set up in follow() see those writes and refresh the widgets. Albums reach
 * the grid through listed_, findAlbums(), the search's answer and showAlbums(), an open album's
 * pictures through showPictures(). What the grid holds is recorded in listing_ with places_, or in
 * pictures_, and the tiles look themselves up there by place.
 */
#include "QovVovividir/Library/Picker/LibraryAlbumPicker.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

#include "QovVovividir/Kit/Fields/SearchField.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/FilledLabel.h"
#include "QovVovividir/Kit/Text/NoticeText.h"
#include "QovVovividir/Library/Page/SignInAgain.h"
#include "QovVovividir/Library/Picker/AlbumHeading.h"
#include "QovVovividir/Library/Picker/AlbumPicking.h"
#include "QovVovividir/Library/Picker/BusyMark.h"
#include "QovVovividir/Library/Picker/ChosenBadge.h"
#include "QovVovividir/Library/Picker/EmptyShelf.h"
#include "QovVovividir/Library/Picker/LibraryTile.h"
#include "QovVovividir/Library/Picker/TileAccessible.h"
#include "QovVovividir/Library/Picker/TileGrid.h"
#include "QovVovividir/Live/Window/LiveContext.h"

namespace QovVovividir {

namespace {

using Studio::LibraryAlbum;
using Studio::LibraryPicture;

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The two overloads use different prefixes, so an album and a picture with the same id do not
// share a key in the one grid.
std::vector<std::string> keysOf(const std::vector<LibraryAlbum>& albums,
                                const std::vector<std::size_t>& places) {
  std::vector<std::string> keys;
  keys.reserve(places.size());
  // Keys follow the places found, not the listing: with places 4 and 9, tile 0 is album 4 and tile
  // 1 is album 9.
  for (const std::size_t at : places) keys.push_back("album." + albums[at].id);
  return keys;
}

std::vector<std::string> keysOf(const std::vector<LibraryPicture>& pictures) {
  std::vector<std::string> keys;
  keys.reserve(pictures.size());
  for (const LibraryPicture& picture : pictures) keys.push_back("picture." + picture.id);
  return keys;
}

// The place of the picture among those chosen, counted from 1, by id; 0 when not chosen.
std::size_t placeOf(const LibraryPicture& picture, const std::vector<LibraryPicture>& chosen) {
  const auto at = std::find_if(chosen.begin(), chosen.end(),
                               [&](const LibraryPicture& each) { return each.id == picture.id; });
  return at == chosen.end() ? 0 : static_cast<std::size_t>(at - chosen.begin()) + 1;
}

}  // namespace

// The class must declare inputs_ before words_ and albumSearch_: members are built in the order of
// declaration, and these two read it because the parameter has been moved from.
LibraryAlbumPicker::LibraryAlbumPicker(Platform::MainQueue& main, const LiveContext& live,
                                       PreviewSource previews, Inputs inputs, QWidget* parent)
    : QWidget(parent),
      main_(main),
      previews_(std::move(previews)),
      inputs_(std::move(inputs)),
      words_(pickerWords(inputs_.shelf)),
      albumSearch_(main, inputs_.searching ? inputs_.searching : AlbumSearch::sharedWorker()) {
  setObjectName("library");
  TileAccessible::install();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);

  search_ = new SearchField(words_.prompt, "library.search", this);
  // Typing only records the text; the follower of that value starts the search.
  QObject::connect(search_->field(), &QLineEdit::textChanged, this,
                   [state = state_](const QString& text) { state->search.set(text.toStdString()); });
  column->addWidget(search_);

  heading_ = new AlbumHeading(
      words_, [choice = inputs_.choice, state = state_] { AlbumPicking::back(*choice, *state); },
      [choice = inputs_.choice, state = state_] { AlbumPicking::pickWhole(*choice, *state); },
      this);
  column->addWidget(heading_);

  problemRow_ = new QWidget(this);
  auto* problemColumn = new QVBoxLayout(problemRow_);
  problemColumn->setContentsMargins(0, 0, 0, 0);
  problemColumn->setSpacing(spacing);
  problem_ = noticeText({}, Theme::amber(), true, problemRow_);
  problem_->setObjectName("library.problem");
  problemColumn->addWidget(problem_);
  // Inside the problem row, the sign-in button is seen only while a problem is shown, even when a
  // renewal is on offer.
  problemColumn->addWidget(new SignInAgain(main, live.signInAgain, problemRow_), 0,
                           Qt::AlignLeft);
  column->addWidget(problemRow_);

  empty_ = new EmptyShelf(main, inputs_.board, inputs_.shelf, inputs_.webURL, this);
  column->addWidget(empty_);

  grid_ = new TileGrid(this);
  column->addWidget(grid_, 1);

  // Comes last, as the followers use the widgets made above.
  follow();
}

void LibraryAlbumPicker::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Refreshes a library never read or read a minute ago; nothing of it comes back here.
  inputs_.board->checkIfStale();
}

// What a follower's first closure reads decides when it runs again; a second closure, where there
// is one, acts on the result. Keeping the concerns in separate followers means that a typed key
// does not read the listing again and a starting download does not set the grid's items again.
void LibraryAlbumPicker::follow() {
  // The closures keep this reference, so inputs_.choice must go on pointing to the same object
  // while they follow it.
  const auto& choice = *inputs_.choice;
  // The listing is read again only when the board changes, not at each key.
  observations_.follow(
      main_,
      [this, &choice] {
        // With an album open the board's albums are not read here; closing it runs this again and
        // takes a fresh listing.
        if (choice.album.get()) return;
        listed_ =
            std::make_shared<const std::vector<LibraryAlbum>>(inputs_.board->albums(inputs_.shelf));
      },
      [this] { findAlbums(); });
  // An album opened or closed is the follower above's to search again, so this one reads only
  // the search's words: one search a change.
  observations_.follow(
      main_, [this] { (void)state_->search.get(); }, [this] { findAlbums(); });
  observations_.follow(
      main_,
      [this] {
        // The tiles show the download under way, even when none is made yet.
        (void)state_->opening.get();
      },
      [this] {
        // Null before the first answer and while the grid holds pictures, whose tiles must not be
        // dressed as albums.
        if (listing_ == nullptr) return;
        // Only the tiles already made need this; one made later reads the download's id as it is
        // dressed.
        for (const auto& [at, tile] : grid_->made()) dressAlbum(at, *tile);
      });
  observations_.follow(main_, [this, &choice] {
    const std::optional<LibraryAlbum>& album = choice.album.get();
    if (!album) return;
    // The tiles show the picks, even when none is made yet.
    (void)choice.chosen.get();
    const bool whole = choice.whole.get();
    std::vector<LibraryPicture> pictures = inputs_.board->picturesIn(*album);
    heading_->show(album->title, pictures.size(), whole);
    showPictures(std::move(pictures));
  }, [this] {
    // The album's pictures changed under it: the chosen ones it lost are not chosen any more.
    if (inputs_.choice->album.get()) AlbumPicking::keepPresent(pictures_, *inputs_.choice);
  });
  observations_.follow(main_, [this, &choice] {
    const bool open = choice.album.get().has_value();
    search_->setVisible(!open);
    heading_->setVisible(open);
    // This only hides the notice; once the album is closed, showAlbums() decides whether it is
    // needed.
    if (open) empty_->setVisible(false);
  });
  observations_.follow(main_, [this] {
    const std::optional<std::string>& problem = state_->problem.get();
    problem_->setText(problem ? qt(*problem) : QString());
    problemRow_->setVisible(problem.has_value());
  });
}

void LibraryAlbumPicker::findAlbums() {
  // An answer still on its way would put albums over the open album's pictures, so it is given up.
  // Before the first listing there is nothing to search.
  if (inputs_.choice->album.get() || listed_ == nullptr) {
    albumSearch_.giveUp();
    return;
  }
  // The answer's places are indices into the very listing that was asked about, so the closure
  // holds on to it; listed_ may be a newer one by the time the worker is done. The search answers
  // nothing after it has gone, so the closure does not run on a destroyed picker.
  albumSearch_.ask(listed_, state_->search.get(),
                   [this, listing = listed_](std::vector<std::size_t> places) {
                     showAlbums(listing, std::move(places));
                   });
}

void LibraryAlbumPicker::showAlbums(AlbumSearch::Listing listing, std::vector<std::size_t> places) {
  // The listing and its places change together and before setItems(), because the closures given
  // to the grid look albums up through them.
  listing_ = std::move(listing);
  places_ = std::move(places);
  pictures_.clear();
  empty_->setVisible(places_.empty());
  grid_->setItems(keysOf(*listing_, places_),
                  {[this](std::size_t at, QWidget* parent) {
                     LibraryTile* tile = makeTile(parent);
                     // Keeps the place rather than the album, which is looked up at the press.
                     QObject::connect(tile, &QAbstractButton::clicked, this, [this, at] {
                       AlbumPicking::open(inputs_.board, inputs_.shelf, albumAt(at), inputs_.choice,
                                          state_);
                     });
                     return tile;
                   },
                   [this](std::size_t at, LibraryTile& tile) { dressAlbum(at, tile); }});
}

void LibraryAlbumPicker::showPictures(std::vector<LibraryPicture> pictures) {
  pictures_ = std::move(pictures);
  // A null listing tells the follower of the download that the grid no longer holds albums.
  listing_.reset();
  places_.clear();
  grid_->setItems(keysOf(pictures_),
                  {[this](std::size_t at, QWidget* parent) {
                     LibraryTile* tile = makeTile(parent);
                     QObject::connect(tile, &QAbstractButton::clicked, this, [this, at] {
                       AlbumPicking::tap(pictures_[at], *inputs_.choice, *state_);
                     });
                     return tile;
                   },
                   [this](std::size_t at, LibraryTile& tile) { dressPicture(at, tile); }});
}

// Makes the bare tile for both kinds of item; dressAlbum() or dressPicture() gives it its name,
// picture and marks.
LibraryTile* LibraryAlbumPicker::makeTile(QWidget* parent) const {
  auto* tile = new LibraryTile(previews_, parent);
  // Lets a tile take the focus by Tab as well as by a click.
  tile->setFocusPolicy(Qt::StrongFocus);
  return tile;
}

// Runs on the same tile more than once, from the grid and from the follower of the download, so it
// sets each property outright rather than relying on what was there.
void LibraryAlbumPicker::dressAlbum(std::size_t at, LibraryTile& tile) {
  const LibraryAlbum& album = albumAt(at);
  tile.setObjectName(qt("library.album." + album.id));
  tile.setAccessibleName(qt(album.title));
  tile.setPicture(album.address, "", album.file);
  tile.setTitle(album.title);
  tile.setDetail(album.detail);
  tile.setSelected(false);
  const std::optional<std::string>& opening = state_->opening.get();
  // While one album downloads, the album tiles are disabled, the downloading one too, so a press
  // cannot start a second download.
  tile.setEnabled(!opening);
  // An empty optional equals no id, so without a download no tile is busy.
  const bool busy = opening == album.id;
  // BusyMark gives itself this object name, and the two must stay the same for the mark to be
  // found.
  const bool marked = tile.findChild<QWidget*>("library.busy") != nullptr;
  // Touched only on a change, as each new mark brings a new spinner with it.
  if (busy != marked) tile.setCorner(busy ? new BusyMark(main_) : nullptr);
}

void LibraryAlbumPicker::dressPicture(std::size_t at, LibraryTile& tile) {
  const LibraryPicture& picture = pictures_[at];
  const std::vector<LibraryPicture>& chosen = inputs_.choice->chosen.get();
  // 0 means not chosen, which the selection, the badge and its text below all rely on.
  const std::size_t place = placeOf(picture, chosen);
  tile.setObjectName(qt("library.picture." + picture.id));
  tile.setAccessibleName(qt(picture.title));
  tile.setPicture(picture.address, "", picture.file);
  tile.setTitle(picture.title);
  tile.setDetail(picture.file ? "On this computer" : "Downloads when added");
  // With the whole album wanted every tile is selected but none has a badge, since nothing is then
  // chosen singly.
  tile.setSelected(place > 0 || inputs_.choice->whole.get());
  const auto* badge = tile.findChild<QLabel*>("library.badge");
  const QString mark = place > 0 ? qt(chosenMark(place, chosen.size())) : QString();
  // Compares the text, not just whether there is a badge, because a picture that stays chosen can
  // change its mark: picking a second one turns the first one's "Chosen" into its ordinal.
  if ((badge ? badge->text() : QString()) != mark) {
    tile.setCorner(place > 0 ? chosenBadge(place, chosen.size()) : nullptr);
  }
}

}  // namespace QovVovividir
