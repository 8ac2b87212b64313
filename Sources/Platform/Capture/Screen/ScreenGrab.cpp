#include "Platform/Capture/Screen/ScreenGrab.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/damage.h>
#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "Platform/Capture/Screen/XcbReply.h"

namespace Platform {

namespace {

template <typename Reply>
using Owned = XcbReply<Reply>;

tl::unexpected<Failure> noDevice(const std::string& why) {
  return failed(std::make_error_code(std::errc::no_such_device), why);
}

tl::unexpected<Failure> unsupported(const std::string& why) {
  return failed(std::make_error_code(std::errc::not_supported), why);
}

tl::unexpected<Failure> stopped(const std::string& why) {
  return failed(std::make_error_code(std::errc::connection_aborted), why);
}

bool extensionPresent(xcb_connection_t* x, xcb_extension_t* extension, std::uint8_t* firstEvent) {
  const xcb_query_extension_reply_t* data = xcb_get_extension_data(x, extension);
  if (data == nullptr || data->present == 0) return false;
  if (firstEvent != nullptr) *firstEvent = data->first_event;
  return true;
}

// The output's area on its screen; none when it shows nothing.
struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

std::optional<Area> areaOf(xcb_connection_t* x, xcb_window_t root, xcb_randr_output_t output) {
  const Owned<xcb_randr_get_screen_resources_current_reply_t> resources(
      xcb_randr_get_screen_resources_current_reply(
          x, xcb_randr_get_screen_resources_current(x, root), nullptr));
  if (!resources) return std::nullopt;
  const xcb_randr_output_t* outputs =
      xcb_randr_get_screen_resources_current_outputs(resources.get());
  const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
  if (std::find(outputs, outputs + std::max(count, 0), output) == outputs + std::max(count, 0)) {
    return std::nullopt;
  }
  const Owned<xcb_randr_get_output_info_reply_t> info(xcb_randr_get_output_info_reply(
      x, xcb_randr_get_output_info(x, output, resources->config_timestamp), nullptr));
  if (!info || info->connection != XCB_RANDR_CONNECTION_CONNECTED || info->crtc == XCB_NONE) {
    return std::nullopt;
  }
  const Owned<xcb_randr_get_crtc_info_reply_t> crtc(xcb_randr_get_crtc_info_reply(
      x, xcb_randr_get_crtc_info(x, info->crtc, resources->config_timestamp), nullptr));
  if (!crtc || crtc->width == 0 || crtc->height == 0) return std::nullopt;
  return Area{crtc->x, crtc->y, crtc->width, crtc->height};
}

}  // namespace

struct ScreenGrab::Connection {
  xcb_connection_t* x = nullptr;
  xcb_window_t root = XCB_NONE;
  xcb_randr_output_t output = XCB_NONE;
  Area area;
  std::uint8_t randrEvent = 0;
  std::uint8_t damageEvent = 0;
  bool hasDamage = false;
  bool hasPointer = false;
  xcb_damage_damage_t damage = XCB_NONE;
  int segmentID = -1;
  void* memory = nullptr;
  xcb_shm_seg_t segment = XCB_NONE;
  bool attached = false;
  bool first = true;
  std::uint32_t pointerSerial = 0;
  int pointerX = -1;
  int pointerY = -1;

  ~Connection() {
    if (x != nullptr) {
      if (attached) xcb_shm_detach(x, segment);
      if (hasDamage && damage != XCB_NONE) xcb_damage_destroy(x, damage);
      xcb_flush(x);
      xcb_disconnect(x);
    }
    if (memory != nullptr) shmdt(memory);
    if (segmentID >= 0) shmctl(segmentID, IPC_RMID, nullptr);
  }
};

ScreenGrab::ScreenGrab(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

ScreenGrab::~ScreenGrab() = default;

Expected<std::unique_ptr<ScreenGrab>> ScreenGrab::open(const std::string& display,
                                                       const Displays::Display& output) {
  auto x = std::make_unique<Connection>();
  x->x = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  if (xcb_connection_has_error(x->x) != 0) return noDevice("There is no X server to ask.");
  xcb_connection_t* c = x->x;
  x->output = output.id;
  if (!extensionPresent(c, &xcb_randr_id, &x->randrEvent)) {
    return noDevice("The X server lists no outputs.");
  }
  const Owned<xcb_randr_query_version_reply_t> randr(
      xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 3), nullptr));
  if (!randr) return noDevice("The X server lists no outputs.");
  std::uint8_t depth = 0;
  for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem > 0;
       xcb_screen_next(&screens)) {
    if (const auto area = areaOf(c, screens.data->root, output.id)) {
      x->root = screens.data->root;
      x->area = *area;
      depth = screens.data->root_depth;
      break;
    }
  }
  if (x->root == XCB_NONE) return noDevice("The output is not there.");

  bool fourBytes = false;
  for (auto formats = xcb_setup_pixmap_formats_iterator(xcb_get_setup(c)); formats.rem > 0;
       xcb_format_next(&formats)) {
    if (formats.data->depth == depth) fourBytes = formats.data->bits_per_pixel == 32;
  }
  if (!fourBytes || (depth != 24 && depth != 32)) {
    return unsupported("The screen's pixels are not of 32 bits.");
  }
  if (!extensionPresent(c, &xcb_shm_id, nullptr)) return unsupported("No MIT-SHM.");
  const Owned<xcb_shm_query_version_reply_t> shm(
      xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
  if (!shm) return unsupported("No MIT-SHM.");
  const std::size_t bytes = static_cast<std::size_t>(x->area.width) * x->area.height * 4;
  x->segmentID = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (x->segmentID < 0) return unsupported("No shared memory for the picture.");
  x->memory = shmat(x->segmentID, nullptr, 0);
  if (x->memory == reinterpret_cast<void*>(-1)) {
    x->memory = nullptr;
    return unsupported("No shared memory for the picture.");
  }
  x->segment = xcb_generate_id(c);
  const Owned<xcb_generic_error_t> attachError(
      xcb_request_check(c, xcb_shm_attach_checked(c, x->segment, x->segmentID, 0)));
  if (attachError) return unsupported("The X server cannot share memory with this program.");
  x->attached = true;
  // Gone once both sides let go of it.
  shmctl(x->segmentID, IPC_RMID, nullptr);
  x->segmentID = -1;

  xcb_randr_select_input(c, x->root,
                         XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                             XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
  if (extensionPresent(c, &xcb_damage_id, &x->damageEvent)) {
    const Owned<xcb_damage_query_version_reply_t> version(
        xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr));
    if (version) {
      x->damage = xcb_generate_id(c);
      xcb_damage_create(c, x->damage, x->root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      x->hasDamage = true;
    }
  }
  if (extensionPresent(c, &xcb_xfixes_id, nullptr)) {
    const Owned<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr));
    x->hasPointer = version != nullptr;
  }
  xcb_flush(c);
  if (xcb_connection_has_error(c) != 0) return noDevice("The X server went away.");
  return std::unique_ptr<ScreenGrab>(new ScreenGrab(std::move(x)));
}

