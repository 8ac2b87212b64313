#pragma once

#include <QImage>

#include <string_view>

#include "QovVovividir/Kit/Look/KitStage.h"
#include "QovVovividir/Support/Grabs.h"

namespace MarkTests {

// Saves the stage as grabs/Destination/<state>.png and reads the file back as it was saved.
inline QImage grab(KitTests::Stage& stage, std::string_view state) {
  return ViewTests::savedGrab(stage, "Destination", state);
}

}  // namespace MarkTests
