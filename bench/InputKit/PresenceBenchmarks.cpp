// Whether a device is plugged in, as every device input asks four times a second: of udev for a
// camera (run under tools/umockdev-run.sh to ask a testbed of three capture nodes, otherwise
// this machine's udev), of a PulseAudio daemon for a sound input, of an X server for a screen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "Figures.h"
#include "InputKit/Runtime/DeviceCatalog.h"
#include "InputKit/Runtime/UdevTestbed.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/X11/XvfbServer.h"

namespace {

using InputKit::DeviceCatalog;
using InputKit::DeviceKind;

// Times one question to the catalog per sample. The catalog may be a temporary of the caller, as
// it lives until this call returns.
void timePresence(benchmark::State& state, const DeviceCatalog& catalog, const std::string& id,
                  DeviceKind kind) {
  // Asked once before the loop, so that a missing device is reported as an error instead of timing
  // how fast the answer "no" comes.
  if (!catalog.isPresent(id, kind)) {
    state.SkipWithError(("no device " + id).c_str());
    return;
  }
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(catalog.isPresent(id, kind));
    const auto end = std::chrono::steady_clock::now();
    samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  InputKitBenchmarks::reportFigures(state, std::move(samples), "ms");
}

void cameraPresence(benchmark::State& state) {
  // Must stay alive until timePresence returns, since the devices added to it are the ones the
  // catalog is asked about.
  InputKitTests::UdevTestbed testbed;
  std::string id;
  if (InputKitTests::UdevTestbed::isMocked()) {
    for (int i = 0; i < 3; ++i) {
      // The USB device comes first because its path is the parent of the video node below. For i =
      // 0 it is "1-2" with devpath "2", and its node is video0.
      const std::string usb = testbed.add("usb", "1-" + std::to_string(i + 2), "",
                                          {{"idVendor", "0fd9"},
                                           {"idProduct", "0066"},
                                           {"serial", "SERIAL" + std::to_string(i)},
                                           {"product", "Cam Link 4K"},
                                           {"busnum", "1"},
                                           {"devpath", std::to_string(i + 2)}},
                                          {{"DEVTYPE", "usb_device"}});
      // The same text ends the node's DEVLINKS entry, so the two must change together. After the
      // loop it holds the third node's id, ending in SERIAL2-video-index0, and that is the one
      // timed.
      id = "usb-Cam_Link_4K_SERIAL" + std::to_string(i) + "-video-index0";
      testbed.add("video4linux", "video" + std::to_string(i), usb, {{"name", "Cam Link 4K"}},
                  {{"DEVNAME", "/dev/video" + std::to_string(i)},
                   {"ID_V4L_CAPABILITIES", ":capture:"},
                   {"DEVLINKS", "/dev/v4l/by-id/" + id}});
    }
    state.SetLabel("umockdev testbed, 3 capture nodes");
  } else {
    const auto cameras = DeviceCatalog::cameras();
    if (cameras.empty()) {
      state.SkipWithError("no camera on this machine; run under tools/umockdev-run.sh");
      return;
    }
    id = cameras.back().id;
    state.SetLabel("this machine's udev");
  }
  timePresence(state, DeviceCatalog(), id, DeviceKind::camera);
}
BENCHMARK(cameraPresence)->Unit(benchmark::kMillisecond);

void soundPresence(benchmark::State& state) {
  TestSupport::PulseAudioDaemon daemon("tessary_bench", 48000);
  // The order matters: the module is loaded only if the daemon came up. loadModule answers with an
  // error text, so anything but an empty string means failure.
  if (!daemon.failure().empty() ||
      !daemon.loadModule("module-remap-source", "master=" + daemon.monitor() + " source_name=desk")
           .empty()) {
    state.SkipWithError("no PulseAudio daemon");
    return;
  }
  // The id asked for is the source_name given to the module above; if only one of them changes,
  // the benchmark is skipped for want of a device.
  timePresence(state, DeviceCatalog({daemon.server(), ""}), "desk", DeviceKind::sound);
}
// No iteration count is fixed, so the library may run the function several times to find one, and
// each run starts a daemon of its own.
BENCHMARK(soundPresence)->Unit(benchmark::kMillisecond);

void screenPresence(benchmark::State& state) {
  TestSupport::XvfbServer server;
  if (!server.failure().empty()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  // The display goes in the second setting, where the sound benchmark fills the first. The server
  // is a local of this function and so outlives the catalog's questions.
  timePresence(state, DeviceCatalog({"", server.display()}), "screen", DeviceKind::screen);
}
BENCHMARK(screenPresence)->Unit(benchmark::kMillisecond);

}  // namespace
