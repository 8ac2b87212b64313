/*
 * Turns the state of an NDI input into its words by visiting the variant; a new case needs its own
 * lambda to compile.
 */
#include "Studio/Inputs/NDI/NDIAway.h"

#include "StreamBase/Values/Overloaded.h"

namespace Studio {

std::string NDIAway::words() const {
  return std::visit(StreamBase::Overloaded{
                        [](const ChooseCase&) { return "Missing: choose its new source"; },
                        [](const BackCase&) { return "Reconnected"; },
                        [](const MissingCase&) { return "Missing"; },
                    },
                    value);
}

}  // namespace Studio
