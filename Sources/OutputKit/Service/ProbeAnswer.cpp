/*
 * Words a refused certificate with its own reason and leaves other answers to the result's fixed
 * sentence.
 */
#include "OutputKit/Service/ProbeAnswer.h"

namespace OutputKit {

std::string ProbeAnswer::sentence(const std::string& name) const {
  if (result == ProbeResult::unreachable && certificateRefused) {
    return "Could not connect safely to " + name + ". " + *certificateRefused + ".";
  }
  return OutputKit::sentence(result, name);
}

}  // namespace OutputKit
