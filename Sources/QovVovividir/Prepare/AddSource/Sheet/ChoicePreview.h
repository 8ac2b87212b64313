#pragma once

#include <QWidget>

#include <optional>

#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "StreamBase/SourceID.h"
#include "Studio/Inputs/Choices/SourceChoice.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

// What the name page shows of a single chosen source: the live picture of the try-out while
// one runs, a file's thumbnail at 400 pt, else the kind's mark at 64 pt in a frame 120 high;
// nothing without a kind. The rig outlives it.
QWidget* choicePreview(Studio::Rig& rig, const Studio::SourceChoice& choice,
                       std::optional<AddKind> kind,
                       const std::optional<StreamBase::SourceID>& trial);

inline constexpr double previewWidth = 400;

}  // namespace QovVovividir
