#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "BrevaneLibrary/ContentLibrary.h"
#include "BrevaneLibrary/RozuvaPictures.h"
#include "BrevaneWeb/WebAccount.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Studio/Library/CountdownShelf.h"
#include "Studio/Library/LibraryBoard.h"

namespace Studio {

// What the app shell opens beside an opened church's studio and drops with it: the board of the
// church's content library and its countdown shelf.
struct ChurchLibrary {
  std::shared_ptr<LibraryBoard> board;
  std::shared_ptr<CountdownShelf> shelf;

  // The board shows what the library folder holds at once; the shelf, told of its loads
  // through `loaded`, starts its first load.
  static ChurchLibrary open(Platform::MainQueue& main, std::string churchID,
                            std::shared_ptr<BrevaneWeb::WebAccount> account,
                            BrevaneLibrary::RozuvaPictures pictures,
                            std::optional<std::filesystem::path> fontFolder,
                            CountdownShelf::Loaded loaded,
                            std::filesystem::path folder =
                                BrevaneLibrary::ContentLibrary::defaultFolder());
};

}  // namespace Studio
