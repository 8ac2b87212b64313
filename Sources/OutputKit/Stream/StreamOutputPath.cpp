// The stream output's picture and sound path: from the real-time threads through the rings to
// the encoders, and from the encoders to the links.
#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "OutputKit/Stream/StreamOutput.h"
#include "OutputKit/Stream/StreamOutputParts.h"

namespace OutputKit {

namespace {

// The stream's time zero: one second before the first picture or sound, in its timescale.
Platform::MediaTime zeroBefore(const Platform::MediaTime& time) {
  return Platform::MediaTime::make(time.value - time.timescale, time.timescale);
}

class LibX264Encoder final : public PictureEncoder {
 public:
  explicit LibX264Encoder(std::unique_ptr<VideoEncoder> encoder) : encoder_(std::move(encoder)) {}
  void encode(const StreamBase::VideoFrame& frame, bool keyframe) override {
    encoder_->encode(frame, keyframe);
  }
  void complete() override { encoder_->complete(); }
  void setBitRate(std::int64_t bitRate) override { encoder_->setBitRate(bitRate); }
  bool usesHardware() const override { return encoder_->usesHardware(); }
  bool broken() const override { return encoder_->broken(); }

 private:
  std::unique_ptr<VideoEncoder> encoder_;
};

}  // namespace

PictureEncoders videoEncoders() {
  return [](StreamBase::CanvasSize size, std::int64_t bitRate, bool, VideoEncoder::Output output)
             -> tl::expected<std::unique_ptr<PictureEncoder>, VideoEncoder::Failure> {
    auto made = VideoEncoder::make(size, bitRate, std::move(output));
    if (!made) return tl::unexpected(made.error());
    return std::make_unique<LibX264Encoder>(std::move(*made));
  };
}

void StreamOutput::video(const StreamBase::VideoFrame& frame) {
  // At most one session per output size: fixed arrays keep the real-time thread from
  // allocating. Without real time the caller may wait and allocate, and holds a share of each.
  std::array<Session*, OutputSize::allCases.size()> chosen{};
  std::array<std::shared_ptr<Session>, OutputSize::allCases.size()> handed{};
  std::size_t count = 0;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    if (!gate_->live) return;
    if (!gate_->epoch) gate_->epoch = zeroBefore(frame.time);
    for (const auto& session : gate_->sessions.slots) {
      if (!session) continue;
      if (settings_.realTime && (session->waiting >= backlog || !session->pictures.push(frame))) {
        ++gate_->status.droppedBeforeEncoder;
        ++session->dropped;
        continue;
      }
      ++session->waiting;
      // Asked under the lock, so that a session the control queue takes out of the gate
      // meanwhile is still whole.
      if (settings_.realTime) {
        session->waker.ask();
      } else {
        handed[count] = session;
      }
      chosen[count++] = session.get();
    }
    // Switch points: a destination moves to the size it wants at this picture once that size's
    // session, which has its encoder, makes it a key frame.
    for (Member& member : gate_->members) {
      if (member.wanted == member.size || member.from) continue;
      for (std::size_t n = 0; n < count; ++n) {
        if (chosen[n]->size != member.wanted || !chosen[n]->ready) continue;
        member.from = frame.time;
        chosen[n]->keyframeAt = frame.time;
      }
    }
  }
  for (std::size_t n = 0; n < count && handed[n]; ++n) {
    Session* session = handed[n].get();
    session->queue.async([this, session, frame] { encode(frame, *session); });
  }
}

void StreamOutput::drain(Session& session) {
  while (auto frame = session.pictures.pop()) encode(*frame, session);
}

void StreamOutput::encode(const StreamBase::VideoFrame& frame, Session& session) {
  if (session.stall > 0) {
    std::this_thread::sleep_for(std::chrono::duration<double>(session.stall));
    session.stall = 0;
  }
  if (session.encoder && session.encoder->broken()) {
    session.encoder.reset();
    {
      const Platform::RealTimeLock::Hold hold(gateLock_);
      ++gate_->status.encoderRestarts;
    }
    record({.stream = "stream encoder restarted"});
  }
  if (!prepare(session, frame.width(), frame.height())) {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    --session.waiting;
    return;
  }
  bool keyframe = false;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    keyframe = std::exchange(session.keyframeWanted, false);
    // The switch point's own picture, not one that waited before it.
    if (session.keyframeAt && frame.time >= *session.keyframeAt) {
      session.keyframeAt.reset();
      keyframe = true;
    }
  }
  session.encoder->encode(frame, keyframe);
}

bool StreamOutput::prepare(Session& session, std::int64_t width, std::int64_t height) {
  if (session.encoder) return true;
  std::int64_t bitRate = 0;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    // An ended session, or one a stop has drained, makes no encoder.
    if (session.stopped || gate_->sessions.find(session.size) != &session) return false;
    bitRate = session.bitRate;
  }
  const StreamBase::CanvasSize size = StreamPlan::size(width, height, session.size.size());
  tl::expected<std::unique_ptr<PictureEncoder>, VideoEncoder::Failure> made =
      tl::unexpected(VideoEncoder::Failure{refusedStatus});
  if (!settings_.refusedSizes.count(session.size)) {
    // Every answer comes on the session's queue during an encode, while the session lives.
    made = wiring_.encoders(
        size, bitRate, settings_.realTime,
        [this, &session](std::optional<StreamPacket> packet, SharedBytes configuration) {
          encoded(std::move(packet), std::move(configuration), session);
        });
  }
  if (!made) {
    logger_.error("stream encoder could not be made: " + std::to_string(made.error().status));
    // A size only switched to is taken back; nobody is left without pictures.
    if (refuseStep(session)) return false;
    bool showing = false;
    {
      const Platform::RealTimeLock::Hold hold(gateLock_);
      showing = gate_->encoderProblem != nullptr;
      gate_->encoderProblem = encoderCouldNotStartSentence;
    }
    if (!showing) {
      record({.stream = "stream encoder could not start", .problem = encoderCouldNotStartSentence});
    }
    return false;
  }
  session.encoder = std::move(*made);
  // libx264 is the encoder chosen here, so a software encoder is what is expected and no
  // problem: the sentence is kept for an encoder that says it should be on the video chip.
  const bool hardware = session.encoder->usesHardware();
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    session.configuration.size = size;
    session.ready = true;
    gate_->status.usesHardwareEncoder = hardware;
    gate_->encoderProblem = nullptr;
  }
  record({.stream = hardware ? "hardware encoder in use" : "software encoder in use",
          .size = std::string(session.size.name())});
  return true;
}

