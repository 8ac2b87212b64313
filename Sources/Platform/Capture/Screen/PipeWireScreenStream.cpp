/*
 * Receives a screen cast from a PipeWire node and keeps its newest picture ready for grab.
 * PipeWire's loop thread calls the static callbacks, which note the agreed format, the end of the
 * cast and each new picture; open waits on that loop until the format is settled. Pictures pass
 * through three buffers: take fills back_ and swaps it with ready_, and grab swaps ready_ with
 * front_, so neither side waits for the other's copying. lock_ guards only ready_ and fresh_,
 * while PipeWire's objects are guarded by the loop's own lock.
 */
#include "Platform/Capture/Screen/PipeWireScreenStream.h"

#include <linux/dma-buf.h>
#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <utility>

#include "Platform/Capture/Screen/ScreenBufferBounds.h"

namespace Platform {

namespace {

// How long the stream may take to agree on its pictures' format.
constexpr std::int64_t formatLimit = 5'000'000'000;  // nanoseconds

tl::unexpected<Failure> noDevice(const std::string& why) {
  return failed(std::make_error_code(std::errc::no_such_device), why);
}

// Marks a DMA-BUF's reading begun or ended, so that a device writing it has finished first.
void syncRead(const spa_data& data, std::uint64_t phase) {
  if (data.type != SPA_DATA_DmaBuf) return;
  dma_buf_sync sync{};
  sync.flags = phase | DMA_BUF_SYNC_READ;
  ioctl(static_cast<int>(data.fd), DMA_BUF_IOCTL_SYNC, &sync);
}

}  // namespace

// PipeWire keeps pointers to the hooks and event tables rather than copies, so they live here, at
// a fixed address, for as long as the listeners are attached.
struct PipeWireScreenStream::Listeners {
  spa_hook core{};
  spa_hook registry{};
  spa_hook stream{};
  pw_core_events coreEvents{};
  pw_registry_events registryEvents{};
  pw_stream_events streamEvents{};
  pw_registry* nodes = nullptr;
  std::uint32_t node = 0;
};

// The loop thread calls these with the stream object as context. Each signal wakes open if it is
// still waiting for the format; the false means the loop does not wait for the woken thread to
// accept.
struct PipeWireScreenEvents {
  static void coreError(void* context, std::uint32_t id, int, int, const char*) {
    auto& self = *static_cast<PipeWireScreenStream*>(context);
    // An error with another id concerns a single object of the connection and does not end the
    // cast.
    if (id == PW_ID_CORE) {
      self.ended_ = true;
      pw_thread_loop_signal(self.loop_, false);
    }
  }

  // The node going away ends the cast: its producer stopped or its output went away, which
  // leaves the stream itself merely paused.
  static void globalRemoved(void* context, std::uint32_t id) {
    auto& self = *static_cast<PipeWireScreenStream*>(context);
    // The registry tells of every object that leaves the daemon, so the others are passed over
    // here.
    if (id != self.listeners_->node) return;
    self.ended_ = true;
    pw_thread_loop_signal(self.loop_, false);
  }

  static void stateChanged(void* context, pw_stream_state, pw_stream_state state, const char*) {
    auto& self = *static_cast<PipeWireScreenStream*>(context);
    // Other states, paused among them, only wake the waiter, which checks its conditions again.
    if (state == PW_STREAM_STATE_ERROR || state == PW_STREAM_STATE_UNCONNECTED) self.ended_ = true;
    pw_thread_loop_signal(self.loop_, false);
  }

