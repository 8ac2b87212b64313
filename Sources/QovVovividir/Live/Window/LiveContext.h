#pragma once

#include <memory>
#include <optional>

#include "Platform/Observe/Observable.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "Studio/Library/CountdownShelf.h"

namespace QovVovividir {

// What every screen inside the live window may read beside the studio and the window state.
// The live window alone writes it; the screens follow its values while they are shown.
struct LiveContext {
  // The church's countdown designs; none until its models exist.
  std::shared_ptr<Studio::CountdownShelf> countdowns;
  // What of the maker's content the screens may offer; none while no church's library is open.
  Platform::Observable<std::optional<BrevaneContent>> brevaneContent{std::nullopt};
  // How to renew the sign-in with the maker, offered only while it must be renewed.
  Platform::Observable<SignInAction> signInAgain{SignInAction()};
};

}  // namespace QovVovividir
