#pragma once

namespace SceneCore {

// The pointer distances of the scene editor's gestures, in view points.
namespace Reach {

// A resize handle is hit within this distance of it along both axes.
inline constexpr double handle = 8;
// A box's handles are laid out on the box grown about its centre to at least this size.
inline constexpr double handleSpread = 32;
// A layer is hit inside its box grown about its centre to at least this size on each axis.
inline constexpr double body = 8;
// A press becomes a drag once the pointer has moved this far in a straight line.
inline constexpr double drag = 3;
// How near a moved or resized edge must come to a guide to snap to it.
inline constexpr double snap = 8;
// The smallest size on screen to which a box can be resized.
inline constexpr double smallestBox = 16;

}  // namespace Reach

}  // namespace SceneCore
