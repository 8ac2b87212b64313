/*
 * Runs a PipeWire video source on a thread loop of its own. The constructor prepares two pixel
 * rows, connects, waits for the node's id and then starts a timer; each tick triggers the stream,
 * and PipeWire answers by calling process, which paints a buffer and queues it. The stream and the
 * timer are shared with the loop's thread, so hold, end and the destructor touch them under the
 * loop's lock.
 */
#include "Support/PipeWire/FakeScreenCastNode.h"

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>

#include <cstring>

#include "Support/X11/TestPattern.h"

// PipeWire's loop and listener macros cast in the C way.
#pragma GCC diagnostic ignored "-Wold-style-cast"

namespace TestSupport {

// PipeWire keeps pointers to the hook and the event table, so both have to stay in place for as
// long as the stream does.
struct FakeScreenCastNode::Listeners {
  spa_hook stream{};
  pw_stream_events events{};
  spa_source* timer = nullptr;
};

// Static functions that PipeWire's C callbacks can point to; the context each one gets is the node
// registered with it.
struct FakeScreenCastNodeEvents {
  static void stateChanged(void* context, pw_stream_state, pw_stream_state, const char*) {
    auto& self = *static_cast<FakeScreenCastNode*>(context);
    // Wakes the constructor's wait, which then looks at the node id again.
    pw_thread_loop_signal(self.loop_, false);
  }

  static void process(void* context) {
    auto& self = *static_cast<FakeScreenCastNode*>(context);
    pw_buffer* buffer = pw_stream_dequeue_buffer(self.stream_);
    // With no buffer free this picture is skipped and not counted.
    if (buffer == nullptr) return;
    self.paint(buffer->buffer);
    // Queued even when paint left it untouched, since a buffer that is not given back is lost to
    // the stream.
    pw_stream_queue_buffer(self.stream_, buffer);
    ++self.sent_;
  }

