/*
 * Builds the library board and the countdown shelf for a church, and starts the shelf's first load
 * before handing both over.
 */
#include "Studio/Library/ChurchLibrary.h"

#include <utility>

namespace Studio {

ChurchLibrary ChurchLibrary::open(Platform::MainQueue& main, std::string churchID,
                                  std::shared_ptr<BrevaneWeb::WebAccount> account,
                                  BrevaneLibrary::RozuvaPictures pictures,
                                  std::optional<std::filesystem::path> fontFolder,
                                  CountdownShelf::Loaded loaded, std::filesystem::path folder) {
  ChurchLibrary opened{
      LibraryBoard::make(main, std::move(churchID), std::move(account), std::move(folder)),
      CountdownShelf::make(main, std::move(pictures), std::move(fontFolder))};
  // Assigned before load(), because publish() calls `loaded` for the results it shows.
  opened.shelf->loaded = std::move(loaded);
  opened.shelf->load();
  return opened;
}

}  // namespace Studio
