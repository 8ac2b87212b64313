#pragma once

#include <QWidget>

#include <array>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Library/LibraryShelf.h"

class QAbstractButton;

namespace QovVovividir {

// The strip of the four shelves' tabs, "library.tab." and the shelf's word, in the shelves'
// order: the tab of the caller's shelf is drawn as current (and checked for accessibility), and
// pressing a tab writes its shelf there and nothing else. The shelf belongs to the caller and
// must outlive the strip. Main queue only.
class LibraryShelfTabs final : public QWidget {
 public:
  LibraryShelfTabs(Platform::MainQueue& main, Platform::Observable<Studio::LibraryShelf>& shelf,
                   QWidget* parent = nullptr);

 private:
  void showCurrent();

  Platform::Observable<Studio::LibraryShelf>& shelf_;
  std::array<QAbstractButton*, Studio::allLibraryShelves.size()> tabs_{};
  Studio::LibraryShelf current_;
  Observations observations_;
};

}  // namespace QovVovividir
