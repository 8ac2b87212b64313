// The stream output's once-a-second bookkeeping: the ladders' readings, carrying their choices
// out on the encoder sessions, holds and sizes whose encoder cannot be made.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OutputKit/Stream/StreamOutput.h"
#include "OutputKit/Stream/StreamOutputParts.h"
#include "OutputKit/Stream/WholePart.h"
#include "Platform/Base/Precondition.h"

namespace OutputKit {

namespace {

// More pictures than this dropped before a session's encoder in one second: it is behind.
constexpr std::int64_t behindAfter = 3;

}  // namespace

void StreamOutput::everySecond() {
  TESSARY_PRECONDITION(!controlQueue_.isCurrent(),
                       "the bookkeeping by hand is not run on its queue");
  controlQueue_.sync([this] { countSecond(); });
}

void StreamOutput::follow() {
  TESSARY_PRECONDITION(!controlQueue_.isCurrent(), "sizes are not followed by hand on their queue");
  controlQueue_.sync([this] { carryOut(); });
}

void StreamOutput::countSecond() {
  std::shared_ptr<const Lineup> lineup;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    lineup = gate_->lineup;
  }
  const std::vector<std::shared_ptr<StreamLink>>& links = lineup->links;
  // The rows as the links' last ticks left them, copied under their own locks before the gate's
  // is taken: a tick runs on its link's queue, which the bookkeeping does not wait for.
  std::map<std::string, DestinationStatus> rows;
  if (settings_.realTime) {
    for (const auto& link : links) {
      DestinationStatus row = link->published();
      rows.emplace(row.id, std::move(row));
    }
  }
  for (const auto& link : links) link->tick();
  if (!settings_.realTime) return;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    std::array<bool, OutputSize::allCases.size()> behind{};
    for (std::size_t slot = 0; slot < behind.size(); ++slot) {
      Session* session = gate_->sessions.slots[slot].get();
      if (!session) continue;
      behind[slot] = session->dropped > behindAfter;
      session->dropped = 0;
    }
    for (Member& member : gate_->members) {
      Ladder::Reading reading;
      const auto row = rows.find(member.id);
      if (row != rows.end() && row->second.state.kind() == OutputState::Case::running) {
        reading.queuedBytes = row->second.waitingBytes;
        reading.bytesSent = row->second.sentLastSecond;
      }
      reading.encoderBehind = behind[Sessions::slot(member.size)];
      reading.hot = gate_->hot;
      // The new size and rate are read from the ladder by `carryOut`.
      (void)member.ladder.update(reading);
    }
  }
  carryOut();
}

