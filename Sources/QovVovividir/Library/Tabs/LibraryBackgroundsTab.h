#pragma once

#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Library/Page/LibraryPage.h"
#include "Studio/Library/BackgroundGroup.h"

class QScrollArea;
class QVBoxLayout;

namespace QovVovividir {

// The Backgrounds tab's body: "Backgrounds appear here once there is internet." while the
// board has no backgrounds listing, else the open pack's view when the page's open item is one
// of the board's packs, else the grid of the packs the search keeps. It keeps nothing of its
// own: whenever what it shows changes on the board or the page, its content is made again.
// It lays its grids out for the scroll area it is placed in, so it shows nothing before it is
// in one. Main queue only.
class LibraryBackgroundsTab final : public QWidget {
 public:
  explicit LibraryBackgroundsTab(LibraryPage page, QWidget* parent = nullptr);
  ~LibraryBackgroundsTab() override;
  LibraryBackgroundsTab(const LibraryBackgroundsTab&) = delete;
  LibraryBackgroundsTab& operator=(const LibraryBackgroundsTab&) = delete;

  // The content made last, none before the tab was in a scroll area.
  QWidget* content() const { return content_; }

 protected:
  bool event(QEvent* event) override;

 private:
  struct Shown {
    bool listed = false;
    std::string search;
    std::optional<Studio::BackgroundGroup> open;
    std::vector<Studio::BackgroundGroup> groups;
    // The downloaded pictures of each pack's first stills, which its card shows; the open
    // pack's view and every card's state line follow the board themselves.
    std::vector<std::optional<std::filesystem::path>> pictures;
    bool operator==(const Shown&) const = default;
  };

  Shown read() const;
  void remake();

  const LibraryPage page_;
  QVBoxLayout* slot_;
  QWidget* content_ = nullptr;
  std::optional<Shown> shown_;
  Shown read_;
  Observations observations_;
};

// The tab's body over the page, for the page's map of bodies.
QWidget* makeBackgroundsTab(const LibraryPage& page);

}  // namespace QovVovividir
