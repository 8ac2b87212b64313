#pragma once

#include <functional>
#include <optional>
#include <string>

#include "HealthWatch/Alarms/AlarmID.h"
#include "HealthWatch/Alarms/AlarmLevel.h"
#include "HealthWatch/Alarms/AlarmMedia.h"
#include "HealthWatch/Alarms/Proposal.h"
#include "StreamBase/Values/Describe.h"

namespace HealthWatch {

// One thing the watch tells the operator: what is wrong (its identity), how serious it is, the
// sentence shown, and optionally a one-click fix and a one-click dismissal (the operator's way
// of saying the condition is wanted). Fixed once made. Equality covers every field; lists and
// boards tell alarms apart by `id` alone.
class Alarm {
 public:
  using ID = AlarmID;
  using Level = AlarmLevel;
  using Media = AlarmMedia;

  Alarm(ID id, Level level, std::string sentence, std::optional<Proposal> proposal,
        std::optional<Proposal> dismissal)
      : id_(std::move(id)),
        level_(level),
        sentence_(std::move(sentence)),
        proposal_(std::move(proposal)),
        dismissal_(std::move(dismissal)) {}

  const ID& id() const { return id_; }
  Level level() const { return level_; }
  const std::string& sentence() const { return sentence_; }
  const std::optional<Proposal>& proposal() const { return proposal_; }
  const std::optional<Proposal>& dismissal() const { return dismissal_; }

  bool operator==(const Alarm&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("id", &Alarm::id_), field("level", &Alarm::level_),
                                field("sentence", &Alarm::sentence_),
                                field("proposal", &Alarm::proposal_),
                                field("dismissal", &Alarm::dismissal_));
  }

 private:
  ID id_;
  Level level_;
  std::string sentence_;
  std::optional<Proposal> proposal_;
  std::optional<Proposal> dismissal_;
};

}  // namespace HealthWatch
