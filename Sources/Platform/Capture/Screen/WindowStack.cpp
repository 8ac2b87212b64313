#include "Platform/Capture/Screen/WindowStack.h"

#include <unistd.h>
#include <xcb/composite.h>

#include <algorithm>
#include <cstring>

#include "Platform/Capture/Screen/XcbReply.h"

namespace Platform {

namespace {

template <typename Reply>
using Owned = XcbReply<Reply>;

// A window manager's frame holds its client, sometimes in a wrapper of its own.
constexpr int deepestClient = 3;

bool overlap(const xcb_rectangle_t& a, const xcb_rectangle_t& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

// The part of `rectangle` inside `area`; of no size when none is.
xcb_rectangle_t clipped(const xcb_rectangle_t& rectangle, const xcb_rectangle_t& area) {
  const int left = std::max<int>(rectangle.x, area.x);
  const int top = std::max<int>(rectangle.y, area.y);
  const int right = std::min<int>(rectangle.x + rectangle.width, area.x + area.width);
  const int bottom = std::min<int>(rectangle.y + rectangle.height, area.y + area.height);
  if (right <= left || bottom <= top) return {};
  return {static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
          static_cast<std::uint16_t>(right - left), static_cast<std::uint16_t>(bottom - top)};
}

}  // namespace

WindowStack::WindowStack(xcb_connection_t* x, xcb_window_t root)
    : x_(x), root_(root), process_(static_cast<std::uint32_t>(getpid())) {
  static constexpr char name[] = "_NET_WM_PID";
  const Owned<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
      x_, xcb_intern_atom(x_, 0, sizeof name - 1, name), nullptr));
  if (atom) processAtom_ = atom->atom;
  // Property changes too: the wallpaper's is one of them.
  const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(x_, root_, XCB_CW_EVENT_MASK, &events);
}

bool WindowStack::restacks(std::uint8_t type) {
  switch (type) {
    case XCB_CREATE_NOTIFY:
    case XCB_DESTROY_NOTIFY:
    case XCB_UNMAP_NOTIFY:
    case XCB_MAP_NOTIFY:
    case XCB_REPARENT_NOTIFY:
    case XCB_CONFIGURE_NOTIFY:
    case XCB_GRAVITY_NOTIFY:
    case XCB_CIRCULATE_NOTIFY:
      return true;
    default:
      return false;
  }
}

void WindowStack::refresh(const xcb_rectangle_t& area) {
  ours_.clear();
  mapped_.clear();
  overlapping_.clear();
  const Owned<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(x_, xcb_query_tree(x_, root_), nullptr));
  if (!tree) {
    watchOverlapping();
    return;
  }
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const auto count = static_cast<std::size_t>(std::max(0, xcb_query_tree_children_length(tree.get())));
  attributes_.resize(count);
  geometries_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    attributes_[i] = xcb_get_window_attributes(x_, children[i]);
    geometries_[i] = xcb_get_geometry(x_, children[i]);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const Owned<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(x_, attributes_[i], nullptr));
    const Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(x_, geometries_[i], nullptr));
    if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
        attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT) {
      continue;
    }
    const int border = geometry->border_width;
    const xcb_rectangle_t frame{static_cast<std::int16_t>(geometry->x),
                                static_cast<std::int16_t>(geometry->y),
                                static_cast<std::uint16_t>(geometry->width + 2 * border),
                                static_cast<std::uint16_t>(geometry->height + 2 * border)};
    mapped_.push_back({children[i], attributes->visual, frame, geometry->border_width});
  }
  // Forget the windows that ended; an id the server hands out again is asked about anew.
  std::erase_if(known_, [&](const Known& known) {
    return std::find(children, children + count, known.id) == children + count;
  });
  for (const Window& window : mapped_) {
    if (!isOurs(window.id)) continue;
    const xcb_rectangle_t part = clipped(window.frame, area);
    if (part.width > 0) ours_.push_back(part);
  }
  for (const Window& window : mapped_) {
    if (isOurs(window.id)) continue;
    if (std::any_of(ours_.begin(), ours_.end(),
                    [&](const xcb_rectangle_t& part) { return overlap(part, window.frame); })) {
      overlapping_.push_back(window);
    }
  }
  watchOverlapping();
}

bool WindowStack::isOurs(xcb_window_t window) {
  const auto known = std::find_if(known_.begin(), known_.end(),
                                  [&](const Known& each) { return each.id == window; });
  if (known != known_.end()) return known->ours;
  const bool ours = carriesOurProcess(window, 0);
  known_.push_back({window, ours});
  return ours;
}

bool WindowStack::carriesOurProcess(xcb_window_t window, int depth) {
  if (processAtom_ == XCB_ATOM_NONE) return false;
  const Owned<xcb_get_property_reply_t> property(xcb_get_property_reply(
      x_, xcb_get_property(x_, 0, window, processAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr));
  if (property && property->format == 32 && property->value_len == 1 && property->length >= 1) {
    std::uint32_t process = 0;
    std::memcpy(&process, xcb_get_property_value(property.get()), sizeof process);
    if (process == process_) return true;
  }
  if (depth + 1 >= deepestClient) return false;
  const Owned<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(x_, xcb_query_tree(x_, window), nullptr));
  if (!tree) return false;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  const int count = xcb_query_tree_children_length(tree.get());
  for (int i = 0; i < count; ++i) {
    if (carriesOurProcess(children[i], depth + 1)) return true;
  }
  return false;
}

void WindowStack::watchOverlapping() {
  // Let go of the windows that no longer overlap ours (or ended: the server then refuses, and
  // its refusal is an event nobody waits for).
  std::erase_if(watched_, [&](const Watched& watched) {
    const bool still = std::any_of(overlapping_.begin(), overlapping_.end(),
                                   [&](const Window& window) { return window.id == watched.id; });
    if (!still) {
      xcb_damage_destroy(x_, watched.damage);
      xcb_composite_unredirect_window(x_, watched.id, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    }
    return !still;
  });
  for (const Window& window : overlapping_) {
    if (std::any_of(watched_.begin(), watched_.end(),
                    [&](const Watched& watched) { return watched.id == window.id; })) {
      continue;
    }
    xcb_composite_redirect_window(x_, window.id, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    const xcb_damage_damage_t damage = xcb_generate_id(x_);
    xcb_damage_create(x_, damage, window.id, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    watched_.push_back({window.id, damage});
  }
}

bool WindowStack::watches(xcb_damage_damage_t damage) const {
  return std::any_of(watched_.begin(), watched_.end(),
                     [&](const Watched& watched) { return watched.damage == damage; });
}

}  // namespace Platform
