#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InputKit/Runtime/ProcessTapping.h"
#include "Platform/Audio/RecordStream.h"
#include "Platform/Audio/SoundServer.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "SoundKit/Engine/SoundEngine.h"
#include "StreamBase/InputKey.h"

namespace InputKit {

// A tap on the sound of some programs (clients of the sound server): every stream they play,
// now or later, is moved into a private null sink "Tessary " + name (one of `OwnSinks`, whose
// leftovers of a killed run are removed as the tap connects), whose monitor is recorded
// as 48 kHz stereo into the engine's ring for the key, stamped when it arrived. Unless the tap
// mutes them, a loopback plays the null sink on into the sink the first stream played on, so
// they are still heard there. Stopping moves the streams back where their sinks still exist and
// takes the null sink and the loopback away again.
class ProcessTap final : public ProcessTapping {
 public:
  using Failure = ProcessTapFailure;

  // Builds the tap (the null sink and the ring); nothing moves or flows before `start`.
  static tl::expected<std::unique_ptr<ProcessTap>, ProcessTapRefusal> make(
      const std::string& server, std::vector<std::uint32_t> clients, bool mutes,
      const std::string& name, const StreamBase::InputKey& key,
      const std::shared_ptr<SoundKit::SoundEngine>& engine);
  ~ProcessTap() override;

  const Platform::AtomicCount& heard() const override { return heard_; }
  tl::expected<void, Failure> start() override;
  void stop() override;

  // The null sink the programs' streams play into while tapped.
  const std::string& sinkName() const { return sink_.name; }

 private:
  ProcessTap(std::shared_ptr<Platform::SoundServer> server, std::vector<std::uint32_t> clients,
             bool mutes);

  // On the queue: moves every stream of the clients not yet in the null sink into it.
  void gather();
  bool isTapped(const Platform::SoundServer::SinkInput& input) const;

  Platform::AtomicCount heard_;
  const std::shared_ptr<Platform::SoundServer> server_;
  const std::vector<std::uint32_t> clients_;
  const bool mutes_;
  std::unique_ptr<Platform::SerialQueue> queue_;
  std::shared_ptr<SoundKit::SoundRing> ring_;
  std::optional<std::uint32_t> sinkModule_;
  std::optional<std::uint32_t> loopbackModule_;
  Platform::SoundServer::Sink sink_;
  std::unique_ptr<Platform::RecordStream> stream_;
  std::map<std::uint32_t, std::uint32_t> moved_;  // stream → the sink it played on; on the queue
};

}  // namespace InputKit
