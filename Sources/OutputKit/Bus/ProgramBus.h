#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Platform/RealTime/RealTimeLock.h"
#include "StreamBase/ProgramSink.h"
#include "StreamBase/Values/Describe.h"

namespace OutputKit {

// The one place where the finished program leaves the live pipeline: every program picture and
// every sound block it takes is passed on, unchanged and on the caller's thread, to each sink
// attached at that moment, in attachment order.
//
// The sinks form an immutable list that attach and detach replace as a whole. A fan-out takes
// one reference to the current list under a lock held only for that, lets go of the lock and
// calls the sinks, so a sink may attach or detach from inside its own call. The fan-out never
// allocates, frees or tears a sink down: a list it still holds when it is replaced stays with
// the bus and is released by a later attach or detach, or by the bus's end, on that side.
//
// A fan-out is a real-time section: the sinks it calls must not allocate, free, log or wait.
// `video` and `audio` may run on their own threads while attach, detach and count run on
// others. A sink detached during a fan-out may still receive that fan-out's frame, never a
// later one. Fan-outs end before the bus does.
class ProgramBus final : public StreamBase::ProgramSink {
 public:
  // Names one attachment. Numbers start at 0 and are never handed out twice.
  struct Token {
    std::int64_t number = 0;
    bool operator==(const Token&) const = default;
    static constexpr auto description() {
      return StreamBase::describe(StreamBase::field("number", &Token::number));
    }
  };

  ProgramBus();
  ~ProgramBus() override;
  ProgramBus(const ProgramBus&) = delete;
  ProgramBus& operator=(const ProgramBus&) = delete;

  // Adds the sink at the end of the list. The same sink may be attached more than once and then
  // receives every frame once per attachment.
  Token attach(std::shared_ptr<StreamBase::ProgramSink> sink);
  // Removes that attachment; a token that is not attached changes nothing. The bus lets go of
  // the sink here, outside its lock, unless a fan-out still holds the list that had it.
  void detach(Token token);
  // The number of attachments.
  std::size_t count() const;

  void video(const StreamBase::VideoFrame& frame) override;
  void audio(const StreamBase::AudioBlock& block) override;

 private:
  struct Entry {
    Token token;
    std::shared_ptr<StreamBase::ProgramSink> sink;
  };
  using List = std::vector<Entry>;
  using SharedList = std::shared_ptr<const List>;

  SharedList current() const;
  // Makes `next` the list of every later fan-out. Called with `control_` held; what it lets go
  // of goes into `released`, which the caller destroys after letting go of `control_`.
  void replace(List next, std::vector<SharedList>& released);

  // Guards `list_`, shared with the fan-outs.
  mutable Platform::RealTimeLock lock_{"program bus list, which the render and mix threads take"};
  SharedList list_;
  std::mutex control_;  // keeps attaching and detaching callers apart
  std::int64_t next_ = 0;
  std::vector<SharedList> held_;  // replaced lists a fan-out still held
};

}  // namespace OutputKit
