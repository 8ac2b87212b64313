#pragma once

#include <QWidget>

#include <vector>

#include "BrevaneLibrary/ContentItem.h"
#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Library/Cards/DownloadLine.h"

class QLabel;

namespace Studio {
class LibraryBoard;
}

namespace QovVovividir {

class StateLine;

// How an item or a group of items stands on this computer, following the board: its status
// line and, under it in amber and wrapped, why the first refused item was refused. The board
// outlives the widget. Main queue only.
class LibraryDownloadState final : public QWidget {
 public:
  LibraryDownloadState(Platform::MainQueue& main, const Studio::LibraryBoard& board,
                       std::vector<BrevaneLibrary::ContentItem> items, QWidget* parent = nullptr);

  const DownloadLine& shown() const { return read_; }

 private:
  const Studio::LibraryBoard& board_;
  const std::vector<BrevaneLibrary::ContentItem> items_;
  StateLine* line_;
  QLabel* refusal_;
  DownloadLine read_;
  Observations observations_;
};

}  // namespace QovVovividir
