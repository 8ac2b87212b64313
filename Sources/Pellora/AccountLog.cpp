/*
 * Builds the account logger and words its failure lines, in which an absent status or code reads
 * "none".
 */
#include "Pellora/AccountLog.h"

#include "SupportKit/Redact.h"

namespace Pellora::AccountLog {

const Platform::Logger& logger() {
  // Built once on the first call, even when several threads make it together.
  static const Platform::Logger made(std::string(subsystem), std::string(category),
                                     &SupportKit::Redact::text);
  return made;
}

void failure(std::string_view route, std::optional<int> status,
             const std::optional<std::string>& code) {
  logger().error(std::string(route) + " failed: status " +
                 (status ? std::to_string(*status) : std::string("none")) + ", code " +
                 code.value_or("none"));
}

}  // namespace Pellora::AccountLog
