#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Observe/Observable.h"
#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "QovVovividir/Prepare/AddSource/Sheet/MadePages.h"
#include "StreamBase/SourceID.h"
#include "Studio/Inputs/Choices/SourceChoice.h"
#include "Studio/Inputs/SavedInput.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

// What the add-a-source wizard hands the step that finds and chooses the sources of a device,
// file or link kind. The wizard owns the values; the step reads and writes `chosen` and
// `problem` (the wizard follows every change: a new choice starts or ends the try-out) and
// shows `trial`, the try-out the wizard keeps running. All of it outlives the step's widget;
// `chosen` and `problem` are written after the step went only while `pages` is not closed.
struct ChooseStepInputs {
  Studio::Rig& rig;
  AddKind kind;
  // The saved inputs the step offers to add again as they are, and the action that does it.
  std::vector<Studio::SavedInput> existing;
  std::function<void(const Studio::SavedInput&)> addExisting;
  Platform::Observable<std::vector<Studio::SourceChoice>>& chosen;
  Platform::Observable<std::optional<std::string>>& problem;
  const Platform::Observable<std::optional<StreamBase::SourceID>>& trial;
  // The pages the wizard's makes wrote: shared with the makes, which may end after the step.
  std::shared_ptr<MadePages> pages;
};

// Makes the choose step afresh each time the choose page is shown; none given: the page shows
// only the sources already chosen.
using ChooseStepFactory = std::function<std::unique_ptr<QWidget>(const ChooseStepInputs&)>;

}  // namespace QovVovividir
