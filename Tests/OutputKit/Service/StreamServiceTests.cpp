/*
 * Checks the rules a StreamService applies to its own fields and the sentences shown for a probe's
 * result, without starting a server. Two questions are kept apart throughout: `problem()` words
 * the first reason to refuse the service, while `addresses()` holds the addresses that could be
 * read, even when the service is refused. The expected wordings are shared constants, so the
 * address tests and the probe sentences must agree to the letter.
 */
#include <gtest/gtest.h>

#include <string>

#include "OutputKit/Service/StreamService.h"

namespace OutputKit {
namespace {

// Both constants contain the name Main, so they fit only services that carry it, as those from
// `custom` do.
const std::string insecure = "Main takes secure connections only. Its address starts with rtmps://";
const std::string unreadable =
    "The server address for Main should look like rtmps://a.rtmps.youtube.com/live2";

StreamService custom(std::string primary, std::optional<std::string> backup = std::nullopt,
                     bool needsRTMPS = false) {
  return StreamService("id-1", "Main", std::move(primary), std::move(backup), needsRTMPS);
}

// Pins the values of both presets, including what is derived from their addresses: an address
// without a port gets 443 when it is secure, a query stays part of the app, and a closing slash is
// dropped, so "/rtmp/" becomes "rtmp".
TEST(StreamService, ThePresetsAreCompleteSecureServices) {
  const StreamService youTube = StreamService::youTube("a");
  EXPECT_EQ(youTube.id, "a");
  EXPECT_EQ(youTube.name, "YouTube");
  EXPECT_EQ(youTube.primary, "rtmps://a.rtmps.youtube.com/live2");
  EXPECT_EQ(youTube.backup, "rtmps://b.rtmps.youtube.com/live2?backup=1");
  EXPECT_TRUE(youTube.needsRTMPS);
  EXPECT_EQ(youTube.largestSize, OutputSize::p2160);
  EXPECT_TRUE(youTube.changesSize);
  EXPECT_EQ(youTube.trustedCertificate, std::nullopt);
  EXPECT_EQ(youTube.problem(), std::nullopt);
  const auto both = youTube.addresses();
  // Stops the test when an address is missing, since the lines below index both.
  ASSERT_EQ(both.size(), 2u);
  EXPECT_TRUE(both[0].secure && both[1].secure);
  EXPECT_EQ(both[0].port, 443);
  EXPECT_EQ(both[1].app, "live2?backup=1");

  const StreamService facebook = StreamService::facebook("b");
  EXPECT_EQ(facebook.name, "Facebook");
  EXPECT_EQ(facebook.primary, "rtmps://live-api-s.facebook.com:443/rtmp/");
  EXPECT_EQ(facebook.backup, std::nullopt);
  EXPECT_TRUE(facebook.needsRTMPS);
  EXPECT_EQ(facebook.largestSize, OutputSize::p1080);
  EXPECT_FALSE(facebook.changesSize);
  ASSERT_EQ(facebook.addresses().size(), 1u);
  EXPECT_EQ(facebook.addresses()[0].app, "rtmp");
}

TEST(StreamService, APlainServiceTakesItsDefaults) {
  const StreamService service = custom("rtmp://ingest.example.org/live");
  EXPECT_EQ(service.largestSize, OutputSize::p2160);
  EXPECT_FALSE(service.changesSize);
  EXPECT_EQ(service.trustedCertificate, std::nullopt);
  // The reference under which the key is looked up is the service's own id.
  EXPECT_EQ(service.keyReference(), "id-1");
  EXPECT_EQ(service.problem(), std::nullopt);
  EXPECT_EQ(service.addresses().size(), 1u);
}

// Each row gives the expected problem and, separately, how many addresses can be read. A secure
// primary with a plain backup under `needsRTMPS` is refused as insecure, yet counts 2, because
// both parse. The primary is judged completely before the backup, which decides the wording when
// both are at fault. Ports 0 and 65536 lie just outside the accepted range, and an IPv6 host needs
// its brackets.
TEST(StreamService, TheProblemOfEachAddressIsWordedPrimaryFirst) {
  // 26 characters of address and 10,000 of app: length alone does not make an address unreadable.
  const std::string large = "rtmp://ingest.example.org/" + std::string(10'000, 'a');
  const struct {
    std::string primary;
    std::optional<std::string> backup;
    bool needsRTMPS;
    std::optional<std::string> problem;
    std::size_t usable;
  } cases[] = {
      {"rtmp://ingest.example.org/live", std::nullopt, false, std::nullopt, 1},
      {"RTMPS://Ingest.Example.org/Live", std::nullopt, true, std::nullopt, 1},
      {"rtmp://ingest.example.org/live", std::nullopt, true, insecure, 1},
      {"https://ingest.example.org/live", std::nullopt, false, unreadable, 0},
      {"rtmp://ingest.example.org", std::nullopt, false, unreadable, 0},
      {"rtmp://ingest.example.org/", std::nullopt, false, unreadable, 0},
      {"rtmp://volunteer@ingest.example.org/live", std::nullopt, false, unreadable, 0},
      {"rtmp:///live", std::nullopt, false, unreadable, 0},
      {"rtmp://ingest.example.org:0/live", std::nullopt, false, unreadable, 0},
      {"rtmp://ingest.example.org:65536/live", std::nullopt, false, unreadable, 0},
      {"rtmp://ingest.example.org:abc/live", std::nullopt, false, unreadable, 0},
      {"rtmp://[::1]:1935/live", std::nullopt, false, std::nullopt, 1},
      {"rtmp://::1/live", std::nullopt, false, unreadable, 0},
      {"rtmp://ingest.example.org/live#part", std::nullopt, false, std::nullopt, 1},
      {large, std::nullopt, false, std::nullopt, 1},
      {"", std::nullopt, false, unreadable, 0},
      // An insecure primary is worded even when the backup cannot be read, and an unreadable
      // primary even when the backup is fine.
      {"rtmp://ingest.example.org/live", "not an address", true, insecure, 1},
      {"not an address", "rtmps://ingest.example.org/live", true, unreadable, 1},
      // A fine primary and a backup that is not: refused all the same.
      {"rtmps://ingest.example.org/live", "rtmps://", true, unreadable, 1},
      {"rtmps://ingest.example.org/live", "rtmp://backup.example.org/live", true, insecure, 2},
      {"rtmp://a.example.org/live", "rtmp://b.example.org/live", false, std::nullopt, 2},
  };
  for (const auto& given : cases) {
    // The cut at 60 characters keeps the very long address from flooding a failure's message, and
    // "-" stands for no backup.
    SCOPED_TRACE(given.primary.substr(0, 60) + " | " + given.backup.value_or("-"));
    const StreamService service = custom(given.primary, given.backup, given.needsRTMPS);
    EXPECT_EQ(service.problem(), given.problem);
    EXPECT_EQ(service.addresses().size(), given.usable);
  }
}

TEST(StreamService, APlatformPresetWithAnInsecureAddressIsRefused) {
  StreamService service = StreamService::facebook("b");
  // The field is changed after construction, so `problem()` has to judge the current address and
  // not a verdict reached when the preset was made. The address itself is readable; only its
  // scheme breaks the preset's rule.
  service.primary = "rtmp://live-api-s.facebook.com:80/rtmp/";
  EXPECT_EQ(service.problem(),
            "Facebook takes secure connections only. Its address starts with rtmps://");
}

TEST(StreamService, EveryFieldTakesPartInEquality) {
  const StreamService base = StreamService::youTube("a");
  // One copy for each field changed below, at indexes 0 to 7. A further field in the comparison
  // needs a larger count and its own line, with a value that differs from the preset's, or the
  // copy would still equal the base.
  std::vector<StreamService> changed(8, base);
  changed[0].id = "b";
  changed[1].name = "Tube";
  changed[2].primary = "rtmps://c.example.org/live2";
  changed[3].backup = std::nullopt;
  changed[4].needsRTMPS = false;
  changed[5].largestSize = OutputSize::p1080;
  changed[6].changesSize = false;
  changed[7].trustedCertificate = Bytes{0x30, 0x82};
  EXPECT_EQ(base, StreamService::youTube("a"));
  for (const StreamService& other : changed) EXPECT_NE(base, other);
  // A pinned certificate with no bytes is a third state: it differs from one with bytes and also
  // from having none, so equality must not treat empty and absent alike.
  StreamService empty = changed[7];
  empty.trustedCertificate = Bytes{};
  EXPECT_NE(empty, changed[7]);
  EXPECT_NE(empty, base);
}

// An unreadable address is worded exactly as `problem()` words it, through the shared constant.
TEST(ProbeResult, EachAnswerHasOneSentence) {
  const struct {
    ProbeResult result;
    std::string sentence;
  } cases[] = {
      {ProbeResult::ready, "Main is ready: it took the address and the stream key."},
      {ProbeResult::live, "Main is live now. Test the connection after the stream has ended."},
      {ProbeResult::noKey, "Paste the stream key for Main."},
      {ProbeResult::badAddress, unreadable},
      {ProbeResult::unreachable,
       "Could not reach Main. Check the internet connection and the server address."},
      {ProbeResult::serverRefused, "Main refused the connection. Check the server address."},
      {ProbeResult::keyRefused,
       "Main did not accept the stream key. Copy the key again and replace it."},
      {ProbeResult::noAnswer,
       "Main did not answer. Check the stream key and the internet connection, then try again."},
  };
  for (const auto& given : cases) {
    EXPECT_EQ(sentence(given.result, "Main"), given.sentence);
    // Only `ready` counts as ready; `live` does not, although the destination is streaming at that
    // moment.
    EXPECT_EQ(isReady(given.result), given.result == ProbeResult::ready);
  }
}

}  // namespace
}  // namespace OutputKit
