#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// One sound input of the sound server (a PulseAudio source, which PipeWire also serves).
struct SoundDevice {
  std::string uid;          // the source's name, which stays the same across restarts
  std::string name;         // its description, as a person knows it; the uid when it has none
  int channels = 0;         // of its sample format
  bool isUSB = false;       // the server says it sits on USB ("device.bus" "usb")
  std::string sysfsPath;    // where its card sits in sysfs ("sysfs.path"); empty when unknown
  std::uint32_t index = 0;  // the server's number for it while it lasts
  double rate = 0;          // frames a second of its sample format
  double latency = 0;       // seconds it holds sound before handing it on; 0 when unknown

  bool operator==(const SoundDevice&) const = default;
};

// One sound output of the sound server (a PulseAudio sink, which PipeWire also serves).
struct SoundOutput {
  std::string id;    // the sink's name, which stays the same across restarts
  std::string name;  // its description, as a person knows it; the id when it has none

  bool operator==(const SoundOutput&) const = default;
};

// The sound inputs and outputs of the sound server, asked afresh at every call. A server that
// cannot be reached, or does not answer within 2 s, has none.
struct SoundDevices {
  // The server to ask, such as "unix:/run/…/native"; empty for the session's own.
  explicit SoundDevices(std::string server = {}) : server_(std::move(server)) {}

  // Every source except the monitors of outputs, in the server's order.
  std::vector<SoundDevice> inputs() const;

  // The source with that uid, unless it is a monitor of an output.
  std::optional<SoundDevice> device(const std::string& uid) const;

  // Every sink, in the server's order.
  std::vector<SoundOutput> outputs() const;

  static constexpr double answerSeconds = 2;

 private:
  std::string server_;
};

}  // namespace Platform
