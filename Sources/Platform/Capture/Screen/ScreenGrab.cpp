/*
 * Keeps the picture of one output up to date in shared memory by copying from the root window just
 * the regions that need it. Opening finds the screen that lists the output, checks pixel layout
 * and extensions, and makes the server's objects once. A grab then drains the events, turns them
 * into regions, copies those, composes what lies under our windows and draws the pointer last. The
 * pointer's region carries over, since the next grab must restore what was under it. Drawing
 * requests are queued without waiting; the cursor's reply is what proves them done.
 */
#include "Platform/Capture/Screen/ScreenGrab.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/composite.h>
#include <xcb/damage.h>
#include <xcb/randr.h>
#include <xcb/render.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "Platform/Capture/Screen/PointerPicture.h"
#include "Platform/Capture/Screen/WindowStack.h"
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

// For a grab that had been running; the two above are for one that could not be opened.
tl::unexpected<Failure> stopped(const std::string& why) {
  return failed(std::make_error_code(std::errc::connection_aborted), why);
}

// xcb caches the reply and owns it, so it is not freed here. The first event number is what
// takeEvents adds the extension's own event codes to.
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

  // Narrowing loses nothing: areaOf fills the fields from a CRTC reply, which holds them in these
  // same widths.
  xcb_rectangle_t rectangle() const {
    return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
            static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)};
  }
};

// Asks in three steps: the root's outputs, the output's CRTC, the CRTC's rectangle. Each step
// waits for the server, and a failed reply counts as showing nothing.
std::optional<Area> areaOf(xcb_connection_t* x, xcb_window_t root, xcb_randr_output_t output) {
  const Owned<xcb_randr_get_screen_resources_current_reply_t> resources(
      xcb_randr_get_screen_resources_current_reply(
          x, xcb_randr_get_screen_resources_current(x, root), nullptr));
  if (!resources) return std::nullopt;
  const xcb_randr_output_t* outputs =
      xcb_randr_get_screen_resources_current_outputs(resources.get());
  const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
  // An output belongs to one screen, so this test is also how open tells which root is the right
  // one.
  if (std::find(outputs, outputs + std::max(count, 0), output) == outputs + std::max(count, 0)) {
    return std::nullopt;
  }
  const Owned<xcb_randr_get_output_info_reply_t> info(xcb_randr_get_output_info_reply(
      x, xcb_randr_get_output_info(x, output, resources->config_timestamp), nullptr));
  // A connected output without a CRTC is one that is turned off.
  if (!info || info->connection != XCB_RANDR_CONNECTION_CONNECTED || info->crtc == XCB_NONE) {
    return std::nullopt;
  }
  const Owned<xcb_randr_get_crtc_info_reply_t> crtc(xcb_randr_get_crtc_info_reply(
      x, xcb_randr_get_crtc_info(x, info->crtc, resources->config_timestamp), nullptr));
  if (!crtc || crtc->width == 0 || crtc->height == 0) return std::nullopt;
  return Area{crtc->x, crtc->y, crtc->width, crtc->height};
}

// Whether the server offers an extension in a version that has what the grab asks of it.
template <typename Reply>
bool answers(Reply* reply) {
  // Asking for the version is needed beyond its answer: XFixes serves a client the requests of the
  // version it has asked for.
  const Owned<Reply> owned(reply);
  return owned != nullptr;
}

}  // namespace

