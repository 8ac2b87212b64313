/*
 * Maps each result to the sentence the operator reads, with the destination's name put in.
 */
#include "OutputKit/Service/ProbeResult.h"

#include "OutputKit/Service/StreamService.h"

namespace OutputKit {

std::string sentence(ProbeResult result, const std::string& name) {
  switch (result) {
    case ProbeResult::ready:
      return name + " is ready: it took the address and the stream key.";
    case ProbeResult::live:
      return name + " is live now. Test the connection after the stream has ended.";
    case ProbeResult::noKey:
      return "Paste the stream key for " + name + ".";
    // `StreamService::problem` uses the same wording, so an address that does not parse reads
    // alike in both places.
    case ProbeResult::badAddress:
      return StreamService::unreadableAddressSentence(name);
    case ProbeResult::unreachable:
      return "Could not reach " + name + ". Check the internet connection and the server address.";
    case ProbeResult::serverRefused:
      return name + " refused the connection. Check the server address.";
    case ProbeResult::keyRefused:
      return name + " did not accept the stream key. Copy the key again and replace it.";
    case ProbeResult::noAnswer:
      return name +
             " did not answer. Check the stream key and the internet connection, then try again.";
  }
  // Reached only by a value outside the enumeration. Without a default case, a compiler that
  // checks enum switches can warn of a new result that has no sentence.
  return {};
}

}  // namespace OutputKit
