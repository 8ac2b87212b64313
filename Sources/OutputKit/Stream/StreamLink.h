#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "OutputKit/Encoder/StreamConfiguration.h"
#include "OutputKit/Encoder/StreamPacket.h"
#include "OutputKit/Service/StreamKeys.h"
#include "OutputKit/Service/StreamService.h"
#include "OutputKit/Stream/DestinationStatus.h"
#include "OutputKit/Stream/LinkPublisher.h"
#include "OutputKit/Stream/StreamPlan.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Net/PathMonitor.h"
#include "Platform/Time/MediaTime.h"

namespace OutputKit {

// One destination's connection life inside the stream output. It reads the stream key, picks an
// address (the primary first, then the backup), runs one publisher per attempt, stamps packets
// with RTMP timestamps counted from the stream's shared time zero, begins every connection with a
// picture (sound that comes ahead of it waits for it; none timed before it goes), sheds pictures
// up to the next key frame while more than half a second of stream waits to go, reconnects with
// growing delays, tells a refusal before the first publish from one after it, decides when the
// platform has ended the stream, reconnects at once when the network comes back, cuts a
// connection that stopped taking data, and records every event through its hooks.
//
// Every entry point hands its work to the link's queue and returns at once; only `published`
// is read elsewhere, under its own lock. Destroying the link rests it (no record) and closes its
// connection first.
class StreamLink {
 public:
  // One service-log event of the link.
  struct Record {
    std::string event;
    std::string name;  // the destination's
    std::optional<bool> onBackup;
    std::optional<int> attempt;
    std::optional<std::string> problem;
    bool operator==(const Record&) const = default;
  };

  // What the stream output gives the link; each is called on the link's queue.
  struct Hooks {
    // The stream's shared time zero; nothing until the first picture or sound.
    std::function<std::optional<Platform::MediaTime>()> epoch;
    // The decoder configuration and picture size of the size this destination is sent at.
    std::function<StreamConfiguration()> configuration;
    // The video bit rate of that size now, bits a second.
    std::function<std::int64_t()> bitRate;
    // Asks that size's encoder for a key frame soon.
    std::function<void()> requestKeyframe;
    std::function<void(const Record&)> record;
  };

  struct Settings {
    // Only a real-time link sheds pictures and cuts a stalled connection.
    bool realTime = true;
    // Scales every reconnect delay and the give-up time.
    double retryScale = 1;
    // A new connection's timestamps go on from the stream's time zero.
    bool carryOn = StreamPlan::timestampsCarryOn;
  };

  // Where the link runs and what it connects and watches with.
  struct Wiring {
    // The link's queue; without one it makes its own, "Tessary destination".
    Platform::TaskQueue* queue = nullptr;
    LinkPublishers publishers = rtmpPublishers();
    // None: the link does not watch the network.
    Platform::PathMonitors monitors = Platform::netlinkPathMonitor;
  };

  // Progress of more than this many bytes between ticks sets a new progress mark.
  static constexpr std::int64_t progressBytes = 16'000;
  // The longest body one RTMP message carries; a picture whose body would be longer is dropped
  // like a skipped one, and a key frame asked for.
  static constexpr std::size_t longestBody = (1u << 24) - 1;
  // Of the sound that comes ahead of a connection's first picture, the newest this many
  // milliseconds wait for it; older sound is dropped.
  static constexpr std::uint32_t longestHeldSoundMs = 10'000;
  static constexpr const char* waitingSentence =
      "Waiting for the internet. Still trying. Your recording is running.";
  // Follows the connection's sentence when the server's certificate was not accepted.
  static constexpr const char* stillTrying = "Still trying. Your recording is running.";

  // With the usual settings, on a queue of its own, over RTMP, watching the network.
  StreamLink(StreamService service, StreamKeys keys, Hooks hooks);
  StreamLink(StreamService service, StreamKeys keys, Hooks hooks, Settings settings,
             Wiring wiring);
  ~StreamLink();
  StreamLink(const StreamLink&) = delete;
  StreamLink& operator=(const StreamLink&) = delete;

  // Begins streaming to the destination; ignored unless the link is stopped.
  void start();
  // Ends it; the completion runs on the link's queue when done.
  void stop(std::function<void()> completion = {});
  // Sends one encoded packet; a video packet comes with the decoder configuration that goes with
  // it (null for sound).
  void offer(StreamPacket packet, SharedBytes configuration);
  // The once-a-second bookkeeping.
  void tick();
  // Closes the current connection abruptly; the link then reconnects.
  void cut();

  // The destination's row as it stands now; from any thread.
  DestinationStatus published() const;

 private:
  class Core;
  std::unique_ptr<Platform::SerialQueue> ownQueue_;
  Platform::TaskQueue& queue_;
  std::shared_ptr<Core> core_;
};

}  // namespace OutputKit