// Holds what a grab owns in the server and in the kernel. Fields start at a value that means "not
// acquired", so the destructor can tidy up after an open that failed half way.
struct ScreenGrab::Connection {
  xcb_connection_t* x = nullptr;
  xcb_window_t root = XCB_NONE;
  xcb_randr_output_t output = XCB_NONE;
  Area area;
  std::uint8_t randrEvent = 0;
  std::uint8_t damageEvent = 0;
  xcb_damage_damage_t damage = XCB_NONE;
  // The id while the segment still has to be removed by us; -1 before it is made and after its
  // removal is arranged.
  int segmentID = -1;
  void* memory = nullptr;
  xcb_shm_seg_t segment = XCB_NONE;
  bool attached = false;
  // The kept picture: a pixmap in the shared memory itself where the server can make one, else
  // one of the server's own that is read into the shared memory whenever it changed.
  xcb_pixmap_t kept = XCB_NONE;
  // Decides how a grab ends: shared, the server's copies land in `memory` directly; not shared,
  // the pixmap must be read into it.
  bool keptIsShared = false;
  xcb_gcontext_t copier = XCB_NONE;  // takes what the screen shows, inferiors included
  xcb_render_picture_t keptPicture = XCB_NONE;
  xcb_render_pictformat_t rootFormat = XCB_NONE;
  xcb_atom_t wallpaperAtom = XCB_ATOM_NONE;
  xcb_render_picture_t wallpaper = XCB_NONE;  // tiled from the screen's top-left corner
  // The render formats of the screen's visuals.
  std::vector<std::pair<xcb_visualid_t, xcb_render_pictformat_t>> formats;
  // Regions in screen coordinates, made once.
  xcb_xfixes_region_t drawn = XCB_NONE;       // what the root's damage held
  xcb_xfixes_region_t ours = XCB_NONE;        // where our windows are
  xcb_xfixes_region_t oursBefore = XCB_NONE;  // where they were before the last restacking
  xcb_xfixes_region_t pointer = XCB_NONE;     // where the pointer was drawn into the picture
  // Scratch, overwritten several times in a grab. It also hands composeUnderOurs the region to
  // fill.
  xcb_xfixes_region_t work = XCB_NONE;
  std::unique_ptr<WindowStack> stack;
  // Makes the next grab take everything anew; set at the start and again when the outputs changed.
  bool first = true;
  std::uint32_t pointerSerial = 0;
  int pointerX = -1;
  int pointerY = -1;

  ~Connection() {
    if (x != nullptr) {
      // The server lets go of the pixmaps, pictures, regions, damage and redirections of a
      // client that leaves.
      if (attached) xcb_shm_detach(x, segment);
      xcb_flush(x);
      xcb_disconnect(x);
    }
    if (memory != nullptr) shmdt(memory);
    // Reached with a valid id only when open failed before marking the segment for removal.
    if (segmentID >= 0) shmctl(segmentID, IPC_RMID, nullptr);
  }

  // XCB_NONE for a visual RENDER does not know: open refuses such a screen, composeUnderOurs
  // passes over such a window.
  xcb_render_pictformat_t formatOf(xcb_visualid_t visual) const {
    for (const auto& [each, format] : formats) {
      if (each == visual) return format;
    }
    return XCB_NONE;
  }

  xcb_xfixes_region_t newRegion() {
    const xcb_xfixes_region_t region = xcb_generate_id(x);
    xcb_xfixes_create_region(x, region, 0, nullptr);
    return region;
  }
};

