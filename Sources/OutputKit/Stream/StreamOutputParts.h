// The stream output's inner records: its encoder sessions, its destinations and its gate.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "OutputKit/Stream/StreamOutput.h"
#include "StreamBase/Values/Describe.h"

namespace OutputKit {

// One output size in use: its encoder and the queue it encodes on. The fields up to `bitRate`
// and `dropped` are read and written under the gate's lock; `encoder`, `stall` and `stopped` only
// on the session's queue. The queue and its waker come last, so that they end first and the work
// they still run finds the session whole.
struct StreamOutput::Session {
  Session(StreamOutput& output, OutputSize encoded, std::int64_t rate);

  const OutputSize size;
  int waiting = 0;
  bool ready = false;
  bool keyframeWanted = false;
  // The time of a switch point: the first picture at or after it is made a key frame.
  std::optional<Platform::MediaTime> keyframeAt;
  StreamConfiguration configuration{nullptr, StreamBase::CanvasSize::hd};
  std::int64_t bitRate;
  std::int64_t dropped = 0;
  std::unique_ptr<PictureEncoder> encoder;
  double stall = 0;
  // A stop has drained the encoder: no other is made.
  bool stopped = false;
  Platform::RealTimeInbox<StreamBase::VideoFrame> pictures{backlog};
  Platform::SerialQueue queue;
  QueueWaker waker;
};

// One destination inside the gate.
struct StreamOutput::Member {
  std::shared_ptr<StreamLink> link;
  std::string id;
  std::string name;
  Ladder ladder;
  OutputSize size;
  OutputSize wanted;
  std::optional<OutputSize> held;
  std::optional<Platform::MediaTime> from;
  std::optional<Platform::MediaTime> lastPicture;
};

// All mutable stream state, behind the gate's lock.
struct StreamOutput::Gate {
  bool live = false;
  std::optional<Platform::MediaTime> epoch;
  StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd;
  bool hot = false;
  std::vector<Member> members;
  std::map<OutputSize, std::shared_ptr<Session>> sessions;
  std::optional<Platform::MediaTime> lastEncoded;
  Status status;

  const Member* member(const std::string& id) const;
  Session* session(const std::string& id) const;
};

// One record of the stream output in the service log: "stream" says what happened; the other
// keys are written only when present.
struct StreamOutput::Event {
  std::string stream;
  std::optional<std::string> destination = std::nullopt;
  std::optional<std::vector<std::string>> destinations = std::nullopt;
  std::optional<bool> backup = std::nullopt;
  std::optional<int> attempt = std::nullopt;
  std::optional<std::int64_t> bitRate = std::nullopt;
  std::optional<std::string> size = std::nullopt;
  std::optional<std::string> problem = std::nullopt;

  bool operator==(const Event&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("stream", &Event::stream), field("destination", &Event::destination),
        field("destinations", &Event::destinations), field("backup", &Event::backup),
        field("attempt", &Event::attempt), field("bitRate", &Event::bitRate),
        field("size", &Event::size), field("problem", &Event::problem));
  }
};

// The output as work that may outlive it sees it: present until the output goes. Reaching it
// holds the anchor's lock, so the output cannot go while that work hands something over.
struct StreamOutput::Anchor {
  template <typename Work>
  void reach(Work&& work) {
    std::lock_guard hold(lock);
    if (output) work(*output);
  }
  void cut() {
    std::lock_guard hold(lock);
    output = nullptr;
  }

  std::mutex lock;
  StreamOutput* output = nullptr;
};

// A stop under way: what is left to finish before the completion runs.
struct StreamOutput::Stopping {
  std::shared_ptr<Anchor> anchor;
  std::function<void()> completion;
  std::vector<std::shared_ptr<StreamLink>> links;
  std::atomic<std::size_t> pending{0};
};

}  // namespace OutputKit
