#pragma once

#include <string>
#include <vector>

#include "Platform/Capture/Screen/Displays.h"

namespace Platform {

// Whether screens come from the Wayland compositor and its screen-cast portal rather than an
// X server: for the session's own screens (no X display named) when the session is a Wayland
// one ($XDG_SESSION_TYPE) or there is no X server to ask ($DISPLAY unset).
bool screensOnWayland(const std::string& xDisplay);

// The outputs a Wayland compositor announces (wl_output), in its order, each with the size of
// its current mode as it shows (turned a quarter when the output is), its connector name
// ("DP-1") and maker's make and model. `id` is the output's global while it stays; the lasting
// identity is made of its name, make and model, as the text of a UUID. None when there is no
// compositor at `display` (empty for $WAYLAND_DISPLAY).
std::vector<Displays::Display> waylandOutputs(const std::string& display = {});

}  // namespace Platform
