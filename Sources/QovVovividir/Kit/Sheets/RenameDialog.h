#pragma once

#include <functional>
#include <string>

#include "QovVovividir/Kit/Sheets/TextSheet.h"

namespace QovVovividir {

// The dialog that gives something a new name: its title, a field with the placeholder "Name"
// that starts with the current name, "Cancel" and "Rename". Return in the field or "Rename"
// hands `done` the text exactly as typed, blank too (the owner's rename trims it and decides
// what an empty name means), and closes the dialog; "Cancel", Escape and the window's close
// only close it. Window-modal over its parent's window and deleted once closed: its owner
// opens it with `open()` and keeps a QPointer to it while it needs to know it is open.
class RenameDialog final : public TextSheet {
 public:
  struct Inputs {
    std::string title;
    std::string start;
    std::function<void(const std::string& typed)> done;
    // The stem of the field's and the buttons' identifiers.
    std::string id = "rename";
  };

  RenameDialog(Inputs inputs, QWidget* parent);
};

}  // namespace QovVovividir
