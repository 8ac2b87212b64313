#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

// One of the eight grips of a selected box, clockwise from the top-left corner.
enum class Handle { topLeft, top, topRight, right, bottomRight, bottom, bottomLeft, left };

// How the box's width follows the pointer's movement across: -1 for a handle on the left
// edge, +1 on the right edge, 0 for the top and bottom handles.
constexpr int widthSign(Handle handle) {
  switch (handle) {
    case Handle::topLeft:
    case Handle::bottomLeft:
    case Handle::left:
      return -1;
    case Handle::topRight:
    case Handle::right:
    case Handle::bottomRight:
      return 1;
    case Handle::top:
    case Handle::bottom:
      return 0;
  }
  return 0;
}

// How the box's height follows the pointer's movement down: -1 on the top edge, +1 on the
// bottom edge, 0 for the left and right handles.
constexpr int heightSign(Handle handle) {
  switch (handle) {
    case Handle::topLeft:
    case Handle::top:
    case Handle::topRight:
      return -1;
    case Handle::bottomRight:
    case Handle::bottom:
    case Handle::bottomLeft:
      return 1;
    case Handle::right:
    case Handle::left:
      return 0;
  }
  return 0;
}

// The case name, which is also its JSON text.
std::string_view rawValue(Handle handle);
// The handle named exactly by the text; otherwise absent.
std::optional<Handle> handleFromRawValue(std::string_view text);

}  // namespace SceneCore

template <>
inline constexpr auto StreamBase::caseTexts<SceneCore::Handle> =
    StreamBase::makeCaseTexts<SceneCore::Handle>("Handle",
                                                 {{SceneCore::Handle::topLeft, "topLeft"},
                                                  {SceneCore::Handle::top, "top"},
                                                  {SceneCore::Handle::topRight, "topRight"},
                                                  {SceneCore::Handle::right, "right"},
                                                  {SceneCore::Handle::bottomRight, "bottomRight"},
                                                  {SceneCore::Handle::bottom, "bottom"},
                                                  {SceneCore::Handle::bottomLeft, "bottomLeft"},
                                                  {SceneCore::Handle::left, "left"}});

namespace SceneCore {

// Clockwise from the top-left corner.
inline constexpr auto allHandles = StreamBase::caseTexts<Handle>.values();

}  // namespace SceneCore
