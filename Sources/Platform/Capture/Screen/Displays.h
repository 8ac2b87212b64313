#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The screens of the X server that show a picture now, with an identity that stays the same
// across restarts and a name a person recognises.
struct Displays {
  struct Display {
    std::uint32_t id = 0;  // the RandR output while it stays connected
    std::string uuid;      // the lasting identity, as `identityOf` makes it
    std::string name;      // "Built-in display (1920 × 1080)", "Display 2 (3840 × 2160)"
    int width = 0;
    int height = 0;

    bool operator==(const Display&) const = default;
  };

  // The X display to ask (":1"); empty for the session's own ($DISPLAY).
  explicit Displays(std::string display = {}) : display_(std::move(display)) {}

  // Every connected output that shows a picture (a CRTC of some size), screen by screen in
  // RandR's order; an output whose answers fail is left out. None when there
  // is no X server to ask. In a Wayland session (see `screensOnWayland`) the compositor's
  // outputs instead (`waylandOutputs`).
  std::vector<Display> online() const;

  // The display whose identity was stored as `uuid`: the one that has it now, else the first
  // whose EDID part is the same (one of two identical monitors was unplugged, or a monitor
  // kept from before it had a twin); none when no display matches.
  static const Display* find(const std::vector<Display>& online, std::string_view uuid);

  // A display's identity: the UUID text of its EDID when no other connected display has the
  // same EDID; with a twin, that text, "/" and the connector; without an EDID, the connector.
  // The connector is the RandR output's name, on X screens after the first preceded by the
  // screen's number and ":" ("1:HDMI-1").
  static std::string identityOf(const std::optional<std::string>& edidUUID,
                                std::string_view connector, bool edidShared);
  static std::string connectorOf(int screen, std::string_view output);

  // The UUID text (upper-case hexadecimal, 8-4-4-4-12) of the first 16 bytes of the EDID's
  // SHA-256; absent for an empty EDID.
  static std::optional<std::string> uuidOfEDID(std::span<const std::uint8_t> edid);

  // "Built-in display" for the outputs of a built-in panel (eDP, LVDS, DSI), else "Display " and
  // the number of the external display; then " (W × H)".
  static std::string nameOf(std::string_view output, int externalNumber, int width, int height);
  static bool isBuiltIn(std::string_view output);

 private:
  std::string display_;
};

}  // namespace Platform
