/*
 * Lists the displays that show a picture and gives each an identity that can be stored and found
 * again. On X11, online walks every X screen's RandR outputs, collecting a hash of each EDID and a
 * connector name, and makes the identities only after the walk, when it is known which EDIDs occur
 * twice. The identity is the EDID hash, the connector, or both joined by "/", and find relies on
 * that "/" to match a monitor whose twin has come or gone. Each call opens a connection of its own
 * and closes it on return.
 */
#include "Platform/Capture/Screen/Displays.h"

#include <openssl/evp.h>
#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

#include "Platform/Capture/Screen/WaylandOutputs.h"
#include "Platform/Capture/Screen/XcbReply.h"

namespace Platform {

namespace {

template <typename Reply>
using Owned = XcbReply<Reply>;

struct Disconnect {
  void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// The longest EDID read: 256 blocks of 128 bytes, in 32-bit units.
constexpr std::uint32_t longestEDID = 256 * 128 / 4;

// An output without the property, a failed reply or data not made of bytes all give an empty
// vector, which uuidOfEDID turns into no UUID, so the display falls back to its connector.
std::vector<std::uint8_t> edidOf(xcb_connection_t* connection, xcb_randr_output_t output,
                                 xcb_atom_t edid) {
  if (edid == XCB_ATOM_NONE) return {};
  const Owned<xcb_randr_get_output_property_reply_t> reply(xcb_randr_get_output_property_reply(
      connection,
      xcb_randr_get_output_property(connection, output, edid, XCB_ATOM_ANY, 0, longestEDID, 0, 0),
      nullptr));
  if (!reply || reply->format != 8) return {};
  const int length = xcb_randr_get_output_property_data_length(reply.get());
  const std::uint8_t* data = xcb_randr_get_output_property_data(reply.get());
  if (length <= 0 || data == nullptr) return {};
  return {data, data + length};
}

// The 1 asks for the atom only if it already exists; otherwise the answer is XCB_ATOM_NONE, which
// edidOf takes to mean there is no EDID to read.
xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name) {
  const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()),
      nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

std::vector<Displays::Display> Displays::online() const {
  if (screensOnWayland(display_)) return waylandOutputs();
  std::vector<Display> displays;
  const std::unique_ptr<xcb_connection_t, Disconnect> connection(
      xcb_connect(display_.empty() ? nullptr : display_.c_str(), nullptr));
  // xcb_connect hands back a connection object even when it fails, and that object must be
  // disconnected too, which is why the pointer owns it before the check.
  if (!connection || xcb_connection_has_error(connection.get()) != 0) return displays;
  xcb_connection_t* x = connection.get();
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(x, &xcb_randr_id);
  if (randr == nullptr || randr->present == 0) return displays;
  // A RandR client states the version it speaks before its other requests; 1.3 is the one that
  // brought the "current" screen resources request used below.
  const Owned<xcb_randr_query_version_reply_t> version(
      xcb_randr_query_version_reply(x, xcb_randr_query_version(x, 1, 3), nullptr));
  if (!version) return displays;
  const xcb_atom_t edid = atomNamed(x, "EDID");

  // The EDID's UUID text of each display, to find the twins once all are known.
  std::vector<std::optional<std::string>> edidUUIDs;
  std::vector<std::string> connectors;
  int externals = 0;
  int screen = 0;
  for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(x)); screens.rem > 0;
       xcb_screen_next(&screens), ++screen) {
    // The "current" request answers from what the server already knows instead of probing the
    // outputs again, which can be slow.
    const Owned<xcb_randr_get_screen_resources_current_reply_t> resources(
        xcb_randr_get_screen_resources_current_reply(
            x, xcb_randr_get_screen_resources_current(x, screens.data->root), nullptr));
    if (!resources) continue;
    const xcb_randr_output_t* outputs =
        xcb_randr_get_screen_resources_current_outputs(resources.get());
    const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
    for (int i = 0; i < count; ++i) {
      const Owned<xcb_randr_get_output_info_reply_t> info(xcb_randr_get_output_info_reply(
          x, xcb_randr_get_output_info(x, outputs[i], resources->config_timestamp), nullptr));
      // A connected output without a CRTC is switched off and shows nothing.
      if (!info || info->connection != XCB_RANDR_CONNECTION_CONNECTED || info->crtc == XCB_NONE) {
        continue;
      }
      const Owned<xcb_randr_get_crtc_info_reply_t> crtc(xcb_randr_get_crtc_info_reply(
          x, xcb_randr_get_crtc_info(x, info->crtc, resources->config_timestamp), nullptr));
      if (!crtc || crtc->width == 0 || crtc->height == 0) continue;
      const std::string output(
          reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
          static_cast<std::size_t>(xcb_randr_get_output_info_name_length(info.get())));
      // Counted only once the output has passed every check, so the numbers have no gaps and run
      // on across X screens. With eDP-1, HDMI-1 and DP-1 lit, in that order, the names are the
      // built-in display, Display 1 and Display 2.
      if (!isBuiltIn(output)) ++externals;
      Display display;
      display.id = outputs[i];
      // edidUUIDs, connectors and displays are parallel lists. All three grow after the last
      // `continue`, so that one index means the same display in each.
      edidUUIDs.push_back(uuidOfEDID(edidOf(x, outputs[i], edid)));
      connectors.push_back(connectorOf(screen, output));
      display.width = crtc->width;
      display.height = crtc->height;
      display.name = nameOf(output, externals, display.width, display.height);
      displays.push_back(std::move(display));
    }
  }
  // A twin may come later in the walk, so sharing can only be judged now. Displays without an EDID
  // are never counted as twins of each other.
  for (std::size_t i = 0; i < displays.size(); ++i) {
    const bool shared = edidUUIDs[i] && std::count(edidUUIDs.begin(), edidUUIDs.end(),
                                                   edidUUIDs[i]) > 1;
    displays[i].uuid = identityOf(edidUUIDs[i], connectors[i], shared);
  }
  return displays;
}

