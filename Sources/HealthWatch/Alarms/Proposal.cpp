/*
 * Gives each kind of proposal its fixed button text, whatever source or destination it carries.
 */
#include "HealthWatch/Alarms/Proposal.h"

namespace HealthWatch {

std::string_view Proposal::label() const {
  switch (case_) {
    case Case::turnOn:
      return "Turn it on";
    case Case::soundOn:
      return "Turn its sound on";
    case Case::leaveOff:
      return "Leave it off";
    case Case::measureWithClap:
      return "Measure with a clap";
    case Case::startNewStream:
      return "Start a new stream";
    case Case::reconnect:
      return "Reconnect";
    case Case::isSwitcher:
      return "This is a switcher's output";
    case Case::meantToBe:
      return "Meant to be";
  }
  // Every case returns above, so only a value outside the enum gets an empty label.
  return {};
}

}  // namespace HealthWatch