  static void paramChanged(void* context, std::uint32_t id, const spa_pod* param) {
    auto& self = *static_cast<PipeWireScreenStream*>(context);
    // A null format means the old one is being cleared, not that a new one was agreed.
    if (id != SPA_PARAM_Format || param == nullptr) return;
    spa_video_info_raw format{};
    std::uint32_t mediaType = 0;
    std::uint32_t mediaSubtype = 0;
    // Set afresh at every negotiation, so a later change to another format makes process stop
    // copying. Only the two layouts of four bytes a pixel with blue first are taken.
    self.usable_ =
        spa_format_parse(param, &mediaType, &mediaSubtype) >= 0 &&
        mediaType == SPA_MEDIA_TYPE_video && mediaSubtype == SPA_MEDIA_SUBTYPE_raw &&
        spa_format_video_raw_parse(param, &format) >= 0 &&
        (format.format == SPA_VIDEO_FORMAT_BGRx || format.format == SPA_VIDEO_FORMAT_BGRA);
    self.width_ = static_cast<int>(format.size.width);
    self.height_ = static_cast<int>(format.size.height);
    std::uint8_t room[512];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(room, sizeof room);
    // The pods are built inside `room`, so it must last until pw_stream_update_params has taken
    // them. The data types are a bit mask: shared memory, plain memory and DMA-BUF are all
    // accepted.
    const spa_pod* buffers = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
        SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemFd) | (1 << SPA_DATA_MemPtr) |
                                 (1 << SPA_DATA_DmaBuf))));
    const spa_pod* header = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
        SPA_POD_Id(SPA_META_Header), SPA_PARAM_META_size,
        SPA_POD_Int(static_cast<int>(sizeof(spa_meta_header)))));
    const spa_pod* params[] = {buffers, header};
    pw_stream_update_params(self.stream_, params, 2);
    pw_thread_loop_signal(self.loop_, false);
  }

  static void process(void* context) {
    auto& self = *static_cast<PipeWireScreenStream*>(context);
    // Only the newest picture matters; older ones go straight back.
    pw_buffer* newest = nullptr;
    // With A, B and C waiting, A and B are queued again as their successors come out, and C is
    // left to be copied.
    while (pw_buffer* next = pw_stream_dequeue_buffer(self.stream_)) {
      if (newest != nullptr) pw_stream_queue_buffer(self.stream_, newest);
      newest = next;
    }
    if (newest == nullptr) return;
    if (self.usable_) self.take(newest->buffer);
    // Given back even when nothing was copied, or the producer would run out of buffers to fill.
    pw_stream_queue_buffer(self.stream_, newest);
  }
};

// Copies one frame into back_ and publishes it. A frame without data, marked corrupted in its
// chunk or its header, or refused by pictureStart changes nothing, so grab keeps giving the
// picture before it.
void PipeWireScreenStream::take(const void* frame) {
  const auto* buffer = static_cast<const spa_buffer*>(frame);
  if (buffer->n_datas < 1 || buffer->datas == nullptr) return;
  const spa_data& data = buffer->datas[0];
  if (data.data == nullptr || data.chunk == nullptr ||
      (data.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED) != 0) {
    return;
  }
  const auto* header = static_cast<const spa_meta_header*>(
      spa_buffer_find_meta_data(buffer, SPA_META_Header, sizeof(spa_meta_header)));
  if (header != nullptr && (header->flags & SPA_META_HEADER_FLAG_CORRUPTED) != 0) return;
  const std::optional<std::size_t> start = pictureStart(
      {data.maxsize, data.chunk->offset, data.chunk->size, data.chunk->stride, width_, height_});
  if (!start) return;
  // Both formats take 4 bytes a pixel, so a row of 1920 is 7680 bytes, and 1080 of them are
  // 8,294,400.
  const std::size_t row = static_cast<std::size_t>(width_) * 4;
  const std::size_t bytes = row * static_cast<std::size_t>(height_);
  // Grows once to the picture's size; the three copies take turns after that.
  if (back_.pixels.size() < bytes) back_.pixels.resize(bytes);
  syncRead(data, DMA_BUF_SYNC_START);
  const auto* from = static_cast<const std::uint8_t*>(data.data) + *start;
  const auto stride = static_cast<std::size_t>(data.chunk->stride);
  // Rows without padding are copied at once. Otherwise each goes alone to drop the padding: with a
  // width of 1366 and a stride of 5504, 5464 bytes are copied and 40 skipped, leaving the copy
  // tightly packed.
  if (stride == row) {
    std::memcpy(back_.pixels.data(), from, bytes);
  } else {
    for (int y = 0; y < height_; ++y) {
      std::memcpy(back_.pixels.data() + static_cast<std::size_t>(y) * row,
                  from + static_cast<std::size_t>(y) * stride, row);
    }
  }
  syncRead(data, DMA_BUF_SYNC_END);
  back_.width = width_;
  back_.height = height_;
  // Taken only now, so that grab never waits for the copy. A picture not yet collected is replaced
  // by this one and its buffer becomes the next back_.
  std::lock_guard guard(lock_);
  std::swap(back_, ready_);
  fresh_ = true;
}

