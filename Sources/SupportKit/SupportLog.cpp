/*
 * Builds loggers that carry the app's subsystem and hand their messages to Redact::text.
 */
#include "SupportKit/SupportLog.h"

#include <utility>

#include "SupportKit/Redact.h"

namespace SupportKit::SupportLog {

Platform::Logger logger(std::string category) {
  return Platform::Logger(std::string(subsystem), std::move(category), &Redact::text);
}

}  // namespace SupportKit::SupportLog