ScreenGrab::ScreenGrab(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

ScreenGrab::~ScreenGrab() = default;

// Whatever step fails, returning drops the Connection, whose destructor releases what was acquired
// so far. Hence each resource is recorded in it as soon as it exists.
Expected<std::unique_ptr<ScreenGrab>> ScreenGrab::open(const std::string& display,
                                                       const Displays::Display& output) {
  auto x = std::make_unique<Connection>();
  // xcb_connect gives an object even when it fails, to be asked for its error and still
  // disconnected, which the destructor does.
  x->x = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
  if (xcb_connection_has_error(x->x) != 0) return noDevice("There is no X server to ask.");
  xcb_connection_t* c = x->x;
  x->output = output.id;
  if (!extensionPresent(c, &xcb_randr_id, &x->randrEvent)) {
    return noDevice("The X server lists no outputs.");
  }
  // Version 1.3 brought the "current" resources request that areaOf uses, which answers from what
  // the server knows without probing the monitors.
  const Owned<xcb_randr_query_version_reply_t> randr(
      xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 3), nullptr));
  if (!randr) return noDevice("The X server lists no outputs.");
  std::uint8_t depth = 0;
  xcb_visualid_t visual = 0;
  for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem > 0;
       xcb_screen_next(&screens)) {
    if (const auto area = areaOf(c, screens.data->root, output.id)) {
      x->root = screens.data->root;
      x->area = *area;
      depth = screens.data->root_depth;
      visual = screens.data->root_visual;
      break;
    }
  }
  if (x->root == XCB_NONE) return noDevice("The output is not there.");

  // Depth counts the bits that carry colour, not the room a pixel takes: depth 24 may be packed in
  // 3 bytes, while the rows here are reckoned at 4.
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
  // This program's own windows are left out by putting together what lies under them from the
  // other windows' own pictures.
  if (!extensionPresent(c, &xcb_damage_id, &x->damageEvent) ||
      !extensionPresent(c, &xcb_xfixes_id, nullptr) ||
      !extensionPresent(c, &xcb_composite_id, nullptr) ||
      !extensionPresent(c, &xcb_render_id, nullptr) ||
      !answers(xcb_damage_query_version_reply(c, xcb_damage_query_version(c, 1, 1), nullptr)) ||
      !answers(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr)) ||
      !answers(
          xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 4), nullptr))) {
    return unsupported("The X server cannot leave this program's windows out.");
  }
  const Owned<xcb_render_query_pict_formats_reply_t> pictures(
      xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr));
  if (!pictures) return unsupported("The X server cannot leave this program's windows out.");
  for (auto screens = xcb_render_query_pict_formats_screens_iterator(pictures.get());
       screens.rem > 0; xcb_render_pictscreen_next(&screens)) {
    for (auto depths = xcb_render_pictscreen_depths_iterator(screens.data); depths.rem > 0;
         xcb_render_pictdepth_next(&depths)) {
      const xcb_render_pictvisual_t* visuals = xcb_render_pictdepth_visuals(depths.data);
      for (int i = 0; i < xcb_render_pictdepth_visuals_length(depths.data); ++i) {
        x->formats.emplace_back(visuals[i].visual, visuals[i].format);
      }
    }
  }
  x->rootFormat = x->formatOf(visual);
  if (x->rootFormat == XCB_NONE) {
    return unsupported("The X server cannot leave this program's windows out.");
  }
  static constexpr char wallpaperName[] = "_XROOTPMAP_ID";
  // The atom is made if nobody has made it yet, so a wallpaper announced later is still recognised
  // by it.
  const Owned<xcb_intern_atom_reply_t> wallpaperAtom(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, sizeof wallpaperName - 1, wallpaperName), nullptr));
  if (wallpaperAtom) x->wallpaperAtom = wallpaperAtom->atom;

  // Widened before multiplying. An output of 1920 by 1080 takes 1920 * 1080 * 4 = 8294400 bytes.
  const std::size_t bytes = static_cast<std::size_t>(x->area.width) * x->area.height * 4;
  x->segmentID = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (x->segmentID < 0) return unsupported("No shared memory for the picture.");
  x->memory = shmat(x->segmentID, nullptr, 0);
  // shmat tells failure by -1, not null; the field is reset so that the destructor does not detach
  // it.
  if (x->memory == reinterpret_cast<void*>(-1)) {
    x->memory = nullptr;
    return unsupported("No shared memory for the picture.");
  }
  x->segment = xcb_generate_id(c);
  // Checked, which waits for the server: the segment may be marked for removal only after both
  // sides hold it. A server that cannot reach this machine's memory refuses here.
  const Owned<xcb_generic_error_t> attachError(
      xcb_request_check(c, xcb_shm_attach_checked(c, x->segment, x->segmentID, 0)));
  if (attachError) return unsupported("The X server cannot share memory with this program.");
  x->attached = true;
  // Gone once both sides let go of it.
  shmctl(x->segmentID, IPC_RMID, nullptr);
  x->segmentID = -1;

  const auto width = static_cast<std::uint16_t>(x->area.width);
  const auto height = static_cast<std::uint16_t>(x->area.height);
  x->kept = xcb_generate_id(c);
  if (shm->shared_pixmaps != 0 && shm->pixmap_format == XCB_IMAGE_FORMAT_Z_PIXMAP) {
    const Owned<xcb_generic_error_t> refused(xcb_request_check(
        c, xcb_shm_create_pixmap_checked(c, x->kept, x->root, width, height, depth, x->segment, 0)));
    x->keptIsShared = !refused;
  }
  // The refused request left the id unused, so the ordinary pixmap can take it.
  if (!x->keptIsShared) xcb_create_pixmap(c, depth, x->kept, x->root, width, height);
  x->copier = xcb_generate_id(c);
  // The values follow the order of the mask's bits. Without inferiors the root's copy would leave
  // out the windows on it; with graphics exposures left on, copies would fill the event queue with
  // exposure events.
  const std::uint32_t copierValues[] = {XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS, 0};
  xcb_create_gc(c, x->copier, x->kept, XCB_GC_SUBWINDOW_MODE | XCB_GC_GRAPHICS_EXPOSURES,
                copierValues);
  x->keptPicture = xcb_generate_id(c);
  xcb_render_create_picture(c, x->keptPicture, x->kept, x->rootFormat, 0, nullptr);
  x->drawn = x->newRegion();
  x->ours = x->newRegion();
  x->oursBefore = x->newRegion();
  x->pointer = x->newRegion();
  x->work = x->newRegion();

  xcb_randr_select_input(c, x->root,
                         XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                             XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
  x->damage = xcb_generate_id(c);
  // At this level one event comes when the damage turns from empty to non-empty, and no more until
  // it is emptied, which grab does.
  xcb_damage_create(c, x->damage, x->root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
  x->stack = std::make_unique<WindowStack>(c, x->root);
  xcb_flush(c);
  if (xcb_connection_has_error(c) != 0) return noDevice("The X server went away.");
  return std::unique_ptr<ScreenGrab>(new ScreenGrab(std::move(x)));
}

// Only the size has to be the same, since the memory and pixmap were made for it. A move is
// accepted and the new position stored, for example from x 0 to x 1920.
bool ScreenGrab::outputUnchanged() {
  const std::optional<Area> now = areaOf(x_->x, x_->root, x_->output);
  if (!now || now->width != x_->area.width || now->height != x_->area.height) return false;
  x_->area = *now;
  return true;
}

// The order matters: events first, then the regions they call for, the copy from the root, the
// part under our windows, and the pointer on top. A failure is returned without a picture.
Expected<ScreenGrab::Picture> ScreenGrab::grab() {
  xcb_connection_t* c = x_->x;
  if (xcb_connection_has_error(c) != 0) return stopped("The connection to the X server was lost.");
  Changes changes = takeEvents();
  if (changes.outputs) {
    if (!outputUnchanged()) return stopped("The output was turned off or resized.");
    // Moved, perhaps: all of it is taken anew.
    x_->first = true;
  }
  // In the order drawn, beneath, restacked, outputs, wallpaper: all but the outputs count as
  // changed.
  if (x_->first) changes = {true, true, true, changes.outputs, true};
  // Wallpaper shows only in the composed part, so a new one means composing that part again.
  if (changes.wallpaper) {
    takeWallpaper();
    changes.beneath = true;
  }
  const xcb_rectangle_t area = x_->area.rectangle();
  if (changes.restacked) {
    xcb_xfixes_copy_region(c, x_->ours, x_->oursBefore);
    x_->stack->refresh(area);
    const std::vector<xcb_rectangle_t>& ours = x_->stack->ours();
    xcb_xfixes_set_region(c, x_->ours, static_cast<std::uint32_t>(ours.size()), ours.data());
  }
  const bool oursShow = !x_->stack->ours().empty();

  // What the screen shows is copied where it was drawn, where the pointer was drawn into the
  // kept picture and where our windows were; never where they are now.
  if (x_->first) {
    // Emptied before the copy, not after: something drawn in between is copied now and reported
    // again, instead of being lost.
    xcb_damage_subtract(c, x_->damage, XCB_NONE, XCB_NONE);
    xcb_xfixes_set_region(c, x_->drawn, 1, &area);
  } else if (changes.drawn) {
    // Moves the collected damage into `drawn` and empties it in one request, so nothing falls
    // between reading and clearing.
    xcb_damage_subtract(c, x_->damage, XCB_NONE, x_->drawn);
  } else {
    // Otherwise the region of an earlier grab would be copied again.
    xcb_xfixes_set_region(c, x_->drawn, 0, nullptr);
  }
  // Whether anything was drawn outside our windows.
  std::optional<xcb_xfixes_fetch_region_cookie_t> drawnOutside;
  if (changes.drawn && oursShow && !changes.restacked) {
    // Our own windows' drawing never reaches the picture, so it must not count as a change. The
    // answer is collected later, to save a wait here; reusing `work` meanwhile does no harm, as
    // the server works in order.
    xcb_xfixes_subtract_region(c, x_->drawn, x_->ours, x_->work);
    drawnOutside = xcb_xfixes_fetch_region(c, x_->work);
  }
  xcb_xfixes_union_region(c, x_->drawn, x_->pointer, x_->work);
  if (changes.restacked) xcb_xfixes_union_region(c, x_->work, x_->oursBefore, x_->work);
  xcb_xfixes_subtract_region(c, x_->work, x_->ours, x_->work);
  // Shifts screen coordinates to the picture's: on an output at x 1920, a region at x 2000 falls
  // at 80.
  const auto left = static_cast<std::int16_t>(-area.x);
  const auto top = static_cast<std::int16_t>(-area.y);
  xcb_xfixes_set_gc_clip_region(c, x_->copier, x_->work, left, top);
  xcb_copy_area(c, x_->root, x_->kept, x_->copier, area.x, area.y, 0, 0, area.width, area.height);

  // Under our windows: what the other windows show, bottom to top, over black.
  if (oursShow) {
    // New contents beneath are not tracked by region, so all of our windows' area is composed
    // again.
    if (changes.restacked || changes.beneath) {
      xcb_xfixes_copy_region(c, x_->ours, x_->work);
    } else {
      // Nothing changed beneath, so only the spot where the pointer was drawn has to be restored.
      xcb_xfixes_intersect_region(c, x_->ours, x_->pointer, x_->work);
    }
    composeUnderOurs(left, top);
  }

  const auto cursorAsked = xcb_xfixes_get_cursor_image(c);
  Picture picture;
  picture.pixels = static_cast<const std::uint8_t*>(x_->memory);
  picture.bytesPerRow = static_cast<std::size_t>(x_->area.width) * 4;
  picture.width = x_->area.width;
  picture.height = x_->area.height;
  // Without a question about the outside, any drawing reported on the root counts as a change.
  picture.changed = x_->first || changes.restacked || changes.beneath ||
                    (changes.drawn && !drawnOutside);
  if (drawnOutside) {
    const Owned<xcb_xfixes_fetch_region_reply_t> outside(
        xcb_xfixes_fetch_region_reply(c, *drawnOutside, nullptr));
    picture.changed = picture.changed || (outside && outside->extents.width > 0);
  }
  // The server has carried out every request before it once its answer is here.
  const Owned<xcb_xfixes_get_cursor_image_reply_t> cursor(
      xcb_xfixes_get_cursor_image_reply(c, cursorAsked, nullptr));
  if (!cursor) return stopped("The screen's picture could not be taken.");
  const bool pointerMoved = cursor->cursor_serial != x_->pointerSerial ||
                            cursor->x != x_->pointerX || cursor->y != x_->pointerY;
  picture.changed = picture.changed || pointerMoved;
  // Reading overwrites the whole memory, the old pointer included. Unchanged, the memory still
  // holds the last picture and the costly transfer is skipped.
  if (!x_->keptIsShared && picture.changed) {
    xcb_generic_error_t* error = nullptr;
    const Owned<xcb_shm_get_image_reply_t> image(xcb_shm_get_image_reply(
        c,
        xcb_shm_get_image(c, x_->kept, 0, 0, area.width, area.height, ~0u,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, x_->segment, 0),
        &error));
    const Owned<xcb_generic_error_t> ownedError(error);
    if (!image || error != nullptr) return stopped("The screen's picture could not be taken.");
  }
  x_->first = false;
  // With a shared pixmap the copying above has wiped the pointer, so it is drawn again even when
  // nothing changed. Otherwise it is still in the memory unless that was just read anew.
  if (x_->keptIsShared || picture.changed) drawPointer(picture, *cursor);
  return picture;
}

// Empties the queue without waiting and folds the events into flags, so many events of a kind cost
// one update. Errors of unchecked requests arrive here as well and are freed with the rest.
ScreenGrab::Changes ScreenGrab::takeEvents() {
  Changes changes;
  while (xcb_generic_event_t* event = xcb_poll_for_event(x_->x)) {
    // The top bit only marks events sent by another client.
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == x_->damageEvent + XCB_DAMAGE_NOTIFY) {
      const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
      if (notify->damage == x_->damage) {
        changes.drawn = true;
      } else if (x_->stack->watches(notify->damage)) {
        changes.beneath = true;
        // The region is thrown away because a change beneath recomposes the whole area anyway.
        xcb_damage_subtract(x_->x, notify->damage, XCB_NONE, XCB_NONE);
      }
    } else if (type == x_->randrEvent + XCB_RANDR_SCREEN_CHANGE_NOTIFY ||
               type == x_->randrEvent + XCB_RANDR_NOTIFY) {
      changes.outputs = true;
    } else if (WindowStack::restacks(type)) {
      changes.restacked = true;
    } else if (type == XCB_PROPERTY_NOTIFY) {
      const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      // Keeps an earlier yes: another property's change later in the queue must not clear it.
      changes.wallpaper = changes.wallpaper || notify->atom == x_->wallpaperAtom;
    }
    std::free(event);
  }
  return changes;
}

