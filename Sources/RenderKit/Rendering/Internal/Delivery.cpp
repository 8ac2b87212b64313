/*
 * Hands each picture to the sinks of its target, at once or through a queue held in the sink's own
 * entry. Attaching and detaching change a copy of the sink list and swap it in, while a delivery
 * walks the list it took at its start. Old and new lists share the entries, so queued pictures
 * outlive a change of the list.
 */
#include "RenderKit/Rendering/Internal/Delivery.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <utility>

#include "Platform/RealTime/RealTimeSection.h"

namespace RenderKit {

namespace {

using Platform::MediaTime;
using StreamBase::VideoFrame;

// Sinks with a delay up to this are called at once.
constexpr double immediateDelay = pictureLatency;

}  // namespace

Delivery::Delivery(RenderTargets& targets, const RendererSettings& settings,
                   StreamBase::FrameCadence cadence)
    : targets_(targets), settings_(settings), cadence_(cadence) {}

std::uint64_t Delivery::attach(Target& target, double presentAfter, Sink sink) {
  // Spans the copy, the change and the swap: two attaches starting from the same list would
  // otherwise lose one of the new sinks.
  const std::lock_guard attaching(target.attaching);
  const std::uint64_t token = ++tokens_;
  auto entry = std::make_shared<SinkEntry>(
      SinkEntry{token, std::min(settings_.longestMonitorDelay, presentAfter), std::move(sink), {}});
  // Room for every picture the longest delay can hold, so delivering never grows the queue.
  entry->held.reserve(
      static_cast<std::size_t>(std::ceil(settings_.longestMonitorDelay / cadence_.interval())) + 2);
  SinkList sinks = *target.sinks.plan();
  sinks.push_back(std::move(entry));
  const std::size_t count = sinks.size();
  target.sinks.set(std::move(sinks));
  // The live tick reads a sink count under this same registry lock, without touching the list.
  targets_.with([&](RenderTargets::Registry&) {
    target.sinkCount = count;
    target.dirty = true;
  });
  return token;
}

void Delivery::detach(const StreamBase::RenderTarget& id, std::uint64_t sink) {
  const std::shared_ptr<Target> target = targets_.find(id);
  if (!target) return;
  const std::lock_guard attaching(target->attaching);
  SinkList sinks = *target->sinks.plan();
  const auto removed = std::erase_if(
      sinks, [sink](const std::shared_ptr<SinkEntry>& each) { return each->id == sink; });
  if (removed == 0) return;
  const std::size_t count = sinks.size();
  target->sinks.set(std::move(sinks));
  targets_.with([&](RenderTargets::Registry&) { target->sinkCount = count; });
}

void Delivery::deliver(const VideoFrame& frame, Target& target, MediaTime time) const {
  const Platform::RealTimeSection section("picture delivery");
  const Platform::PlanSwap<SinkList>::Shared sinks = target.sinks.plan();
  for (const std::shared_ptr<SinkEntry>& sink : *sinks) {
    if (sink->presentAfter <= immediateDelay) {
      sink->send(frame);
      continue;
    }
    std::vector<VideoFrame>& held = sink->held;
    held.push_back(frame);
    // Half a frame of slack absorbs rounding. At 50 frames a second and a delay of 0.5 s the
    // cutoff is 0.49 s before `time`: a picture stamped 0.50 s before goes out, one stamped 0.48 s
    // before waits.
    const MediaTime cutoff = time.advanced(0.5 * cadence_.interval() - sink->presentAfter);
    const auto due = std::find_if(held.begin(), held.end(),
                                  [&cutoff](const VideoFrame& each) { return each.time > cutoff; });
    // Nothing has waited long enough yet, as while the queue first fills.
    if (due == held.begin()) continue;
    // Only the newest due picture is sent; older due ones are dropped, so a sink never gets
    // more than one picture per delivery.
    sink->send(*(due - 1));
    held.erase(held.begin(), due);
  }
}

}  // namespace RenderKit
