/*
 * Finds the window's client leader through Qt's own X connection and deletes the leader's two
 * title properties. Each early return leaves everything untouched: another platform, no
 * connection, no leader property, or a window that leads itself.
 */
#include "QovVovividir/TessaryApp/ClientLeader.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace QovVovividir {

namespace {

using FreedByC = decltype(&std::free);

// Asks only for an atom that already exists, so a name unknown to the server gives XCB_ATOM_NONE
// and is not created. The reply is allocated with malloc, hence the free.
xcb_atom_t existingAtom(xcb_connection_t* x, const char* name) {
  const std::unique_ptr<xcb_intern_atom_reply_t, FreedByC> reply(
      xcb_intern_atom_reply(
          x, xcb_intern_atom(x, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  if (!reply) return XCB_ATOM_NONE;
  return reply->atom;
}

}  // namespace

void unnameClientLeader(QWidget& window) {
  // Qt's offscreen platform answers for X11 too, with no connection behind it.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* x = x11->connection();
  const xcb_atom_t leaderAtom = existingAtom(x, "WM_CLIENT_LEADER");
  if (leaderAtom == XCB_ATOM_NONE) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  // Reads without deleting, at most one 32-bit unit. A missing property or one of another type has
  // a value length of 0, not 4, and ends the function below.
  const std::unique_ptr<xcb_get_property_reply_t, FreedByC> leader(
      xcb_get_property_reply(x, xcb_get_property(x, 0, id, leaderAtom, XCB_ATOM_WINDOW, 0, 1),
                             nullptr),
      &std::free);
  if (!leader || xcb_get_property_value_length(leader.get()) != sizeof(xcb_window_t)) return;
  xcb_window_t leaderWindow = XCB_WINDOW_NONE;
  std::memcpy(&leaderWindow, xcb_get_property_value(leader.get()), sizeof leaderWindow);
  // A window that leads itself keeps the title it shows.
  if (leaderWindow == XCB_WINDOW_NONE || leaderWindow == id) return;
  xcb_delete_property(x, leaderWindow, XCB_ATOM_WM_NAME);
  // Unlike WM_NAME, this name has no predefined atom and must be looked up.
  const xcb_atom_t netName = existingAtom(x, "_NET_WM_NAME");
  if (netName != XCB_ATOM_NONE) xcb_delete_property(x, leaderWindow, netName);
  // The deletions are only queued until the connection is flushed.
  xcb_flush(x);
}

}  // namespace QovVovividir
