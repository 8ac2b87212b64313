#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <tl/expected.hpp>

#include "OutputKit/Encoder/SoundEncoder.h"
#include "OutputKit/Encoder/StreamConfiguration.h"
#include "OutputKit/Encoder/VideoEncoder.h"
#include "OutputKit/Recorder/QueueWaker.h"
#include "OutputKit/Recorder/Recorder.h"
#include "OutputKit/Recorder/StayAwake.h"
#include "OutputKit/Service/StreamKeys.h"
#include "OutputKit/Service/StreamService.h"
#include "OutputKit/Stream/Ladder.h"
#include "OutputKit/Stream/OutputSize.h"
#include "OutputKit/Stream/StreamLink.h"
#include "OutputKit/Stream/StreamPlan.h"
#include "OutputKit/Stream/StreamQuality.h"
#include "OutputKit/Stream/StreamStatus.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Log/Logger.h"
#include "Platform/RealTime/RealTimeInbox.h"
#include "Platform/RealTime/RealTimeLock.h"
#include "StreamBase/ProgramSink.h"
#include "SupportKit/ServiceLog.h"

namespace OutputKit {

// What one encoder session encodes pictures with. Answers every `encode` through the output it
// was made with, on the calling thread, as `VideoEncoder` does.
class PictureEncoder {
 public:
  virtual ~PictureEncoder() = default;
  virtual void encode(const StreamBase::VideoFrame& frame, bool keyframe) = 0;
  // Answers every picture still inside; no picture is taken afterwards.
  virtual void complete() = 0;
  // The bit rate from the next picture on, bits a second.
  virtual void setBitRate(std::int64_t bitRate) = 0;
  virtual bool usesHardware() const = 0;
  virtual bool broken() const = 0;
};

// Makes a session's encoder for a picture size and bit rate, or answers the platform's status.
using PictureEncoders =
    std::function<tl::expected<std::unique_ptr<PictureEncoder>, VideoEncoder::Failure>(
        StreamBase::CanvasSize size, std::int64_t bitRate, bool realTime,
        VideoEncoder::Output output)>;

// libx264 through `VideoEncoder`.
PictureEncoders videoEncoders();

// The program sink that turns the finished program into live streams for one or more
// destinations at once: one picture encoder session per output size in use, shared by every
// destination sent at that size, one sound encoder for all, and one link per destination.
//
// `video` and `audio` come from the real-time threads: they take the gate's lock for a few
// words and hand pictures and sound over through rings a waker drains on the encoders' queues,
// so they never allocate or wait. Every other holder of that lock only copies or changes words
// under it too: what it takes out (links, sessions, rows, sentences) is made or let go outside.
class StreamOutput final : public StreamBase::ProgramSink {
 public:
  using Status = StreamStatus;
  using Destination = DestinationStatus;
  using Refusal = Recorder::Refusal;

  struct Settings {
    explicit Settings(StreamQuality chosen) : quality(chosen) {}
    // Picks a destination's largest size when none was chosen for it.
    StreamQuality quality;
    // Every video bit rate is scaled by this over 6,000,000; 0 or less counts as absent.
    std::optional<std::int64_t> videoBitRate;
    // Pictures are dropped before a session that is behind; handed to encoders and links.
    bool realTime = true;
    // Multiplies every link's reconnect delays.
    double retryScale = 1.0;
    // Sizes whose encoder cannot be made, as if the platform had answered −12903.
    std::set<OutputSize> refusedSizes;
    bool timestampsCarryOn = StreamPlan::timestampsCarryOn;
  };

  // What the output encodes with and what its links connect and watch with.
  struct Wiring {
    PictureEncoders encoders = videoEncoders();
    LinkPublishers publishers = rtmpPublishers();
    Platform::PathMonitors monitors = Platform::netlinkPathMonitor;
    // Whether the output runs `everySecond` by its own timer; without it, the caller does.
    bool secondTimer = true;
  };

  static constexpr const char* softwareEncoderSentence =
      "This computer is encoding the stream without its video chip, so the picture may stutter. "
      "Quit other apps that record or stream, then go live again.";
  static constexpr const char* encoderCouldNotStartSentence =
      "The stream's picture encoder could not start, so nothing is being sent. Your recording is "
      "not affected. Stop the stream and go live again.";
  static constexpr const char* noDestinationSentence = "Choose where to stream first.";
  static constexpr const char* alreadyStreamingSentence = "Already streaming.";
  // The status a size in `Settings::refusedSizes` answers.
  static constexpr std::int32_t refusedStatus = -12903;
  // Pictures that may wait for one session: the encoder backlog at 30 pictures a second.
  static constexpr int backlog = static_cast<int>(StreamPlan::encoderBacklogSeconds * 30 + 0.5);
  static constexpr const char* stayAwakeReason = "Vovividir the service";