// Takes over the descriptor `pipeWire`, whatever the outcome: the failures before the connection
// close it here, and pw_context_connect_fd owns it from then on, closing it on error or
// disconnection.
Expected<std::unique_ptr<PipeWireScreenStream>> PipeWireScreenStream::open(int pipeWire,
                                                                           std::uint32_t node) {
  pw_init(nullptr, nullptr);
  std::unique_ptr<PipeWireScreenStream> self(new PipeWireScreenStream);
  self->listeners_ = std::make_unique<Listeners>();
  self->loop_ = pw_thread_loop_new("screen.pipewire", nullptr);
  if (self->loop_ == nullptr) {
    close(pipeWire);
    return noDevice("PipeWire could not be started.");
  }
  self->context_ = pw_context_new(pw_thread_loop_get_loop(self->loop_), nullptr, 0);
  if (self->context_ == nullptr || pw_thread_loop_start(self->loop_) < 0) {
    close(pipeWire);
    return noDevice("PipeWire could not be started.");
  }
  // The loop thread is running by now, so PipeWire's objects may be touched only under this lock;
  // it also keeps the callbacks out until the wait below.
  pw_thread_loop_lock(self->loop_);
  // Every return from here on must unlock first, because the destructor of `self` waits for the
  // loop thread to finish, and that thread needs the lock.
  const auto unlock = [&self] { pw_thread_loop_unlock(self->loop_); };
  self->core_ = pw_context_connect_fd(self->context_, pipeWire, nullptr, 0);
  if (self->core_ == nullptr) {
    unlock();
    return noDevice("The screen cast's PipeWire daemon cannot be reached.");
  }
  Listeners& listeners = *self->listeners_;
  listeners.coreEvents.version = PW_VERSION_CORE_EVENTS;
  listeners.coreEvents.error = &PipeWireScreenEvents::coreError;
  listeners.node = node;
  listeners.registryEvents.version = PW_VERSION_REGISTRY_EVENTS;
  listeners.registryEvents.global_remove = &PipeWireScreenEvents::globalRemoved;
  // PipeWire's listener macros cast in the C way.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
  pw_core_add_listener(self->core_, &listeners.core, &listeners.coreEvents, self.get());
  listeners.nodes = pw_core_get_registry(self->core_, PW_VERSION_REGISTRY, 0);
  if (listeners.nodes != nullptr) {
    pw_registry_add_listener(listeners.nodes, &listeners.registry, &listeners.registryEvents,
                             self.get());
  }
#pragma GCC diagnostic pop
  self->stream_ = pw_stream_new(self->core_, "Tessary screen",
                                pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY,
                                                  "Capture", PW_KEY_MEDIA_ROLE, "Screen", nullptr));
  if (self->stream_ == nullptr) {
    unlock();
    return noDevice("The screen cast's stream cannot be made.");
  }
  listeners.streamEvents.version = PW_VERSION_STREAM_EVENTS;
  listeners.streamEvents.state_changed = &PipeWireScreenEvents::stateChanged;
  listeners.streamEvents.param_changed = &PipeWireScreenEvents::paramChanged;
  listeners.streamEvents.process = &PipeWireScreenEvents::process;
  pw_stream_add_listener(self->stream_, &listeners.stream, &listeners.streamEvents, self.get());

  std::uint8_t room[1024];
  spa_pod_builder builder = SPA_POD_BUILDER_INIT(room, sizeof room);
  // Each choice gives a preferred value and the range accepted around it: 1920 by 1080 at 30
  // frames a second is a wish, not a demand. The lowest rate, 0/1, admits casts of variable rate.
  spa_rectangle size = SPA_RECTANGLE(1920, 1080);
  spa_rectangle smallest = SPA_RECTANGLE(1, 1);
  spa_rectangle largest = SPA_RECTANGLE(16384, 16384);
  spa_fraction rate = SPA_FRACTION(30, 1);
  spa_fraction slowest = SPA_FRACTION(0, 1);
  spa_fraction fastest = SPA_FRACTION(1000, 1);
  // The count of 3 in the format choice includes the preferred value, which is why BGRx stands
  // there twice.
  const spa_pod* formats[] = {static_cast<const spa_pod*>(spa_pod_builder_add_object(
      &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
      SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw),
      SPA_FORMAT_VIDEO_format,
      SPA_POD_CHOICE_ENUM_Id(3, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx,
                             SPA_VIDEO_FORMAT_BGRA),
      SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&size, &smallest, &largest),
      SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&rate, &slowest, &fastest)))};
  // The direction is input because this side consumes the pictures. Mapping the buffers is what
  // gives take an address to read from.
  const int connected = pw_stream_connect(
      self->stream_, PW_DIRECTION_INPUT, node,
      static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS),
      formats, 1);
  if (connected < 0) {
    unlock();
    return noDevice("The screen cast's stream cannot be reached.");
  }
  timespec until{};
  // A fixed moment rather than a length of time, so the many wake-ups from state changes do not
  // stretch the limit of five seconds.
  pw_thread_loop_get_time(self->loop_, &until, formatLimit);
  // The wait lets go of the loop's lock while it sleeps, which is when the callbacks can run and
  // set these flags. A result other than 0 means that the time is up or the wait failed.
  while (!self->ended_ && !self->usable_ &&
         pw_thread_loop_timed_wait_full(self->loop_, &until) == 0) {
  }
  const bool agreed = self->usable_ && !self->ended_;
  unlock();
  if (!agreed) {
    return failed(std::make_error_code(std::errc::not_supported),
                  "The screen cast's pictures are of no usable format.");
  }
  return self;
}

