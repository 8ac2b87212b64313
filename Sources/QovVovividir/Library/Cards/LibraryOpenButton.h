#pragma once

#include <memory>
#include <string>

#include "QovVovividir/Kit/Controls/QovButton.h"

namespace QovVovividir {

class LibraryState;

// The "Open" button of an item's card: it opens the item inside its tab. Spoken as "Open" and
// the item's name; "library.open." and the item's key. Main queue only.
class LibraryOpenButton final : public QovButton {
 public:
  // `id` names the item inside its tab (what the tab looks up when it is opened), `key` is the
  // item's key in the library.
  LibraryOpenButton(std::shared_ptr<LibraryState> state, const std::string& name,
                    const std::string& id, const std::string& key, QWidget* parent = nullptr);
};

}  // namespace QovVovividir
