/*
 * Picks the sentence by the alternative the failure holds; with problem and file failure ruled
 * out, only `Cancelled` remains.
 */
#include "BrevaneWeb/WebFailure.h"

namespace BrevaneWeb {

std::string describe(const WebFailure& failure) {
  if (const Problem* problem = problemIn(failure)) return problem->message;
  if (const auto* file = std::get_if<Platform::Failure>(&failure)) return file->sentence;
  return "Cancelled.";
}

}  // namespace BrevaneWeb