// Also clears up after an open that failed halfway, so each part is checked first. The stream and
// the registry go before the core they belong to, under the lock; the lock is released before the
// loop is stopped, since stopping waits for its thread. The context goes after that, and the loop
// it was made on last.
PipeWireScreenStream::~PipeWireScreenStream() {
  if (loop_ != nullptr) {
    pw_thread_loop_lock(loop_);
    if (stream_ != nullptr) pw_stream_destroy(stream_);
    if (listeners_ && listeners_->nodes != nullptr) {
      pw_proxy_destroy(reinterpret_cast<pw_proxy*>(listeners_->nodes));
    }
    if (core_ != nullptr) pw_core_disconnect(core_);
    pw_thread_loop_unlock(loop_);
    pw_thread_loop_stop(loop_);
    if (context_ != nullptr) pw_context_destroy(context_);
    pw_thread_loop_destroy(loop_);
  }
  // Balances the pw_init in open, which comes before the object is made.
  pw_deinit();
}

// Never waits for a picture: without a new one it gives the last again with `changed` false, and
// before the first it gives one without pixels. The pixels belong to front_ and hold only until
// the next call, which may hand that buffer back to be overwritten. As front_ is used outside the
// lock, calls must not overlap.
Expected<ScreenGrab::Picture> PipeWireScreenStream::grab() {
  if (ended_) {
    return failed(std::make_error_code(std::errc::connection_aborted), "The screen cast ended.");
  }
  bool fresh = false;
  {
    std::lock_guard guard(lock_);
    if (fresh_) {
      std::swap(front_, ready_);
      fresh_ = false;
      fresh = true;
    }
  }
  ScreenGrab::Picture picture;
  if (front_.width > 0) {
    picture.pixels = front_.pixels.data();
    picture.bytesPerRow = static_cast<std::size_t>(front_.width) * 4;
    picture.width = front_.width;
    picture.height = front_.height;
  }
  picture.changed = fresh;
  return picture;
}

}  // namespace Platform