// Leaves `wallpaper` at XCB_NONE whenever no usable pixmap is announced, and the composed part
// then starts from black.
void ScreenGrab::takeWallpaper() {
  xcb_connection_t* c = x_->x;
  if (x_->wallpaper != XCB_NONE) xcb_render_free_picture(c, x_->wallpaper);
  x_->wallpaper = XCB_NONE;
  if (x_->wallpaperAtom == XCB_ATOM_NONE) return;
  const Owned<xcb_get_property_reply_t> property(xcb_get_property_reply(
      c, xcb_get_property(c, 0, x_->root, x_->wallpaperAtom, XCB_ATOM_PIXMAP, 0, 1), nullptr));
  // Only a pixmap id that arrived whole.
  if (!property || property->format != 32 || property->value_len != 1 || property->length < 1) {
    return;
  }
  xcb_pixmap_t pixmap = XCB_NONE;
  std::memcpy(&pixmap, xcb_get_property_value(property.get()), sizeof pixmap);
  // A pixmap of another depth than the screen's is refused: an error event nobody waits for,
  // and the picture stays black there.
  x_->wallpaper = xcb_generate_id(c);
  // Repeating tiles a pixmap smaller than the screen; without it, what lies beyond its edge would
  // be transparent.
  const std::uint32_t repeat = XCB_RENDER_REPEAT_NORMAL;
  xcb_render_create_picture(c, x_->wallpaper, pixmap, x_->rootFormat, XCB_RENDER_CP_REPEAT,
                            &repeat);
}

