#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Failure.h"

namespace Platform {

// One connection to the sound server (the PulseAudio client API, which PipeWire also serves),
// run by a thread of its own: the connection thread. Its questions and orders wait for the
// server's answer and must not be asked from that thread; its events and the record streams
// opened on it are called on that thread. A server that goes away fails the questions (no
// answer, empty lists) and the orders (its error).
class SoundServer {
 public:
  struct Source {
    std::uint32_t index = 0;
    std::string name;
    std::uint32_t rate = 0;
    int channels = 0;
    std::string channelMap;  // such as "front-left,front-right"
    double latency = 0;      // seconds the source holds before it hands sound on; 0 when unknown
    bool operator==(const Source&) const = default;
  };
  struct Sink {
    std::uint32_t index = 0;
    std::string name;
    std::string monitor;                  // the source that records what is played into it
    std::optional<std::uint32_t> module;  // the module that made it; none for the server's own
    bool operator==(const Sink&) const = default;
  };
  // A module loaded into the server, with the arguments it was loaded with.
  struct Module {
    std::uint32_t index = 0;
    std::string name;
    std::string arguments;
    bool operator==(const Module&) const = default;
  };
  // A program connected to the server.
  struct Client {
    std::uint32_t index = 0;
    std::map<std::string, std::string> properties;  // such as "application.id"
    bool operator==(const Client&) const = default;
  };
  // A stream a program plays into a sink.
  struct SinkInput {
    std::uint32_t index = 0;
    std::optional<std::uint32_t> client;  // none for a stream a module plays
    std::uint32_t sink = 0;
    bool corked = false;  // paused by its program
    bool muted = false;
    bool operator==(const SinkInput&) const = default;
  };
  struct Event {
    enum class Facility { source, sink, sinkInput, sourceOutput, client, module, other };
    enum class Kind { added, changed, removed };
    Facility facility;
    Kind kind;
    std::uint32_t index;
  };
  // Called on the connection thread; it must not wait for the server.
  using Events = std::function<void(const Event&)>;

  // Reaches the server ("unix:/run/…/native"; empty for the session's own) as the application
  // of that name. The failure's code is a `SoundDeviceError`.
  static Expected<std::shared_ptr<SoundServer>> connect(const std::string& server,
                                                        const std::string& application);
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // By name, or by index written in decimal.
  std::optional<Source> source(const std::string& name) const;
  std::optional<Sink> sink(const std::string& name) const;
  std::vector<Sink> sinks() const;
  // The name of the sink new streams play into; empty when the server gives none.
  std::string defaultSink() const;
  std::vector<Module> modules() const;
  std::vector<Client> clients() const;
  std::vector<SinkInput> sinkInputs() const;

  // Moves a playing stream to another sink. The failure's code is a `pulseError`.
  Expected<void> move(std::uint32_t sinkInput, std::uint32_t sink) const;
  // Mutes or unmutes a playing stream. The failure's code is a `pulseError`.
  Expected<void> mute(std::uint32_t sinkInput, bool muted) const;
  // Loads a module with its arguments and gives its index. The failure's code is a
  // `pulseError`.
  Expected<std::uint32_t> loadModule(const std::string& name, const std::string& arguments) const;
  void unloadModule(std::uint32_t index) const;

  // Hears every change of the server's objects from now on, in place of any earlier listener;
  // an empty one hears nothing. Once it returns the earlier listener is not called again.
  void listen(Events events);

  // The loop and context, for the streams opened on this connection.
  struct Pulse;
  Pulse& pulse() const { return *pulse_; }

 private:
  explicit SoundServer(std::unique_ptr<Pulse> pulse);

  std::unique_ptr<Pulse> pulse_;
};

}  // namespace Platform
