#include "OutputKit/Bus/ProgramBus.h"

#include <algorithm>
#include <utility>

#include "Platform/RealTime/LastReferences.h"
#include "Platform/RealTime/RealTimeSection.h"

namespace OutputKit {

ProgramBus::ProgramBus() : list_(std::make_shared<const List>()) {}

ProgramBus::~ProgramBus() = default;

ProgramBus::Token ProgramBus::attach(std::shared_ptr<StreamBase::ProgramSink> sink) {
  std::vector<SharedList> released;  // destroyed last, after the guard
  std::lock_guard guard(control_);
  const Token token{next_++};
  List next = *current();
  next.push_back(Entry{token, std::move(sink)});
  replace(std::move(next), released);
  return token;
}

void ProgramBus::detach(Token token) {
  std::vector<SharedList> released;  // destroyed last, after the guard
  std::lock_guard guard(control_);
  List next;
  {
    const SharedList now = current();  // the bus keeps holding it: this is never the last
    if (std::ranges::none_of(*now, [&](const Entry& entry) { return entry.token == token; })) {
      return;
    }
    next.reserve(now->size() - 1);
    for (const Entry& entry : *now) {
      if (entry.token != token) next.push_back(entry);
    }
  }
  replace(std::move(next), released);
}

std::size_t ProgramBus::count() const { return current()->size(); }

void ProgramBus::video(const StreamBase::VideoFrame& frame) {
  const Platform::RealTimeSection section("program bus pictures");
  const SharedList list = current();
  for (const Entry& entry : *list) entry.sink->video(frame);
}

void ProgramBus::audio(const StreamBase::AudioBlock& block) {
  const Platform::RealTimeSection section("program bus sound");
  const SharedList list = current();
  for (const Entry& entry : *list) entry.sink->audio(block);
}

ProgramBus::SharedList ProgramBus::current() const {
  const Platform::RealTimeLock::Hold guard(lock_);
  return list_;
}

void ProgramBus::replace(List next, std::vector<SharedList>& released) {
  SharedList box = std::make_shared<const List>(std::move(next));
  {
    const Platform::RealTimeLock::Hold guard(lock_);
    list_.swap(box);  // `box` now holds the list that was current
  }
  held_.push_back(std::move(box));
  // A list that is no longer current gains no fan-outs, so a count of one means the bus alone
  // holds it, and the fan-out that held it has already let go.
  Platform::takeLastReferences(held_, released);
}

}  // namespace OutputKit
