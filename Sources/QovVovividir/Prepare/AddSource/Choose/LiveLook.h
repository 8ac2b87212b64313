#pragma once

#include <QWidget>

#include <optional>

#include "StreamBase/SourceID.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

// The live picture of the source being tried out, asked of the engine twice a second, on black
// with the hatch while there is none. Without a trial nothing is ever asked. Main queue only.
class LiveLook final : public QWidget {
 public:
  // `width` in points; the picture is 16:9.
  LiveLook(Studio::Rig& rig, std::optional<StreamBase::SourceID> trial, double width,
           QWidget* parent = nullptr);
};

}  // namespace QovVovividir
