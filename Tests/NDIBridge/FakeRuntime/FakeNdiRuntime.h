#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NDIBridge/FakeRuntime/FakeNdiControls.h"

namespace NDIBridgeTesting {

// The control calls of the stand-in runtime the bridge loaded, reached on the bridge's own
// handle (the library is not opened a second time).
class FakeNdiRuntime {
 public:
  // The folder of a variant: "complete", "withoutConnections", "withoutCapture" or
  // "initializeFails".
  static std::string folder(std::string_view variant) {
    return std::string(TESSARY_FAKE_NDI_RUNTIME_FOLDER) + "/" + std::string(variant);
  }

  // The runtime at the path the bridge loaded it from.
  explicit FakeNdiRuntime(const std::optional<std::string>& loadedPath)
      : FakeNdiRuntime(loadedPath ? loadedPath->c_str() : nullptr) {}
  explicit FakeNdiRuntime(const char* loadedPath)
      : handle_(loadedPath == nullptr ? nullptr : dlopen(loadedPath, RTLD_NOW | RTLD_NOLOAD)) {
    EXPECT_NE(handle_, nullptr) << "the stand-in runtime is not loaded";
    reset = resolve<fake_ndi_reset_f>("fake_ndi_reset");
    addSource = resolve<fake_ndi_add_source_f>("fake_ndi_add_source");
    waits = resolve<fake_ndi_waits_f>("fake_ndi_waits");
    lastWait = resolve<fake_ndi_last_wait_f>("fake_ndi_last_wait");
    refuseReceivers = resolve<fake_ndi_refuse_receivers_f>("fake_ndi_refuse_receivers");
    receiversMade = resolve<fake_ndi_receivers_made_f>("fake_ndi_receivers_made");
    receiversDestroyed = resolve<fake_ndi_receivers_destroyed_f>("fake_ndi_receivers_destroyed");
    lastReceiver = resolve<fake_ndi_last_receiver_f>("fake_ndi_last_receiver");
    setConnections = resolve<fake_ndi_set_connections_f>("fake_ndi_set_connections");
    queueVideo = resolve<fake_ndi_queue_video_f>("fake_ndi_queue_video");
    queueAudio = resolve<fake_ndi_queue_audio_f>("fake_ndi_queue_audio");
    queueOther = resolve<fake_ndi_queue_other_f>("fake_ndi_queue_other");
    captures = resolve<fake_ndi_captures_f>("fake_ndi_captures");
    lastCaptureTimeout = resolve<fake_ndi_last_capture_timeout_f>("fake_ndi_last_capture_timeout");
    waitCaptures = resolve<fake_ndi_wait_captures_f>("fake_ndi_wait_captures");
    videoFrees = resolve<fake_ndi_video_frees_f>("fake_ndi_video_frees");
    audioFrees = resolve<fake_ndi_audio_frees_f>("fake_ndi_audio_frees");
  }
  ~FakeNdiRuntime() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  FakeNdiRuntime(const FakeNdiRuntime&) = delete;
  FakeNdiRuntime& operator=(const FakeNdiRuntime&) = delete;

  // A source whose name is the text, terminated.
  void addNamed(const std::string& name) const {
    addSource(name.data(), static_cast<std::int32_t>(name.size()), 1);
  }

  // A picture of that layout whose bytes are the given ones.
  void queuePicture(std::int32_t width, std::int32_t height, std::int32_t stride,
                    std::uint32_t fourcc, const std::vector<std::uint8_t>& bytes,
                    std::int64_t timestamp) const {
    queueVideo(width, height, stride, fourcc, bytes.data(), bytes.size(), timestamp);
  }

  // Waits (up to 10 s) until `count` more captures than now have returned: the receive loop
  // that takes frames has gone round that many times since the call.
  void waitForCaptures(std::int32_t count) const {
    const std::int32_t wanted = captures() + count;
    EXPECT_GE(waitCaptures(wanted, 10'000), wanted) << "the receiver stopped taking frames";
  }

  fake_ndi_reset_f reset = nullptr;
  fake_ndi_add_source_f addSource = nullptr;
  fake_ndi_waits_f waits = nullptr;
  fake_ndi_last_wait_f lastWait = nullptr;
  fake_ndi_refuse_receivers_f refuseReceivers = nullptr;
  fake_ndi_receivers_made_f receiversMade = nullptr;
  fake_ndi_receivers_destroyed_f receiversDestroyed = nullptr;
  fake_ndi_last_receiver_f lastReceiver = nullptr;
  fake_ndi_set_connections_f setConnections = nullptr;
  fake_ndi_queue_video_f queueVideo = nullptr;
  fake_ndi_queue_audio_f queueAudio = nullptr;
  fake_ndi_queue_other_f queueOther = nullptr;
  fake_ndi_captures_f captures = nullptr;
  fake_ndi_last_capture_timeout_f lastCaptureTimeout = nullptr;
  fake_ndi_wait_captures_f waitCaptures = nullptr;
  fake_ndi_video_frees_f videoFrees = nullptr;
  fake_ndi_audio_frees_f audioFrees = nullptr;

 private:
  template <class Function>
  Function resolve(const char* name) const {
    if (handle_ == nullptr) return nullptr;
    auto* function = reinterpret_cast<Function>(dlsym(handle_, name));
    EXPECT_NE(function, nullptr) << name;
    return function;
  }

  void* handle_;
};

}  // namespace NDIBridgeTesting