// The caller fills `work` first, in screen coordinates; `left` and `top` shift them to the
// picture's. Everything drawn here is clipped to that region, so the part copied from the root
// stays untouched.
void ScreenGrab::composeUnderOurs(std::int16_t left, std::int16_t top) {
  xcb_connection_t* c = x_->x;
  xcb_xfixes_set_picture_clip_region(c, x_->keptPicture, x_->work, left, top);
  const xcb_rectangle_t whole{0, 0, static_cast<std::uint16_t>(x_->area.width),
                              static_cast<std::uint16_t>(x_->area.height)};
  xcb_render_fill_rectangles(c, XCB_RENDER_PICT_OP_SRC, x_->keptPicture,
                             xcb_render_color_t{0, 0, 0, 0xFFFF}, 1, &whole);
  if (x_->wallpaper != XCB_NONE) {
    // Reads the wallpaper from the output's place on the screen: with a pixmap 1920 wide and an
    // output at x 2560, it starts at column 2560 - 1920 = 640.
    xcb_render_composite(c, XCB_RENDER_PICT_OP_SRC, x_->wallpaper, XCB_NONE, x_->keptPicture,
                         static_cast<std::int16_t>(x_->area.x),
                         static_cast<std::int16_t>(x_->area.y), 0, 0, 0, 0, whole.width,
                         whole.height);
  }
  for (const WindowStack::Window& window : x_->stack->overlapping()) {
    const xcb_render_pictformat_t format = x_->formatOf(window.visual);
    if (format == XCB_NONE) continue;
    // A window that went since the stack was asked makes the server refuse these: an error
    // event nobody waits for, and the next grab restacks.
    // Only within the window's shape (its rectangle unless shaped), from its inner corner; a
    // shape changed while nothing else changes there is seen with the next change.
    const xcb_xfixes_region_t shape = xcb_generate_id(c);
    xcb_xfixes_create_region_from_window(c, shape, window.id, XCB_SHAPE_SK_BOUNDING);
    // The region counts from the inner corner, with the border at negative coordinates. For a
    // frame at x 100 and a border of 2, it starts at -2 and moves by 102, back to 100.
    xcb_xfixes_translate_region(c, shape, static_cast<std::int16_t>(window.frame.x + window.border),
                                static_cast<std::int16_t>(window.frame.y + window.border));
    xcb_xfixes_intersect_region(c, shape, x_->work, shape);
    xcb_xfixes_set_picture_clip_region(c, x_->keptPicture, shape, left, top);
    // The picture keeps its own copy of the clip, so the region can go at once.
    xcb_xfixes_destroy_region(c, shape);
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    // Composite's pixmap holds the window's contents even where ours cover it, border included,
    // which is why it is placed at the frame's corner below.
    xcb_composite_name_window_pixmap(c, window.id, pixmap);
    const xcb_render_picture_t source = xcb_generate_id(c);
    xcb_render_create_picture(c, source, pixmap, format, 0, nullptr);
    // OVER lets translucent windows blend with those already drawn beneath them.
    xcb_render_composite(c, XCB_RENDER_PICT_OP_OVER, source, XCB_NONE, x_->keptPicture, 0, 0, 0,
                         0, static_cast<std::int16_t>(window.frame.x + left),
                         static_cast<std::int16_t>(window.frame.y + top), window.frame.width,
                         window.frame.height);
    xcb_render_free_picture(c, source);
    xcb_free_pixmap(c, pixmap);
  }
}