bool ScreenGrab::outputUnchanged() {
  const std::optional<Area> now = areaOf(x_->x, x_->root, x_->output);
  if (!now || now->width != x_->area.width || now->height != x_->area.height) return false;
  x_->area = *now;
  return true;
}

Expected<ScreenGrab::Picture> ScreenGrab::grab() {
  xcb_connection_t* c = x_->x;
  if (xcb_connection_has_error(c) != 0) return stopped("The connection to the X server was lost.");
  bool damaged = x_->first || !x_->hasDamage;
  bool outputsChanged = false;
  while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
    const std::uint8_t type = event->response_type & 0x7F;
    if (x_->hasDamage && type == x_->damageEvent + XCB_DAMAGE_NOTIFY) damaged = true;
    if (type == x_->randrEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
        type == x_->randrEvent + XCB_RANDR_NOTIFY) {
      outputsChanged = true;
    }
    std::free(event);
  }
  if (outputsChanged && !outputUnchanged()) return stopped("The output was turned off or resized.");
  if (damaged && x_->hasDamage) xcb_damage_subtract(c, x_->damage, XCB_NONE, XCB_NONE);
  xcb_generic_error_t* error = nullptr;
  const Owned<xcb_shm_get_image_reply_t> image(xcb_shm_get_image_reply(
      c,
      xcb_shm_get_image(
          c, x_->root, static_cast<std::int16_t>(x_->area.x), static_cast<std::int16_t>(x_->area.y),
          static_cast<std::uint16_t>(x_->area.width), static_cast<std::uint16_t>(x_->area.height),
          ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP, x_->segment, 0),
      &error));
  const Owned<xcb_generic_error_t> ownedError(error);
  if (!image || error != nullptr) return stopped("The screen's picture could not be taken.");
  Picture picture;
  picture.pixels = static_cast<const std::uint8_t*>(x_->memory);
  picture.bytesPerRow = static_cast<std::size_t>(x_->area.width) * 4;
  picture.width = x_->area.width;
  picture.height = x_->area.height;
  picture.changed = damaged;
  x_->first = false;
  drawPointer(picture);
  return picture;
}

void ScreenGrab::drawPointer(Picture& picture) {
  if (!x_->hasPointer) return;
  xcb_connection_t* c = x_->x;
  const Owned<xcb_xfixes_get_cursor_image_reply_t> cursor(
      xcb_xfixes_get_cursor_image_reply(c, xcb_xfixes_get_cursor_image(c), nullptr));
  if (!cursor) return;
  if (cursor->cursor_serial != x_->pointerSerial || cursor->x != x_->pointerX ||
      cursor->y != x_->pointerY) {
    picture.changed = true;
    x_->pointerSerial = cursor->cursor_serial;
    x_->pointerX = cursor->x;
    x_->pointerY = cursor->y;
  }
  const int width = cursor->width;
  const int height = cursor->height;
  const std::uint32_t* argb = xcb_xfixes_get_cursor_image_cursor_image(cursor.get());
  if (argb == nullptr ||
      xcb_xfixes_get_cursor_image_cursor_image_length(cursor.get()) < width * height) {
    return;
  }
  const int left = cursor->x - cursor->xhot - x_->area.x;
  const int top = cursor->y - cursor->yhot - x_->area.y;
  auto* pixels = static_cast<std::uint8_t*>(x_->memory);
  for (int row = std::max(0, -top); row < height && top + row < picture.height; ++row) {
    for (int column = std::max(0, -left); column < width && left + column < picture.width;
         ++column) {
      // Premultiplied: the pointer's colour plus what shows through it.
      const std::uint32_t over = argb[row * width + column];
      const std::uint32_t alpha = over >> 24;
      if (alpha == 0) continue;
      std::uint8_t* under = pixels + static_cast<std::size_t>(top + row) * picture.bytesPerRow +
                            static_cast<std::size_t>(left + column) * 4;
      for (int channel = 0; channel < 3; ++channel) {
        const std::uint32_t source = (over >> (8 * channel)) & 0xFF;
        under[channel] = static_cast<std::uint8_t>(
            std::min<std::uint32_t>(255, source + under[channel] * (255 - alpha) / 255));
      }
    }
  }
}

}  // namespace Platform
