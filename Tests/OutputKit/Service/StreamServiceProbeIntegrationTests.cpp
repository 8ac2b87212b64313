#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <ostream>
#include <string>

#include "OutputKit/Service/StreamService.h"
#include "OutputKit/Stream/LiveDestinations.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/Nginx/TestCertificates.h"
#include "Support/TemporaryFolder.h"

namespace OutputKit {

// An answer in a failure's message: its sentence.
void PrintTo(const ProbeAnswer& answer, std::ostream* out) { *out << answer.sentence("Main"); }

namespace {

const std::string key = "sunday-probe-key";

std::string address(std::uint16_t port) {
  return "rtmp://127.0.0.1:" + std::to_string(port) + "/live";
}

// The answer, waited for at most 30 s (each attempt has its own deadlines of 10 s a phase).
ProbeAnswer answerOf(const StreamService& service, const StreamKeys& keys, double settle) {
  std::future<ProbeAnswer> answer = service.probe(keys, settle);
  EXPECT_EQ(answer.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  return answer.get();
}

TEST(StreamServiceProbe, NginxTakesTheKeyAndThePublication) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::NginxRtmpServer nginx(folder.path(), key);
  const StreamService service("main", "Main", address(nginx.rtmpPort()), std::nullopt, false);
  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(answerOf(service, StreamKeys::memory({{"main", key}}), 0.5), ProbeResult::ready);
  EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500));
  EXPECT_EQ(answerOf(service, StreamKeys::memory({{"main", key}}), 0), ProbeResult::ready);
  EXPECT_EQ(nginx.connections(), 2u);
}

TEST(StreamServiceProbe, NginxRefusesAnotherKey) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::NginxRtmpServer nginx(folder.path(), key);
  const StreamService service("main", "Main", address(nginx.rtmpPort()), std::nullopt, false);
  EXPECT_EQ(answerOf(service, StreamKeys::memory({{"main", "a wrong key"}}), 0.5),
            ProbeResult::keyRefused);
}

TEST(StreamServiceProbe, AnUnreachablePrimaryHandsOverToTheBackup) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::NginxRtmpServer nginx(folder.path(), key);
  const std::string nowhere = address(TestSupport::NginxRtmpServer::freePort());
  const StreamKeys keys = StreamKeys::memory({{"main", key}});
  const StreamService both("main", "Main", nowhere, address(nginx.rtmpPort()), false);
  EXPECT_EQ(answerOf(both, keys, 0), ProbeResult::ready);
  EXPECT_EQ(nginx.connections(), 1u);
  const StreamService neither("main", "Main", nowhere, nowhere, false);
  EXPECT_EQ(answerOf(neither, keys, 0), ProbeResult::unreachable);
}

// An RTMPS server whose certificate this computer does not accept cannot be reached, and the
// answer says why rather than suggest the server is missing; the same server with its
// certificate pinned takes the key. A refusal on the primary is still told when the backup
// cannot be reached either.
TEST(StreamServiceProbe, ARefusedCertificateIsToldWithItsReason) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::TestCertificates certificates(folder.path());
  const TestSupport::NginxRtmpServer nginx(folder.path() / "nginx", key,
                                           {certificates.selfSigned()});
  const std::string selfSigned = "rtmps://localhost:" + std::to_string(nginx.tlsPort(0)) + "/live";
  const StreamKeys keys = StreamKeys::memory({{"main", key}});
  const ProbeAnswer refused(ProbeResult::unreachable,
                            "The server's certificate was not accepted: it is self-signed");
  const std::string told =
      "Could not connect safely to Main. The server's certificate was not accepted: it is "
      "self-signed.";

  const ProbeAnswer alone =
      answerOf(StreamService("main", "Main", selfSigned, std::nullopt, false), keys, 0);
  EXPECT_EQ(alone, refused);
  EXPECT_EQ(alone.sentence("Main"), told);
  const std::string nowhere = address(TestSupport::NginxRtmpServer::freePort());
  EXPECT_EQ(answerOf(StreamService("main", "Main", selfSigned, nowhere, false), keys, 0), refused);

  StreamService pinned("main", "Main", selfSigned, std::nullopt, false);
  pinned.trustedCertificate =
      TestSupport::TestCertificates::der(certificates.selfSigned().certificate);
  EXPECT_EQ(answerOf(pinned, keys, 0), ProbeResult::ready);
  EXPECT_EQ(nginx.connections(), 1u);
}

TEST(StreamServiceProbe, ADestinationThatCannotBeTriedIsAnsweredWithoutAConnection) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::NginxRtmpServer nginx(folder.path(), key);
  const std::string reachable = address(nginx.rtmpPort());
  const StreamKeys keys = StreamKeys::memory({{"main", key}, {"blank", ""}});

  // Streaming now: live, whatever its key or address.
  LiveDestinations::insert("main");
  EXPECT_EQ(answerOf(StreamService("main", "Main", "no address", std::nullopt, false),
                     StreamKeys::memory({}), 0),
            ProbeResult::live);
  LiveDestinations::remove("main");

  const struct {
    StreamService service;
    ProbeResult result;
  } cases[] = {
      // An unreadable backup is an address problem before the key is looked at.
      {StreamService("none", "Main", reachable, "rtmp://", false), ProbeResult::badAddress},
      {StreamService("main", "Main", reachable, std::nullopt, true), ProbeResult::badAddress},
      {StreamService("main", "Main", "https://127.0.0.1/live", std::nullopt, false),
       ProbeResult::badAddress},
      {StreamService("none", "Main", reachable, std::nullopt, false), ProbeResult::noKey},
      {StreamService("blank", "Main", reachable, std::nullopt, false), ProbeResult::noKey},
  };
  for (const auto& given : cases) {
    EXPECT_EQ(answerOf(given.service, keys, 0), given.result) << given.service.id;
  }
  EXPECT_EQ(nginx.connections(), 0u);
  // And the same destination, no longer live, is tried.
  EXPECT_EQ(answerOf(StreamService("main", "Main", reachable, std::nullopt, false), keys, 0),
            ProbeResult::ready);
  EXPECT_EQ(nginx.connections(), 1u);
}

}  // namespace
}  // namespace OutputKit