void StreamOutput::encoded(std::optional<StreamPacket> packet, SharedBytes configuration,
                           Session& session) {
  // What became of each destination of the session's lineup, noted by position under the lock
  // and carried out after it: it is offered the packet, it switched to this size, or both.
  constexpr std::uint8_t offered = 1;
  constexpr std::uint8_t switchedHere = 2;
  const Lineup& lineup = *session.lineup;
  std::vector<std::uint8_t> handed(lineup.links.size(), 0);
  bool switched = false;
  SharedBytes current;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    --session.waiting;
    // The configuration replaced is let go after the lock.
    if (configuration) session.configuration.video.swap(configuration);
    // The members are the session's destinations unless a later start replaced them.
    const std::size_t members = gate_->lineup == session.lineup ? gate_->members.size() : 0;
    for (std::size_t n = 0; n < members; ++n) {
      Member& member = gate_->members[n];
      bool takes = false;
      bool moved = false;
      if (member.wanted == session.size && member.size != session.size && member.from) {
        if (!packet) {
          // The lost picture may have been the switch point; the picture path chooses another.
          member.from.reset();
        } else if (packet->time >= *member.from) {
          if (packet->kind.keyframe()) {
            member.size = session.size;
            member.from.reset();
            moved = true;
            takes = true;
          } else {
            member.from.reset();
          }
        }
      } else if (member.size == session.size && packet) {
        // From the switch point on, the other size feeds a destination switching away.
        takes = !member.from || packet->time < *member.from;
      }
      if (moved) {
        handed[n] |= switchedHere;
        switched = true;
      }
      // A destination never gets a picture that is not later than the last one it got.
      if (!takes || (member.lastPicture && packet->time <= *member.lastPicture)) continue;
      member.lastPicture = packet->time;
      handed[n] |= offered;
    }
    if (packet && (!gate_->lastEncoded || *gate_->lastEncoded < packet->time)) {
      gate_->lastEncoded = packet->time;
      ++gate_->status.encodedPictures;
    }
    current = session.configuration.video;
  }
  for (std::size_t n = 0; n < handed.size(); ++n) {
    if ((handed[n] & switchedHere) == 0) continue;
    record({.stream = "stream size changed",
            .destination = lineup.names[n],
            .size = std::string(session.size.name())});
  }
  // The session a destination has left ends once nobody uses it.
  if (switched) controlQueue_.async([this] { carryOut(); });
  if (!packet) return;
  for (std::size_t n = 0; n < handed.size(); ++n) {
    if ((handed[n] & offered) != 0) lineup.links[n]->offer(*packet, current);
  }
}

void StreamOutput::audio(const StreamBase::AudioBlock& block) {
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    if (!gate_->live) return;
    if (!gate_->epoch) gate_->epoch = zeroBefore(block.time);
  }
  if (settings_.realTime) {
    // A full ring drops the block; the sound encoder fills the gap with silence.
    if (sounds_.push(Sound{block.samples, block.time})) soundWaker_.ask();
  } else {
    audioQueue_.async([this, sound = Sound{block.samples, block.time}] { encodeSound(sound); });
  }
}

void StreamOutput::drainSound() {
  while (auto sound = sounds_.pop()) encodeSound(*sound);
}

void StreamOutput::encodeSound(const Sound& sound) {
  if (!sound_) sound_ = SoundEncoder::make(StreamPlan::audioBitRate);
  if (!sound_) return;
  const std::vector<StreamPacket> packets =
      sound_->encode(StreamBase::AudioBlock(sound.samples, sound.time));
  const std::int64_t filled = sound_->filledBlocks();
  std::shared_ptr<const Lineup> lineup;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    gate_->status.soundPackets += static_cast<std::int64_t>(packets.size());
    gate_->status.filledSoundBlocks = filled;
    lineup = gate_->lineup;
  }
  for (const StreamPacket& packet : packets) {
    for (const auto& link : lineup->links) link->offer(packet, nullptr);
  }
}

void StreamOutput::stallPictures(double seconds) {
  Sessions sessions;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    sessions = gate_->sessions;
  }
  for (const auto& session : sessions.slots) {
    if (!session) continue;
    // A session that ends first runs this work before its queue goes.
    Session* stalled = session.get();
    stalled->queue.async([stalled, seconds] { stalled->stall = seconds; });
  }
}

void StreamOutput::cutConnections() {
  std::shared_ptr<const Lineup> lineup;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    lineup = gate_->lineup;
  }
  for (const auto& link : lineup->links) link->cut();
}

}  // namespace OutputKit
