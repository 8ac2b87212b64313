#pragma once

#include <string>

namespace OutputKit {

// The answers to whether a destination would take a stream now, each with one fixed sentence
// for the operator. The connection probe gives one; a destination link that cannot start words
// its failure with the same sentences.
enum class ProbeResult {
  ready,          // the server took the connection, the key and the publication, and kept it
  live,           // the destination is streaming now; nothing was tried
  noKey,          // no stream key is stored, or an empty one
  badAddress,     // the service has an address problem or no usable address
  unreachable,    // no address could be reached
  serverRefused,  // the server refused the connection
  keyRefused,     // the server did not take the key, or ended the publication
  noAnswer,       // the server stopped answering during the exchange
};

// The result's sentence with the destination's name in it.
std::string sentence(ProbeResult result, const std::string& name);

inline bool isReady(ProbeResult result) { return result == ProbeResult::ready; }

}  // namespace OutputKit