// Writes into the memory from this side, so it may run only after the server has finished with it.
// Remembering serial and position is what lets the next grab notice a moved or changed pointer.
void ScreenGrab::drawPointer(Picture& picture, const xcb_xfixes_get_cursor_image_reply_t& cursor) {
  x_->pointerSerial = cursor.cursor_serial;
  x_->pointerX = cursor.x;
  x_->pointerY = cursor.y;
  const int width = cursor.width;
  const int height = cursor.height;
  // The hot spot is the point the position refers to. At x 2000 with a hot spot of 4 on an output
  // at 1920, the image starts at 76; near the edge the result can be negative.
  const int left = cursor.x - cursor.xhot - x_->area.x;
  const int top = cursor.y - cursor.yhot - x_->area.y;
  // Where the next grab takes the picture anew, so that the pointer drawn now leaves no trace.
  const xcb_rectangle_t drawn{static_cast<std::int16_t>(left + x_->area.x),
                              static_cast<std::int16_t>(top + x_->area.y),
                              static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height)};
  xcb_xfixes_set_region(x_->x, x_->pointer, 1, &drawn);
  drawPointerPicture(cursor, left, top, static_cast<std::uint8_t*>(x_->memory),
                     picture.bytesPerRow, picture.width, picture.height);
}

}  // namespace Platform
