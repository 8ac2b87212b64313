/*
 * Words the operator's message for a recording that stopped on its own, with the time it reached
 * put in as `RecordingPlan::clock` formats it.
 */
#include "OutputKit/Recorder/FaultSentences.h"

#include "OutputKit/Recorder/RecordingPlan.h"

namespace OutputKit {

std::string faultSentence(RecordingFault fault, double seconds,
                          const std::optional<Platform::Failure>& error) {
  const std::string clock = RecordingPlan::clock(seconds);
  switch (fault) {
    case RecordingFault::unplugged:
      return "The recording disk was unplugged, so recording stopped at " + clock +
             ". Plug it back in: what was recorded is on it, and Tessary repairs it when it next "
             "opens.";
    case RecordingFault::stoppedResponding:
      return "The recording disk stopped responding, so recording stopped at " + clock +
             ". What was recorded before then is on it.";
    case RecordingFault::full:
      return "The recording disk is full, so recording stopped at " + clock +
             ". Everything recorded before then is kept.";
    // A write error leaves the switch for the sentence below, the one place where `error` is read:
    // the other three faults ignore it. Without an error the brackets hold "unknown error".
    case RecordingFault::writeError:
      break;
  }
  return "Recording stopped at " + clock + " because the file could not be written (" +
         (error ? error->sentence : std::string("unknown error")) +
         "). Everything recorded before then is kept.";
}

}  // namespace OutputKit