// The result points into `online` and is good only while that vector lives unchanged.
const Displays::Display* Displays::find(const std::vector<Display>& online,
                                        std::string_view uuid) {
  const auto exact = std::find_if(online.begin(), online.end(),
                                  [&](const Display& display) { return display.uuid == uuid; });
  if (exact != online.end()) return &*exact;
  // Only an EDID's identity with a twin has a part before "/"; so a connector alone, which is
  // never the EDID's part of another identity, matches only itself.
  const auto edidPart = [](std::string_view identity) {
    return identity.substr(0, identity.find('/'));
  };
  const std::string_view wanted = edidPart(uuid);
  // A stored "A/HDMI-1" finds a display that is now just "A", and a stored "A" finds the first of
  // "A/DP-1" and "A/DP-2".
  const bool storedWithTwin = wanted.size() != uuid.size();
  const auto twin = std::find_if(online.begin(), online.end(), [&](const Display& display) {
    const bool hasTwin = display.uuid.find('/') != std::string::npos;
    return (storedWithTwin || hasTwin) && edidPart(display.uuid) == wanted;
  });
  return twin == online.end() ? nullptr : &*twin;
}

std::string Displays::identityOf(const std::optional<std::string>& edidUUID,
                                 std::string_view connector, bool edidShared) {
  if (!edidUUID) return std::string(connector);
  if (!edidShared) return *edidUUID;
  return *edidUUID + "/" + std::string(connector);
}

std::string Displays::connectorOf(int screen, std::string_view output) {
  if (screen == 0) return std::string(output);
  return std::to_string(screen) + ":" + std::string(output);
}

std::optional<std::string> Displays::uuidOfEDID(std::span<const std::uint8_t> edid) {
  if (edid.empty()) return std::nullopt;
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  // SHA-256 gives 32 bytes, of which the first 16 are written out below.
  if (EVP_Digest(edid.data(), edid.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length < 16) {
    return std::nullopt;
  }
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string text;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    // The high half of the byte comes first, so 0xA5 is written "A5".
    text += hex[digest[static_cast<std::size_t>(i)] >> 4];
    text += hex[digest[static_cast<std::size_t>(i)] & 0x0F];
  }
  return text;
}

// Connector names end in a number, as in "eDP-1", so only the start is compared.
bool Displays::isBuiltIn(std::string_view output) {
  return output.starts_with("eDP") || output.starts_with("LVDS") || output.starts_with("DSI");
}

std::string Displays::nameOf(std::string_view output, int externalNumber, int width, int height) {
  const std::string label =
      isBuiltIn(output) ? "Built-in display" : "Display " + std::to_string(externalNumber);
  return label + " (" + std::to_string(width) + " \u00D7 " + std::to_string(height) + ")";
}

}  // namespace Platform
