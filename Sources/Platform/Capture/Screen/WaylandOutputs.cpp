#include "Platform/Capture/Screen/WaylandOutputs.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace Platform {

namespace {

// The longest make, model or name kept; a compositor's strings are its own.
constexpr std::size_t longestWord = 256;

struct Output {
  std::uint32_t global = 0;
  wl_output* output = nullptr;
  std::string name;
  std::string make;
  std::string model;
  int width = 0;
  int height = 0;
  bool turned = false;
};

struct Seen {
  std::vector<std::unique_ptr<Output>> outputs;
};

std::string bounded(const char* text) {
  return text == nullptr ? std::string() : std::string(text, strnlen(text, longestWord));
}

void geometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char* make,
              const char* model, int32_t transform) {
  auto& output = *static_cast<Output*>(data);
  output.make = bounded(make);
  output.model = bounded(model);
  // The odd transforms turn the picture a quarter, so its sides change places.
  output.turned = (transform & 1) != 0;
}

void mode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
  auto& output = *static_cast<Output*>(data);
  if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
  output.width = width;
  output.height = height;
}

void done(void*, wl_output*) {}
void scale(void*, wl_output*, int32_t) {}
void name(void* data, wl_output*, const char* name) {
  static_cast<Output*>(data)->name = bounded(name);
}
void description(void*, wl_output*, const char*) {}

constexpr wl_output_listener outputListener{geometry, mode, done, scale, name, description};

void global(void* data, wl_registry* registry, uint32_t id, const char* interface,
            uint32_t version) {
  if (std::string_view(interface) != wl_output_interface.name) return;
  auto& seen = *static_cast<Seen*>(data);
  auto output = std::make_unique<Output>();
  output->global = id;
  output->output = static_cast<wl_output*>(
      wl_registry_bind(registry, id, &wl_output_interface, std::min<uint32_t>(version, 4)));
  if (output->output == nullptr) return;
  wl_output_add_listener(output->output, &outputListener, output.get());
  seen.outputs.push_back(std::move(output));
}

void globalRemoved(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener registryListener{global, globalRemoved};

struct Disconnect {
  void operator()(wl_display* display) const { wl_display_disconnect(display); }
};

}  // namespace

bool screensOnWayland(const std::string& xDisplay) {
  if (!xDisplay.empty()) return false;
  const char* session = std::getenv("XDG_SESSION_TYPE");
  const char* x = std::getenv("DISPLAY");
  return (session != nullptr && std::string_view(session) == "wayland") || x == nullptr ||
         *x == '\0';
}

std::vector<Displays::Display> waylandOutputs(const std::string& display) {
  std::vector<Displays::Display> displays;
  const std::unique_ptr<wl_display, Disconnect> connection(
      wl_display_connect(display.empty() ? nullptr : display.c_str()));
  if (!connection) return displays;
  Seen seen;
  wl_registry* registry = wl_display_get_registry(connection.get());
  if (registry == nullptr) return displays;
  wl_registry_add_listener(registry, &registryListener, &seen);
  // The first round trip brings the globals, the second what each output says of itself.
  const bool answered =
      wl_display_roundtrip(connection.get()) >= 0 && wl_display_roundtrip(connection.get()) >= 0;
  int externals = 0;
  for (const auto& output : seen.outputs) {
    if (answered && output->width > 0 && output->height > 0) {
      const std::string connector =
          output->name.empty() ? output->make + " " + output->model : output->name;
      if (!Displays::isBuiltIn(connector)) ++externals;
      Displays::Display each;
      each.id = output->global;
      const std::string identity = connector + '\n' + output->make + '\n' + output->model;
      each.uuid = Displays::uuidOfEDID(
                      {reinterpret_cast<const std::uint8_t*>(identity.data()), identity.size()})
                      .value_or(connector);
      each.width = output->turned ? output->height : output->width;
      each.height = output->turned ? output->width : output->height;
      each.name = Displays::nameOf(connector, externals, each.width, each.height);
      displays.push_back(std::move(each));
    }
    wl_output_destroy(output->output);
  }
  wl_registry_destroy(registry);
  return displays;
}

}  // namespace Platform
