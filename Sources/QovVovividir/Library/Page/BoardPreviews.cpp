#include "QovVovividir/Library/Page/BoardPreviews.h"

#include <memory>

#include "BrevaneLibrary/LibraryPreviews.h"

namespace QovVovividir {

PreviewSource boardPreviews(Platform::MainQueue& main, const Studio::LibraryBoard& board) {
  const BrevaneLibrary::ContentLibrary& library = board.library();
  std::shared_ptr<BrevaneLibrary::PreviewStore> store;
  // The store names its folder as the library names the church's: under the same parent, by
  // the church id's last component.
  if (!library.root().empty()) {
    store = std::make_shared<BrevaneLibrary::PreviewStore>(
        library.churchID(), std::make_shared<BrevaneLibrary::LibraryPreviews>(library.api()),
        library.root().parent_path(), fetchesAtOnce);
  }
  return PreviewSource::make(main, std::move(store), library.root());
}

}  // namespace QovVovividir
