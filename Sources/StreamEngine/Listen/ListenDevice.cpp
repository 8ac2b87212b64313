/*
 * Opens a sound output for listening and keeps it fed until stopped. Opening checks the output's
 * rate, sizes a buffer from its latency, then starts the device with a callback that pulls from
 * the shared listen output. The sound engine feeds that same object from the other side, so it is
 * where the two meet. Failures to open the device are translated into this class's own error
 * codes.
 */
#include "StreamEngine/Listen/ListenDevice.h"

#include <algorithm>
#include <utility>

#include "Platform/Audio/SoundDeviceError.h"
#include "Platform/Audio/SoundDevices.h"
#include "SoundKit/Chain/AudioFormat.h"
#include "StreamEngine/Listen/ListenDeviceError.h"
#include "StreamEngine/Listen/NaturalOrder.h"

namespace StreamEngine {

namespace {

tl::unexpected<Platform::Failure> refused(ListenDeviceError error, const std::string& reason) {
  const std::error_code code = error;
  return Platform::failed(code, code.message() + " (" + reason + ")");
}

// Every cause but a missing output, an unreachable server included, counts as not started.
ListenDeviceError fromDevice(const std::error_code& code) {
  return code == Platform::SoundDeviceError::noSuchOutput ? ListenDeviceError::notFound
                                                          : ListenDeviceError::notStarted;
}

}  // namespace

ListenDevice::ListenDevice(std::unique_ptr<Platform::PlaybackDevice> device,
                           std::shared_ptr<SoundKit::ListenOutput> output)
    : device_(std::move(device)), output_(std::move(output)) {}

ListenDevice::~ListenDevice() { stop(); }

Platform::Expected<std::unique_ptr<ListenDevice>> ListenDevice::open(
    const std::optional<std::string>& output, const std::string& server) {
  Platform::PlaybackDevice::Request request;
  request.server = server;
  request.output = output.value_or("");
  auto opened = Platform::PlaybackDevice::open(request);
  if (!opened) return refused(fromDevice(opened.error().code), opened.error().sentence);
  const double rate = (*opened)->sampleRate();
  // The listen output is made only for rates it can resample to.
  if (!(rate >= SoundKit::AudioFormat::lowestRate && rate <= SoundKit::AudioFormat::highestRate)) {
    return refused(
        ListenDeviceError::formatUnsupported,
        "the output plays " + std::to_string(static_cast<long long>(rate)) + " frames a second");
  }
  // In seconds: a latency of 0.02 gives 0.08, and one of 0.6 is cut to 0.5.
  const double buffer = std::min((*opened)->latency() + bufferMargin, longestBuffer);
  auto listened = std::make_shared<SoundKit::ListenOutput>(rate, buffer);
  std::unique_ptr<ListenDevice> device(new ListenDevice(std::move(*opened), listened));
  // The callback holds the listen output itself and not the ListenDevice, so it never reads
  // members such as stopped_.
  device->device_->start(
      [listened](std::span<float> interleaved, const Platform::MediaTime& heardAt) {
        pull(*listened, interleaved, heardAt);
      });
  return device;
}

void ListenDevice::stop() {
  if (stopped_) return;
  stopped_ = true;
  // Once it returns the device's thread does not pull again.
  device_->stop();
}

void ListenDevice::pull(SoundKit::ListenOutput& output, std::span<float> interleaved,
                        const Platform::MediaTime& heardAt) {
  constexpr std::size_t longest = 2 * static_cast<std::size_t>(SoundKit::ListenOutput::longestPull);
  std::size_t done = 0;
  // Two samples make a frame. Written as a sum, the test also holds for an empty span, where
  // size() - 1 would wrap around.
  while (done + 1 < interleaved.size()) {
    const std::size_t part = std::min(longest, (interleaved.size() - done) / 2 * 2);
    // Later parts are heard later: after 9600 samples at a rate of 48000, 4800 frames are done and
    // the next part starts 0.1 seconds on.
    const double ahead = static_cast<double>(done / 2) / output.sampleRate;
    output.pull(interleaved.subspan(done, part), done == 0 ? heardAt : heardAt.advanced(ahead));
    done += part;
  }
}

std::vector<ListenDevice::Output> ListenDevice::outputs(const std::string& server) {
  std::vector<Output> listed;
  for (auto& each : Platform::SoundDevices(server).outputs()) {
    listed.push_back({std::move(each.id), std::move(each.name)});
  }
  const NaturalOrder order;
  // Stable, so outputs whose names rank equal stay in the order they were listed.
  std::stable_sort(listed.begin(), listed.end(), [&order](const Output& a, const Output& b) {
    return order.before(a.name, b.name);
  });
  return listed;
}

}  // namespace StreamEngine
