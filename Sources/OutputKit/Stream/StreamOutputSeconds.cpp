// The stream output's once-a-second bookkeeping: the ladders' readings, carrying their choices
// out on the encoder sessions, holds and sizes whose encoder cannot be made.
#include <algorithm>
#include <map>
#include <set>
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
  std::vector<std::shared_ptr<StreamLink>> links;
  {
    std::lock_guard hold(gateLock_);
    for (const Member& member : gate_->members) links.push_back(member.link);
  }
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
    std::lock_guard hold(gateLock_);
    std::set<OutputSize> behind;
    for (auto& [size, session] : gate_->sessions) {
      if (session->dropped > behindAfter) behind.insert(size);
      session->dropped = 0;
    }
    for (Member& member : gate_->members) {
      Ladder::Reading reading;
      const auto row = rows.find(member.id);
      if (row != rows.end() && row->second.state.kind() == OutputState::Case::running) {
        reading.queuedBytes = row->second.waitingBytes;
        reading.bytesSent = row->second.sentLastSecond;
      }
      reading.encoderBehind = behind.count(member.size) > 0;
      reading.hot = gate_->hot;
      // The new size and rate are read from the ladder by `carryOut`.
      (void)member.ladder.update(reading);
    }
  }
  carryOut();
}

void StreamOutput::carryOut() {
  // A session is made outside the lock (it starts threads), then added when still missing.
  std::vector<std::pair<OutputSize, std::int64_t>> missing;
  {
    std::lock_guard hold(gateLock_);
    if (!gate_->live) return;
    for (Member& member : gate_->members) {
      const OutputSize target = member.held.value_or(member.ladder.size());
      if (target != member.wanted) {
        // A switch still pending to another size is given up.
        member.wanted = target;
        member.from.reset();
      }
      const bool listed = std::any_of(missing.begin(), missing.end(),
                                      [&](const auto& each) { return each.first == target; });
      if (gate_->sessions.count(target) || listed) continue;
      missing.emplace_back(
          target, std::min(member.ladder.bitRate(), wholePart(bitRateScale() * target.bitRate())));
    }
  }
  std::vector<std::shared_ptr<Session>> fresh;
  for (const auto& [size, rate] : missing) {
    fresh.push_back(std::make_shared<Session>(*this, size, rate));
  }
  std::vector<std::shared_ptr<Session>> made;
  std::vector<std::shared_ptr<Session>> ended;
  std::vector<std::pair<std::shared_ptr<Session>, std::int64_t>> changed;
  StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd;
  {
    std::lock_guard hold(gateLock_);
    if (!gate_->live) return;
    for (auto& session : fresh) {
      if (gate_->sessions.emplace(session->size, session).second) made.push_back(session);
    }
    for (auto it = gate_->sessions.begin(); it != gate_->sessions.end();) {
      Session& session = *it->second;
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
        ended.push_back(std::move(it->second));
        it = gate_->sessions.erase(it);
        continue;
      }
      if (wanted && rate != session.bitRate) {
        session.bitRate = rate;
        changed.emplace_back(it->second, rate);
      }
      ++it;
    }
    canvas = gate_->canvas;
  }
  for (const auto& session : made) {
    // Ready before a destination switches to it: the picture path only switches at a session
    // whose encoder has been made.
    Session* prepared = session.get();
    prepared->queue.async(
        [this, prepared, canvas] { (void)prepare(*prepared, canvas.width, canvas.height); });
  }
  for (auto& session : ended) retire(std::move(session));
  for (const auto& [session, rate] : changed) {
    Session* slowed = session.get();
    slowed->queue.async([slowed, rate = rate] {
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
    std::lock_guard locked(gateLock_);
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
  std::vector<std::string> names;
  std::shared_ptr<Session> removed;
  {
    std::lock_guard hold(gateLock_);
    for (const Member& member : gate_->members) {
      // Destinations are sent at this size: the failure is theirs.
      if (member.size == session.size) return false;
    }
    for (Member& member : gate_->members) {
      if (member.wanted != session.size) continue;
      member.wanted = member.size;
      member.from.reset();
      if (member.held == session.size) member.held.reset();
      member.ladder.refused(member.size);
      names.push_back(member.name);
    }
    const auto it = gate_->sessions.find(session.size);
    if (it != gate_->sessions.end() && it->second.get() == &session) {
      removed = std::move(it->second);
      gate_->sessions.erase(it);
    }
  }
  // This runs on the session's own queue, where it must not end.
  if (removed) controlQueue_.async([this, removed] { retire(removed); });
  for (const std::string& name : names) {
    record({.stream = "stream size change refused: no encoder",
            .destination = name,
            .size = std::string(session.size.name())});
  }
  return true;
}

}  // namespace OutputKit
