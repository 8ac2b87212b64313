#pragma once

#include <memory>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "QovVovividir/Library/Page/LibraryState.h"
#include "QovVovividir/Library/Previews/PreviewSource.h"
#include "Studio/Library/CountdownShelf.h"
#include "Studio/Library/LibraryBoard.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

// What the Library page and each of its tabs work over: the church's library board and countdown
// shelf, the studio its items are used in, the window's way to renew the sign-in, the page's
// state and where its previews come from. A plain value; copies share all of it. The main
// queue, the studio and the sign-in action outlive the page.
struct LibraryPage {
  Platform::MainQueue* main = nullptr;
  std::shared_ptr<Studio::LibraryBoard> board;
  std::shared_ptr<Studio::CountdownShelf> countdowns;
  // None where items cannot be used in a scene or on Next.
  Studio::Rig* rig = nullptr;
  const Platform::Observable<SignInAction>* signInAgain = nullptr;
  std::shared_ptr<LibraryState> state;
  PreviewSource previews;
};

}  // namespace QovVovividir