  static void tick(void* context, std::uint64_t) {
    auto& self = *static_cast<FakeScreenCastNode*>(context);
    pw_stream_trigger_process(self.stream_);
  }
};

void FakeScreenCastNode::paint(void* frame) {
  auto* buffer = static_cast<spa_buffer*>(frame);
  spa_data& data = buffer->datas[0];
  if (data.data == nullptr) return;
  const std::size_t row = topRow_.size();
  const std::size_t stride = row + static_cast<std::size_t>(script_.padding);
  // Measured against the buffer's real size whatever the script overstates, so the copies below
  // stay inside it. At 640 by 360 without padding, a row is 2560 bytes and the picture 921600.
  if (stride * static_cast<std::size_t>(script_.height) > data.maxsize) return;
  auto* pixels = static_cast<std::uint8_t*>(data.data);
  for (int y = 0; y < script_.height; ++y) {
    // For a height of 360, rows 0 to 179 are top rows and 180 to 359 bottom rows; an odd height
    // gives the extra row to the bottom.
    const auto& colours = y >= script_.height / 2 ? bottomRow_ : topRow_;
    std::memcpy(pixels + static_cast<std::size_t>(y) * stride, colours.data(), row);
  }
  data.chunk->offset = 0;
  // Just the description is false when overstating: the rows above were laid out with the true
  // stride, so 2560 is announced as 5120.
  data.chunk->stride = static_cast<std::int32_t>(script_.overstates ? stride * 2 : stride);
  data.chunk->size =
      script_.overstates ? data.maxsize * 2 : static_cast<std::uint32_t>(stride * script_.height);
  data.chunk->flags = 0;
}

FakeScreenCastNode::FakeScreenCastNode(int pipeWire, Script script)
    : script_(script), listeners_(std::make_unique<Listeners>()) {
  // The two kinds of row, left colour then right, in the format's byte order.
  for (auto* row : {&topRow_, &bottomRow_}) {
    const bool bottom = row == &bottomRow_;
    for (int x = 0; x < script_.width; ++x) {
      const bool right = x >= script_.width / 2;
      const std::uint32_t colour =
          bottom ? (right ? TestPattern::bottomRight : TestPattern::bottomLeft)
                 : (right ? TestPattern::topRight : TestPattern::topLeft);
      const auto red = static_cast<std::uint8_t>(colour >> 16);
      const auto green = static_cast<std::uint8_t>(colour >> 8);
      const auto blue = static_cast<std::uint8_t>(colour);
      // Four bytes a pixel; the last fills the unused x of BGRx or RGBx.
      row->insert(row->end(),
                  {script_.redFirst ? red : blue, green, script_.redFirst ? blue : red, 0xFF});
    }
  }
  pw_init(nullptr, nullptr);
  loop_ = pw_thread_loop_new("fake.screen.cast", nullptr);
  context_ = pw_context_new(pw_thread_loop_get_loop(loop_), nullptr, 0);
  pw_thread_loop_start(loop_);
  pw_thread_loop_lock(loop_);
  core_ = pw_context_connect_fd(context_, pipeWire, nullptr, 0);
  // Returning here leaves the stream and the timer null, which schedule and end check for, so the
  // object can still be held, ended and destroyed.
  if (core_ == nullptr) {
    failure_ = "cannot connect to the PipeWire daemon";
    pw_thread_loop_unlock(loop_);
    return;
  }
  stream_ = pw_stream_new(core_, "fake screen cast",
                          pw_properties_new(PW_KEY_MEDIA_CLASS, "Video/Source", PW_KEY_MEDIA_TYPE,
                                            "Video", PW_KEY_MEDIA_CATEGORY, "Source", nullptr));
  listeners_->events.version = PW_VERSION_STREAM_EVENTS;
  listeners_->events.state_changed = &FakeScreenCastNodeEvents::stateChanged;
  listeners_->events.process = &FakeScreenCastNodeEvents::process;
  // Added before the stream is connected, so that no state change is missed.
  pw_stream_add_listener(stream_, &listeners_->stream, &listeners_->events, this);

  const std::size_t stride = static_cast<std::size_t>(script_.width) * 4 + script_.padding;
  // Both parameters are built inside this array and point into it, so it has to last until
  // pw_stream_connect has read them.
  std::uint8_t room[1024];
  spa_pod_builder builder = SPA_POD_BUILDER_INIT(room, sizeof room);
  spa_rectangle size = SPA_RECTANGLE(static_cast<std::uint32_t>(script_.width),
                                     static_cast<std::uint32_t>(script_.height));
  spa_fraction rate = SPA_FRACTION(30, 1);
  const spa_pod* params[2];
  params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
      &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
      SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw),
      SPA_FORMAT_VIDEO_format,
      SPA_POD_Id(script_.redFirst ? SPA_VIDEO_FORMAT_RGBx : SPA_VIDEO_FORMAT_BGRx),
      SPA_FORMAT_VIDEO_size, SPA_POD_Rectangle(&size), SPA_FORMAT_VIDEO_framerate,
      SPA_POD_Fraction(&rate)));
  // Asks for four buffers, accepting two to eight, each a single block of shared memory that can
  // be mapped for paint.
  params[1] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
      &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
      SPA_POD_CHOICE_RANGE_Int(4, 2, 8), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1),
      SPA_PARAM_BUFFERS_size, SPA_POD_Int(static_cast<int>(stride * script_.height)),
      SPA_PARAM_BUFFERS_stride, SPA_POD_Int(static_cast<int>(stride)), SPA_PARAM_BUFFERS_dataType,
      SPA_POD_CHOICE_FLAGS_Int(1 << SPA_DATA_MemFd)));
  // As a driver the stream starts each cycle itself through the tick's trigger; mapping the
  // buffers is what gives paint a data pointer.
  pw_stream_connect(
      stream_, PW_DIRECTION_OUTPUT, PW_ID_ANY,
      static_cast<pw_stream_flags>(PW_STREAM_FLAG_DRIVER | PW_STREAM_FLAG_MAP_BUFFERS), params, 2);
  timespec until{};
  pw_thread_loop_get_time(loop_, &until, 20'000'000'000);
  // The wait releases the lock while it sleeps, so the loop's thread can deliver state changes,
  // and gives nonzero once the time is up. The id is read before each wait, so a node that is
  // already there is not waited for.
  while ((node_ = pw_stream_get_node_id(stream_)) == SPA_ID_INVALID &&
         pw_thread_loop_timed_wait_full(loop_, &until) == 0) {
  }
  if (node_ == SPA_ID_INVALID) {
    node_ = 0;
    failure_ = "the fake screen-cast node did not appear";
  }
  listeners_->timer =
      pw_loop_add_timer(pw_thread_loop_get_loop(loop_), &FakeScreenCastNodeEvents::tick, this);
  schedule(true);
  pw_thread_loop_unlock(loop_);
}

// Under the loop's lock.
void FakeScreenCastNode::schedule(bool running) {
  if (listeners_->timer == nullptr) return;
  // A first time of zero disarms a timer, so running starts after 1 ns instead, then repeats every
  // 33,333,333 ns, about thirty times a second.
  timespec first{0, running ? 1 : 0};
  timespec every{0, running ? 33'333'333 : 0};
  pw_loop_update_timer(pw_thread_loop_get_loop(loop_), listeners_->timer, &first, &every, false);
}

void FakeScreenCastNode::hold(bool held) {
  pw_thread_loop_lock(loop_);
  schedule(!held);
  pw_thread_loop_unlock(loop_);
}

// May be called more than once, as the destructor calls it again. The timer goes first, so no tick
// can trigger a destroyed stream.
void FakeScreenCastNode::end() {
  pw_thread_loop_lock(loop_);
  if (listeners_->timer != nullptr) {
    pw_loop_destroy_source(pw_thread_loop_get_loop(loop_), listeners_->timer);
    listeners_->timer = nullptr;
  }
  if (stream_ != nullptr) pw_stream_destroy(stream_);
  stream_ = nullptr;
  pw_thread_loop_unlock(loop_);
}

FakeScreenCastNode::~FakeScreenCastNode() {
  end();
  pw_thread_loop_lock(loop_);
  if (core_ != nullptr) pw_core_disconnect(core_);
  pw_thread_loop_unlock(loop_);
  // Stopped without the lock, because stopping joins the loop's thread, which needs the lock to
  // finish. The context uses the loop and so is destroyed before it.
  pw_thread_loop_stop(loop_);
  pw_context_destroy(context_);
  pw_thread_loop_destroy(loop_);
  pw_deinit();
}

}  // namespace TestSupport
