#pragma once

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "OutputKit/Service/ProbeAnswer.h"
#include "OutputKit/Service/StreamKeys.h"
#include "OutputKit/Stream/OutputSize.h"
#include "OutputKit/Stream/RTMPAddress.h"
#include "OutputKit/Stream/RTMPBytes.h"

namespace OutputKit {

// One destination as the streaming side sees it: where to publish (a primary and an optional
// backup server address), whether the platform takes secure connections only, the largest
// picture it takes, whether the picture size may change during a stream, and optionally the one
// server certificate to trust. Its stream key is not part of it: it is read by the id through
// `StreamKeys`. Identified by `id`.
struct StreamService {
  // The ingest hosts of the platform presets: fixed settings of this build.
  struct IngestHosts {
    static constexpr const char* youTubePrimary = "a.rtmps.youtube.com";
    static constexpr const char* youTubeBackup = "b.rtmps.youtube.com";
    static constexpr const char* facebook = "live-api-s.facebook.com";
  };

  // How long a publication must survive before a probe answers `ready`.
  static constexpr double probeSettle = 5.0;

  // The saved destination's id, also the name its stream key is stored under.
  std::string id;
  // The name shown in sentences and logs.
  std::string name;
  // An rtmp:// or rtmps:// address with the application path.
  std::string primary;
  // A second address of the same destination, turned to when the primary fails.
  std::optional<std::string> backup;
  // The platform takes TLS (rtmps://) connections only.
  bool needsRTMPS = false;
  OutputSize largestSize = OutputSize::p2160;
  // The picture size may be stepped up and down during a stream.
  bool changesSize = false;
  // The DER bytes of the one server certificate to accept; without it the system's trust
  // decides.
  std::optional<Bytes> trustedCertificate;

  StreamService(std::string id, std::string name, std::string primary,
                std::optional<std::string> backup, bool needsRTMPS);

  static StreamService youTube(const std::string& id);
  static StreamService facebook(const std::string& id);

  // The example every address sentence shows: the YouTube preset's primary address.
  static std::string exampleAddress();
  // "The server address for <name> should look like <example>" (no full stop after the address).
  static std::string unreadableAddressSentence(const std::string& name);

  // The name under which the destination's stream key is stored: its id.
  const std::string& keyReference() const { return id; }

  // The first problem of the primary, then of the backup, in words for the operator: an
  // address that is no RTMP address, or an insecure one where the platform takes secure ones
  // only. Nothing when both are usable.
  std::optional<std::string> problem() const;

  // The addresses an RTMP connection can be made to, the primary first; unreadable ones are
  // left out.
  std::vector<RTMPAddress> addresses() const;

  // Tests the destination without sending any picture or sound: a destination streaming now is
  // `live`; one with an address problem `badAddress`; one without a key `noKey`; otherwise each
  // address in turn (the next only after `unreachable`) is connected to, asked to publish under
  // the key, and the publication held `settle` seconds (finite, 0 or more). A server whose
  // certificate was not accepted is unreachable, with the refusal's reason. Answers once, on a
  // thread of its own; the key is only handed to the connection.
  std::future<ProbeAnswer> probe(const StreamKeys& keys, double settle = probeSettle) const;

  bool operator==(const StreamService&) const = default;
};

}  // namespace OutputKit