void StreamOutput::carryOut() {
  // A session is made outside the lock (it starts threads), then added when still missing. By
  // size, as the sessions are: the rate of the first destination that needs that size.
  std::array<std::optional<std::int64_t>, OutputSize::allCases.size()> missing;
  std::shared_ptr<const Lineup> lineup;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    if (!gate_->live) return;
    lineup = gate_->lineup;
    for (Member& member : gate_->members) {
      const OutputSize target = member.held.value_or(member.ladder.size());
      if (target != member.wanted) {
        // A switch still pending to another size is given up.
        member.wanted = target;
        member.from.reset();
      }
      std::optional<std::int64_t>& rate = missing[Sessions::slot(target)];
      if (gate_->sessions.find(target) || rate) continue;
      rate = std::min(member.ladder.bitRate(), wholePart(bitRateScale() * target.bitRate()));
    }
  }
  Sessions fresh;
  for (std::size_t slot = 0; slot < missing.size(); ++slot) {
    if (!missing[slot]) continue;
    fresh.slots[slot] =
        std::make_shared<Session>(*this, OutputSize::allCases[slot], *missing[slot], lineup);
  }
  // Taken out of the gate, or shared with it, under the lock; let go of after it.
  Sessions made;
  Sessions ended;
  Sessions changed;
  std::array<std::int64_t, OutputSize::allCases.size()> changedTo{};
  StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    // A start in between brought other destinations, which have sessions of their own.
    if (!gate_->live || gate_->lineup != lineup) return;
    for (std::size_t slot = 0; slot < fresh.slots.size(); ++slot) {
      std::shared_ptr<Session>& present = gate_->sessions.slots[slot];
      if (!fresh.slots[slot] || present) continue;
      present = fresh.slots[slot];
      made.slots[slot] = present;
    }
    for (std::size_t slot = 0; slot < gate_->sessions.slots.size(); ++slot) {
      std::shared_ptr<Session>& present = gate_->sessions.slots[slot];
      if (!present) continue;
      Session& session = *present;
      bool wanted = false;
      bool sent = false;
      std::int64_t rate = 0;
      for (const Member& member : gate_->members) {
        sent = sent || member.size == session.size;
        if (member.wanted != session.size) continue;
        const std::int64_t takes =
            member.ladder.size() == session.size ? member.ladder.bitRate() : session.bitRate;
        rate = wanted ? std::min(rate, takes) : takes;
        wanted = true;
      }
      if (!wanted && !sent) {
        // A session that still feeds a destination switching away from it stays until then.
        ended.slots[slot] = std::move(present);
        continue;
      }
      if (wanted && rate != session.bitRate) {
        session.bitRate = rate;
        changed.slots[slot] = present;
        changedTo[slot] = rate;
      }
    }
    canvas = gate_->canvas;
  }
  for (const auto& session : made.slots) {
    if (!session) continue;
    // Ready before a destination switches to it: the picture path only switches at a session
    // whose encoder has been made.
    Session* prepared = session.get();
    prepared->queue.async(
        [this, prepared, canvas] { (void)prepare(*prepared, canvas.width, canvas.height); });
  }
  for (auto& session : ended.slots) {
    if (session) retire(std::move(session));
  }
  for (std::size_t slot = 0; slot < changed.slots.size(); ++slot) {
    const std::shared_ptr<Session>& session = changed.slots[slot];
    if (!session) continue;
    const std::int64_t rate = changedTo[slot];
    Session* slowed = session.get();
    slowed->queue.async([slowed, rate] {
      if (slowed->encoder) slowed->encoder->setBitRate(rate);
    });
    record({.stream = "picture bit rate changed",
            .bitRate = rate,
            .size = std::string(session->size.name())});
  }
}

void StreamOutput::retire(std::shared_ptr<Session> session) {
  Session* ending = session.get();
  retired_.push_back(std::move(session));
  ending->queue.async([this, ending] {
    // Pictures handed over before the end are still encoded and sent; later ones are answered
    // without an encoder.
    drain(*ending);
    ending->stopped = true;
    if (ending->encoder) {
      ending->encoder->complete();
      ending->encoder.reset();
    }
    // The session ends on the control queue, never on its own.
    controlQueue_.async([this, ending] {
      std::erase_if(retired_, [ending](const auto& each) { return each.get() == ending; });
    });
  });
}

void StreamOutput::hold(const std::string& id, std::optional<OutputSize> size) {
  {
    const Platform::RealTimeLock::Hold locked(gateLock_);
    for (Member& member : gate_->members) {
      if (member.id != id) continue;
      // A hold never lifts a destination above the ceiling it started with.
      member.held = size ? std::optional(std::min(*size, member.ladder.ceiling())) : std::nullopt;
      break;
    }
  }
  controlQueue_.async([this] { carryOut(); });
}

bool StreamOutput::refuseStep(Session& session) {
  // The destinations of the session's lineup that wanted its size, noted by position.
  const Lineup& lineup = *session.lineup;
  std::vector<bool> noted(lineup.names.size(), false);
  std::shared_ptr<Session> removed;
  {
    const Platform::RealTimeLock::Hold hold(gateLock_);
    // A later start's destinations never wanted this session: there is nothing to take back.
    if (gate_->lineup != session.lineup) return true;
    for (const Member& member : gate_->members) {
      // Destinations are sent at this size: the failure is theirs.
      if (member.size == session.size) return false;
    }
    for (std::size_t n = 0; n < gate_->members.size(); ++n) {
      Member& member = gate_->members[n];
      if (member.wanted != session.size) continue;
      member.wanted = member.size;
      member.from.reset();
      if (member.held == session.size) member.held.reset();
      member.ladder.refused(member.size);
      noted[n] = true;
    }
    std::shared_ptr<Session>& present = gate_->sessions[session.size];
    if (present.get() == &session) removed = std::move(present);
  }
  // This runs on the session's own queue, where it must not end.
  if (removed) controlQueue_.async([this, removed] { retire(removed); });
  for (std::size_t n = 0; n < noted.size(); ++n) {
    if (!noted[n]) continue;
    record({.stream = "stream size change refused: no encoder",
            .destination = lineup.names[n],
            .size = std::string(session.size.name())});
  }
  return true;
}

}  // namespace OutputKit
