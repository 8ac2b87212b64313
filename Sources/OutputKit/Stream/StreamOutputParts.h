// The stream output's inner records: its encoder sessions, its destinations and its gate.
#pragma once

#include <array>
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
  Session(StreamOutput& output, OutputSize encoded, std::int64_t rate,
          std::shared_ptr<const Lineup> destinations);

  const OutputSize size;
  // The destinations of the start the session was made for; it answers no other start's.
  const std::shared_ptr<const Lineup> lineup;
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

// The destinations of one start in start order, fixed from then on: a section under the gate's
// lock takes them all by one reference and notes destinations by their position, so that it
// copies no link and no name there.
struct StreamOutput::Lineup {
  std::vector<std::shared_ptr<StreamLink>> links;
  std::vector<std::string> names;

  // The lineup before any start: shared, so that an empty gate is made without allocating.
  static const std::shared_ptr<const Lineup>& none();
};

// One destination inside the gate, at its position in the lineup.
struct StreamOutput::Member {
  std::string id;
  Ladder ladder;
  OutputSize size;
  OutputSize wanted;
  std::optional<OutputSize> held;
  std::optional<Platform::MediaTime> from;
  std::optional<Platform::MediaTime> lastPicture;
};

// The encoder sessions by output size: one slot for each size, in ascending order, so that
// adding a session under the gate's lock allocates nothing and taking one out frees nothing.
struct StreamOutput::Sessions {
  std::array<std::shared_ptr<Session>, OutputSize::allCases.size()> slots;

  // The slot of that size: its place among `OutputSize::allCases`.
  static std::size_t slot(OutputSize size);
  std::shared_ptr<Session>& operator[](OutputSize size);
  Session* find(OutputSize size) const;
  int count() const;
};

// All mutable stream state, behind the gate's lock.
struct StreamOutput::Gate {
  bool live = false;
  std::optional<Platform::MediaTime> epoch;
  StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd;
  bool hot = false;
  std::shared_ptr<const Lineup> lineup = Lineup::none();
  std::vector<Member> members;  // one per destination of `lineup`, in its order
  Sessions sessions;
  std::optional<Platform::MediaTime> lastEncoded;
  // The status's counters; its rows and its sentence are made by `status()` outside the lock,
  // so `destinations` and `encoderProblem` stay empty here.
  Status status;
  // One of the output's static sentences, or none.
  const char* encoderProblem = nullptr;

  std::optional<std::size_t> position(const std::string& id) const;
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
