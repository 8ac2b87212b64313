/*
 * Tests a destination on a detached thread and hands the answer back through a future. The checks
 * that need no network come first, then the addresses are tried one by one.
 */
#include <cmath>
#include <memory>
#include <system_error>
#include <thread>

#include "OutputKit/Service/ConnectionProbe.h"
#include "OutputKit/Service/StreamService.h"
#include "OutputKit/Stream/LiveDestinations.h"
#include "Platform/Base/Precondition.h"

namespace OutputKit {

namespace {

ProbeAnswer probeNow(const StreamService& service, const StreamKeys& keys, double settle) {
  // Asked before anything else, so a destination that is streaming now gets no second connection
  // under its key.
  if (LiveDestinations::contains(service.id)) return ProbeResult::live;
  if (service.problem()) return ProbeResult::badAddress;
  const std::vector<RTMPAddress> addresses = service.addresses();
  if (addresses.empty()) return ProbeResult::badAddress;
  const std::optional<std::string> key = keys.read(service.keyReference());
  if (!key) return ProbeResult::noKey;
  // Reached by no address: a refused certificate is told rather than an unknown server.
  std::optional<std::string> refused;
  for (const RTMPAddress& address : addresses) {
    ProbeAnswer answer =
        ConnectionProbe::tryAddress(address, *key, service.trustedCertificate, settle);
    // Any other result settles the probe: a primary that answers but is not `ready` keeps the
    // backup from being contacted.
    if (answer.result != ProbeResult::unreachable) return answer;
    if (!refused) refused = std::move(answer.certificateRefused);
  }
  return {ProbeResult::unreachable, std::move(refused)};
}

}  // namespace

std::future<ProbeAnswer> StreamService::probe(const StreamKeys& keys, double settle) const {
  TESSARY_PRECONDITION(std::isfinite(settle) && settle >= 0,
                       "a probe's settle time is finite and not negative");
  auto answer = std::make_shared<std::promise<ProbeAnswer>>();
  std::future<ProbeAnswer> result = answer->get_future();
  try {
    // The thread can outlive this call, so it holds copies rather than `this` and the reference;
    // sharing the promise lets the catch below answer when no thread starts.
    std::thread([service = *this, keys, settle, answer] {
      answer->set_value(probeNow(service, keys, settle));
    }).detach();
  } catch (const std::system_error&) {
    // Nothing could be tried.
    answer->set_value(ProbeResult::unreachable);
  }
  return result;
}

}  // namespace OutputKit