  // Encoding with libx264 and publishing over RTMP.
  StreamOutput(Settings settings, StreamKeys keys, std::shared_ptr<SupportKit::ServiceLog> log);
  StreamOutput(Settings settings, StreamKeys keys, std::shared_ptr<SupportKit::ServiceLog> log,
               Wiring wiring);
  // Stops and waits up to 5 s for it.
  ~StreamOutput() override;
  StreamOutput(const StreamOutput&) = delete;
  StreamOutput& operator=(const StreamOutput&) = delete;

  const Settings& settings() const { return settings_; }
  Status status() const;
  void setLog(std::shared_ptr<SupportKit::ServiceLog> log);
  void setHot(bool hot);
  // What `setHot` was told last; false before.
  bool isHot() const;

  // Makes one link per destination and starts them; not from the control queue.
  tl::expected<void, Refusal> start(const std::vector<StreamService>& services,
                                    const std::map<std::string, OutputSize>& ceilings,
                                    const StreamBase::CanvasSize& canvas);
  // Connects the destination again; an unknown id does nothing.
  void restart(const std::string& id);
  // Drains every encoder, drops the sound encoder, stops every link, then the timer and the
  // stay-awake; the completion runs on the control queue at the end.
  void stop(std::function<void()> completion = {});
  void stopAndWait(double timeout);

  void video(const StreamBase::VideoFrame& frame) override;
  void audio(const StreamBase::AudioBlock& block) override;
  // Makes every session sleep so long once, before its next picture.
  void stallPictures(double seconds);
  // Cuts every destination's connection as a network failure would.
  void cutConnections();
  // Holds the destination at most at `size` (never above its ceiling), or lets its ladder lead
  // again without one; an unknown id changes nothing. Any thread.
  void hold(const std::string& id, std::optional<OutputSize> size);

  // The once-a-second bookkeeping, which the timer runs: every link ticks and, in real time,
  // every ladder reads its destination's second and `follow` carries the choices out. Run by
  // hand it runs on the control queue too and returns once done; not from that queue.
  void everySecond();
  // Gives every destination the size its ladder or hold chooses and every session the lowest
  // bit rate its destinations take, on the control queue after the work handed there before,
  // and returns once done; not from that queue.
  void follow();

  // The size a destination starts at.
  static OutputSize startSize(const StreamService& service, std::optional<OutputSize> chosen,
                              const StreamBase::CanvasSize& canvas, StreamQuality quality);

 private:
  struct Session;
  struct Lineup;
  struct Member;
  struct Sessions;
  struct Gate;
  struct Event;
  struct Stopping;
  struct Anchor;
  // One sound block on its way to the sound queue.
  struct Sound {
    StreamBase::AudioBlock::Samples samples{};
    Platform::MediaTime time;
  };

  void record(const Event& event);
  StreamLink::Hooks hooksFor(const std::string& id);
  void drain(Session& session);
  void encode(const StreamBase::VideoFrame& frame, Session& session);
  bool prepare(Session& session, std::int64_t width, std::int64_t height);
  void encoded(std::optional<StreamPacket> packet, SharedBytes configuration, Session& session);
  void drainSound();
  void encodeSound(const Sound& sound);
  double bitRateScale() const;
  // These run on the control queue.
  void countSecond();
  void carryOut();
  void retire(std::shared_ptr<Session> session);
  // On a session's queue, when its encoder cannot be made: whether the size was only wanted,
  // in which case the destinations that wanted it go back to their sizes.
  bool refuseStep(Session& session);
  void closeSound(const std::shared_ptr<Stopping>& stopping);
  void finish(const std::shared_ptr<Stopping>& stopping);

  const Settings settings_;
  const StreamKeys keys_;
  const Wiring wiring_;
  const Platform::Logger logger_;
  mutable Platform::UnfairLock logLock_;
  std::shared_ptr<SupportKit::ServiceLog> log_;
  mutable Platform::RealTimeLock gateLock_{"stream output's gate, which the render thread takes"};
  std::unique_ptr<Gate> gate_;
  std::unique_ptr<SoundEncoder> sound_;  // only on the sound queue
  std::optional<StayAwake> awake_;       // only on the control queue
  // Sessions taken out of the gate whose encoders are still being drained; only on the control
  // queue, so that none ends on its own queue.
  std::vector<std::shared_ptr<Session>> retired_;
  // What a stop's later stages reach the output through; cut when the output goes.
  const std::shared_ptr<Anchor> anchor_;
  Platform::RealTimeInbox<Sound> sounds_;
  Platform::SerialQueue audioQueue_;
  Platform::SerialQueue controlQueue_;
  QueueWaker soundWaker_;
  Platform::RepeatingTimer timer_;  // only on the control queue
};

}  // namespace OutputKit
