#include "NDIBridge/NDIBridge.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include "NDIBridge/NDILibrary.h"

namespace {

// The entry points, resolved by name in this order; the last one may be missing.
struct EntryPoints {
  NDIlib_initialize_f initialize = nullptr;
  NDIlib_find_create_v2_f findCreate = nullptr;
  NDIlib_find_wait_for_sources_f findWait = nullptr;
  NDIlib_find_get_current_sources_f findSources = nullptr;
  NDIlib_recv_create_v3_f recvCreate = nullptr;
  NDIlib_recv_capture_v2_f recvCapture = nullptr;
  NDIlib_recv_free_video_v2_f freeVideo = nullptr;
  NDIlib_recv_free_audio_v2_f freeAudio = nullptr;
  NDIlib_recv_destroy_f recvDestroy = nullptr;
  NDIlib_recv_get_no_connections_f connections = nullptr;

  bool hasRequired() const {
    return initialize && findCreate && findWait && findSources && recvCreate && recvCapture &&
           freeVideo && freeAudio && recvDestroy;
  }
};

// Made once and never torn down: the library is never closed once it has been opened and
// initialised, and the finder lives as long as the process.
struct Bridge {
  // Guards the paths, the handle, the entry points and the making of the finder.
  std::mutex loader;
  // Guards waiting on the finder and reading its list.
  std::mutex finder;
  char libraryPath[NDI_BRIDGE_PATH_BYTES] = {};
  char loadedPath[NDI_BRIDGE_PATH_BYTES] = {};
  void* handle = nullptr;
  EntryPoints entries;
  // The entry points once the library is open and initialised, set once under the loader lock;
  // they never change afterwards, so a receiver's calls read them without the lock.
  std::atomic<const EntryPoints*> open{nullptr};
  NDIlib_find_instance_t find = nullptr;
};

Bridge& bridge() {
  static Bridge* const shared = new Bridge;
  return *shared;
}

template <class Function>
Function resolve(void* handle, const char* name) {
  // The loader gives every symbol as a data address; this is how POSIX hands out functions.
  return reinterpret_cast<Function>(dlsym(handle, name));
}

EntryPoints resolveAll(void* handle) {
  EntryPoints e;
  e.initialize = resolve<NDIlib_initialize_f>(handle, "NDIlib_initialize");
  e.findCreate = resolve<NDIlib_find_create_v2_f>(handle, "NDIlib_find_create_v2");
  e.findWait = resolve<NDIlib_find_wait_for_sources_f>(handle, "NDIlib_find_wait_for_sources");
  e.findSources =
      resolve<NDIlib_find_get_current_sources_f>(handle, "NDIlib_find_get_current_sources");
  e.recvCreate = resolve<NDIlib_recv_create_v3_f>(handle, "NDIlib_recv_create_v3");
  e.recvCapture = resolve<NDIlib_recv_capture_v2_f>(handle, "NDIlib_recv_capture_v2");
  e.freeVideo = resolve<NDIlib_recv_free_video_v2_f>(handle, "NDIlib_recv_free_video_v2");
  e.freeAudio = resolve<NDIlib_recv_free_audio_v2_f>(handle, "NDIlib_recv_free_audio_v2");
  e.recvDestroy = resolve<NDIlib_recv_destroy_f>(handle, "NDIlib_recv_destroy");
  e.connections =
      resolve<NDIlib_recv_get_no_connections_f>(handle, "NDIlib_recv_get_no_connections");
  return e;
}

// Under the loader lock.
const char* loadLocked(Bridge& b) {
  if (b.handle != nullptr) return b.loadedPath;
  if (b.libraryPath[0] == '\0') return nullptr;
  void* handle = dlopen(b.libraryPath, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  std::memcpy(b.loadedPath, b.libraryPath, sizeof b.loadedPath);
  const EntryPoints entries = resolveAll(handle);
  if (!entries.hasRequired() || !entries.initialize()) {
    dlclose(handle);
    return nullptr;
  }
  b.entries = entries;
  b.handle = handle;
  b.open.store(&b.entries, std::memory_order_release);
  return b.loadedPath;
}

// The entry points after loading when needed; none while the library is unavailable.
const EntryPoints* loaded(Bridge& b) {
  std::lock_guard lock(b.loader);
  return loadLocked(b) == nullptr ? nullptr : &b.entries;
}

// The entry points of an open library, without loading: receivers exist only after a load.
const EntryPoints* entriesOfOpenLibrary(Bridge& b) {
  return b.open.load(std::memory_order_acquire);
}

// A zero-filled frame description. Both kinds are freed alike, so that a record released with
// another kind than it was taken with is still freed exactly once.
template <class Description>
Description* newDescription() {
  return new (::operator new(sizeof(Description))) Description{};
}

void freeDescription(void* description) { ::operator delete(description); }

std::uint32_t milliseconds(std::int32_t value) {
  return value < 0 ? 0 : static_cast<std::uint32_t>(value);
}

}  // namespace

extern "C" {

void ndi_set_bundled_dir(const char* dir) {
  Bridge& b = bridge();
  std::lock_guard lock(b.loader);
  b.libraryPath[0] = '\0';
  if (dir == nullptr || dir[0] != '/') return;
  // A path that does not fit is refused whole: a cut path could name another file.
  char path[NDI_BRIDGE_PATH_BYTES];
  const int length = std::snprintf(path, sizeof path, "%s/%s", dir, NDI_BRIDGE_LIBRARY_NAME);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) return;
  std::memcpy(b.libraryPath, path, sizeof path);
}

const char* ndi_load(void) {
  Bridge& b = bridge();
  std::lock_guard lock(b.loader);
  return loadLocked(b);
}

int32_t ndi_sources(char* names, int32_t capacity, int32_t wait_ms) {
  Bridge& b = bridge();
  const EntryPoints* entries = loaded(b);
  if (entries == nullptr) return 0;
  NDIlib_find_instance_t find = nullptr;
  {
    std::lock_guard lock(b.loader);
    if (b.find == nullptr) {
      NDIlib_find_create_t settings{};
      settings.show_local_sources = true;
      b.find = entries->findCreate(&settings);
    }
    find = b.find;
  }
  if (find == nullptr || names == nullptr || capacity < 1) return 0;
  std::lock_guard lock(b.finder);
  if (wait_ms >= 1) entries->findWait(find, milliseconds(wait_ms));
  std::uint32_t count = 0;
  const NDIlib_source_t* sources = entries->findSources(find, &count);
  if (sources == nullptr) return 0;
  std::int32_t written = 0;
  for (std::uint32_t i = 0; i < count && written < capacity; ++i) {
    const char* name = sources[i].p_ndi_name;
    if (name == nullptr) continue;
    char* slot = names + static_cast<std::ptrdiff_t>(written) * NDI_BRIDGE_NAME_BYTES;
    // Never more than the slot holds is read, whether or not the name ends in time.
    const std::size_t length = strnlen(name, NDI_BRIDGE_NAME_BYTES - 1);
    std::memcpy(slot, name, length);
    slot[length] = '\0';
    slot[NDI_BRIDGE_NAME_BYTES - 1] = '\0';
    ++written;
  }
  return written;
}

void* ndi_recv_open(const char* source) {
  const EntryPoints* entries = loaded(bridge());
  if (entries == nullptr || source == nullptr) return nullptr;
  NDIlib_recv_create_v3_t settings{};
  settings.source_to_connect_to.p_ndi_name = source;
  settings.color_format = NDIlib_recv_color_format_BGRX_BGRA;
  settings.bandwidth = NDIlib_recv_bandwidth_highest;
  settings.allow_video_fields = false;
  settings.p_ndi_recv_name = "Tessary";
  return entries->recvCreate(&settings);
}

int32_t ndi_recv_next(void* recv, int32_t timeout_ms, ndi_frame* frame) {
  if (recv == nullptr || frame == nullptr) return ndi_frame_none;
  const EntryPoints* entries = entriesOfOpenLibrary(bridge());
  if (entries == nullptr) return ndi_frame_none;
  auto* video = newDescription<NDIlib_video_frame_v2_t>();
  auto* audio = newDescription<NDIlib_audio_frame_v2_t>();
  const int kind = entries->recvCapture(recv, video, audio, nullptr, milliseconds(timeout_ms));
  *frame = ndi_frame{};
  if (kind == NDIlib_frame_type_video && video->p_data != nullptr) {
    frame->video = video->p_data;
    frame->width = video->xres;
    frame->height = video->yres;
    frame->stride = video->line_stride_in_bytes;
    frame->fourcc = video->FourCC;
    frame->timestamp = video->timestamp;
    frame->opaque = video;
    freeDescription(audio);
    return ndi_frame_video;
  }
  if (kind == NDIlib_frame_type_audio && audio->p_data != nullptr) {
    frame->audio = audio->p_data;
    frame->sample_rate = audio->sample_rate;
    frame->channels = audio->no_channels;
    frame->samples = audio->no_samples;
    frame->channel_stride = audio->channel_stride_in_bytes;
    frame->timestamp = audio->timestamp;
    frame->opaque = audio;
    freeDescription(video);
    return ndi_frame_audio;
  }
  freeDescription(video);
  freeDescription(audio);
  return ndi_frame_none;
}

void ndi_recv_release(void* recv, int32_t kind, ndi_frame* frame) {
  if (recv == nullptr || frame == nullptr || frame->opaque == nullptr) return;
  const EntryPoints* entries = entriesOfOpenLibrary(bridge());
  // A frame of any other kind belongs to nobody in the library: only its description is freed.
  if (entries != nullptr && kind == ndi_frame_video) {
    entries->freeVideo(recv, static_cast<const NDIlib_video_frame_v2_t*>(frame->opaque));
  } else if (entries != nullptr && kind == ndi_frame_audio) {
    entries->freeAudio(recv, static_cast<const NDIlib_audio_frame_v2_t*>(frame->opaque));
  }
  freeDescription(frame->opaque);
  frame->opaque = nullptr;
}

int32_t ndi_recv_connections(void* recv) {
  if (recv == nullptr) return -1;
  const EntryPoints* entries = entriesOfOpenLibrary(bridge());
  if (entries == nullptr || entries->connections == nullptr) return -1;
  return entries->connections(recv);
}

void ndi_recv_close(void* recv) {
  if (recv == nullptr) return;
  const EntryPoints* entries = entriesOfOpenLibrary(bridge());
  if (entries != nullptr) entries->recvDestroy(recv);
}

}  // extern "C"
