#pragma once

#include <optional>
#include <string>

#include "Platform/Observe/Observable.h"

namespace QovVovividir {

// The album picker's own state. It is shared with the picker's album download, which may end
// after the picker has gone and still writes here. Main queue only.
struct PickerState {
  // The text typed into the search field.
  Platform::Observable<std::string> search{{}};
  // Why the last album download failed, until the next press.
  Platform::Observable<std::optional<std::string>> problem{std::nullopt};
  // The id of the album downloading now; every album is disabled meanwhile.
  Platform::Observable<std::optional<std::string>> opening{std::nullopt};
};

}  // namespace QovVovividir
