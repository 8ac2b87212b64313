#pragma once

#include <functional>
#include <memory>

#include "Studio/After/ClipsFlow.h"

class QWidget;

namespace QovVovividir {

// Takes a recording from anywhere for the clip flow: a window-modal chooser over `over` for one
// MPEG-4 or QuickTime movie, opening in the board's recordings folder. When a file is chosen it
// runs `then` and starts the flow again with that file; cancelled, nothing happens. `closed`
// runs whenever the chooser goes, answered or not (while `over` lives). Main queue only.
namespace VideoImporter {

void choose(QWidget& over, std::shared_ptr<Studio::ClipsFlow> clips, std::function<void()> then,
            std::function<void()> closed = {});

}  // namespace VideoImporter

}  // namespace QovVovividir
