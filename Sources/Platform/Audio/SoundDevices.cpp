/*
 * Answers each question about the server's inputs or outputs over a short connection of its own,
 * opened and closed within the call. The caller's listing sits on the stack while a Conversation
 * connects, sends the request once the context is ready and turns the main loop on the calling
 * thread, so the `take` callbacks fill the listing without a lock. The server closes a list with a
 * final call that sets `done`. A listing is handed back only when `done` is set, so a timeout or a
 * lost connection gives nothing rather than part of a list.
 */
#include "Platform/Audio/SoundDevices.h"

#include <pulse/pulseaudio.h>

#include <chrono>
#include <cstring>
#include <functional>

namespace Platform {

namespace {

using Clock = std::chrono::steady_clock;

SoundDevice record(const pa_source_info& source) {
  SoundDevice device;
  device.uid = source.name == nullptr ? "" : source.name;
  device.name = source.description == nullptr || *source.description == '\0' ? device.uid
                                                                             : source.description;
  device.channels = source.sample_spec.channels;
  const char* bus = pa_proplist_gets(source.proplist, PA_PROP_DEVICE_BUS);
  device.isUSB = bus != nullptr && std::strcmp(bus, "usb") == 0;
  const char* sysfs = pa_proplist_gets(source.proplist, "sysfs.path");
  device.sysfsPath = sysfs == nullptr ? "" : sysfs;
  device.index = source.index;
  device.rate = source.sample_spec.rate;
  // PulseAudio counts latency in microseconds: 25000 becomes 0.025 s.
  device.latency = static_cast<double>(source.latency) / 1e6;
  return device;
}

// One short conversation with the server on a main loop of its own, run on the calling thread
// until it is over or its time is up.
class Conversation {
 public:
  using Ask = std::function<pa_operation*(pa_context*)>;

  explicit Conversation(const std::string& server) {
    loop_ = pa_mainloop_new();
    if (loop_ == nullptr) return;
    context_ = pa_context_new(pa_mainloop_get_api(loop_), "Tessary");
    if (context_ == nullptr) return;
    // The context keeps `this` for its callback, so the object must stay at one address; that is
    // why copying is deleted.
    pa_context_set_state_callback(context_, &Conversation::changed, this);
    // A null address lets the library find the session's server, and the flag keeps it from
    // starting one. An immediate failure sets `over_`, so `run` never calls `ask`.
    if (pa_context_connect(context_, server.empty() ? nullptr : server.c_str(),
                           PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
      over_ = true;
    }
  }

  // The context works through the loop's API, so it is released before the loop is freed. The null
  // tests cover a constructor that returned early.
  ~Conversation() {
    if (context_ != nullptr) {
      pa_context_disconnect(context_);
      pa_context_unref(context_);
    }
    if (loop_ != nullptr) pa_mainloop_free(loop_);
  }

  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;

  // Runs `ask` once the server is reached and waits for the answers it starts (each callback
  // sets `done` on the last one); gives up at the deadline.
  void run(const Ask& ask, const bool& done) {
    if (context_ == nullptr) return;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(SoundDevices::answerSeconds));
    pa_operation* operation = nullptr;
    while (!over_ && !done) {
      // The request goes out once, on the first pass after the context is ready. A null operation
      // means nothing was sent, so waiting for an answer would only use up the deadline.
      if (ready_ && operation == nullptr) {
        operation = ask(context_);
        if (operation == nullptr) break;
      }
      // The time left is worked out again on each pass, so unrelated wake-ups cannot stretch the
      // wait: 0.5 s in, 1,500,000 of the 2,000,000 microseconds remain.
      const auto left =
          std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      if (pa_mainloop_prepare(loop_, static_cast<int>(left)) < 0 || pa_mainloop_poll(loop_) < 0 ||
          pa_mainloop_dispatch(loop_) < 0) {
        break;
      }
    }
    // After a timeout the request may still be pending with a pointer to the caller's listing;
    // cancelling ensures its callback does not run later.
    if (operation != nullptr) {
      pa_operation_cancel(operation);
      pa_operation_unref(operation);
    }
  }

 private:
  static void changed(pa_context* context, void* self) {
    auto& conversation = *static_cast<Conversation*>(self);
    switch (pa_context_get_state(context)) {
      case PA_CONTEXT_READY:
        conversation.ready_ = true;
        break;
      case PA_CONTEXT_FAILED:
      case PA_CONTEXT_TERMINATED:
        conversation.over_ = true;
        break;
      default:
        break;
    }
  }

  pa_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  bool ready_ = false;
  bool over_ = false;
};

struct Listing {
  std::vector<SoundDevice> devices;
  bool done = false;

  static void take(pa_context*, const pa_source_info* source, int last, void* self) {
    auto& listing = *static_cast<Listing*>(self);
    // `last` is positive at the end of a list and negative on an error, such as an unknown name;
    // both finish the wait.
    if (last != 0) {
      listing.done = true;
      return;
    }
    if (source != nullptr && source->monitor_of_sink == PA_INVALID_INDEX) {
      listing.devices.push_back(record(*source));
    }
  }
};

struct OutputListing {
  std::vector<SoundOutput> outputs;
  bool done = false;

  static void take(pa_context*, const pa_sink_info* sink, int last, void* self) {
    auto& listing = *static_cast<OutputListing*>(self);
    if (last != 0) {
      listing.done = true;
      return;
    }
    if (sink == nullptr || sink->name == nullptr) return;
    SoundOutput output;
    output.id = sink->name;
    output.name =
        sink->description == nullptr || *sink->description == '\0' ? output.id : sink->description;
    listing.outputs.push_back(std::move(output));
  }
};

}  // namespace

std::vector<SoundOutput> SoundDevices::outputs() const {
  OutputListing listing;
  Conversation(server_).run(
      [&](pa_context* context) {
        return pa_context_get_sink_info_list(context, &OutputListing::take, &listing);
      },
      listing.done);
  return listing.done ? listing.outputs : std::vector<SoundOutput>();
}

std::vector<SoundDevice> SoundDevices::inputs() const {
  Listing listing;
  Conversation(server_).run(
      [&](pa_context* context) {
        return pa_context_get_source_info_list(context, &Listing::take, &listing);
      },
      listing.done);
  return listing.done ? listing.devices : std::vector<SoundDevice>();
}

std::optional<SoundDevice> SoundDevices::device(const std::string& uid) const {
  Listing listing;
  Conversation(server_).run(
      [&](pa_context* context) {
        return pa_context_get_source_info_by_name(context, uid.c_str(), &Listing::take, &listing);
      },
      listing.done);
  // An unknown uid and a monitor both end with `done` set and no device, while a timeout leaves
  // `done` false; all three give nothing.
  if (!listing.done || listing.devices.empty()) return std::nullopt;
  return listing.devices.front();
}

}  // namespace Platform
