/*
 * Starts keeping the computer awake on construction and joins whatever was skipped into one log
 * notice.
 */
#include "OutputKit/Recorder/StayAwake.h"

#include <utility>

#include "SupportKit/SupportLog.h"

namespace OutputKit {

// `activity_` is built from `reason_`, so `reason_` must stay declared before it.
StayAwake::StayAwake(std::string reason)
    : reason_(std::move(reason)), activity_("Tessary", reason_) {
  if (activity_.skipped().empty()) return;
  std::string notice = "Cannot keep the computer wholly awake (" + reason_ + "):";
  for (const Platform::Failure& failure : activity_.skipped()) notice += " " + failure.sentence;
  SupportKit::SupportLog::logger("OutputKit").notice(notice);
}

}  // namespace OutputKit
