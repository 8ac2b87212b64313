#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../../../fuzz/OutputKit/AddressCheck.h"
#include "OutputKit/Stream/RTMPAddress.h"

namespace OutputKit {
namespace {

TEST(RTMPAddressTests, UsableAddressesAreTakenApart) {
  struct Case {
    const char* text;
    RTMPAddress address;
  };
  const std::vector<Case> cases = {
      {"rtmp://a.rtmp.example/live",
       {"a.rtmp.example", 1935, false, "live", "rtmp://a.rtmp.example:1935/live"}},
      {"RTMPS://a.rtmp.example/app/?x=1",
       {"a.rtmp.example", 443, true, "app?x=1", "rtmps://a.rtmp.example:443/app?x=1"}},
      {"rtmp://host:1940/a/b/", {"host", 1940, false, "a/b", "rtmp://host:1940/a/b"}},
      {"rtmp://[::1]:1935/live", {"::1", 1935, false, "live", "rtmp://[::1]:1935/live"}},
      {"rtmps://127.0.0.1/live%20two",
       {"127.0.0.1", 443, true, "live%20two", "rtmps://127.0.0.1:443/live%20two"}},
      {"rtmp://host:65535//x//", {"host", 65535, false, "x", "rtmp://host:65535/x"}},
      {"rtmp://host/a/../b", {"host", 1935, false, "a/../b", "rtmp://host:1935/a/../b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RTMPAddress::parse(c.text), c.address) << c.text;
  }
}

TEST(RTMPAddressTests, OtherTextsGiveNoAddress) {
  for (const char* text :
       {"rtmp://host", "rtmp://host/", "rtmp://host//", "http://host/live", "rtmp://user@host/live",
        "rtmp://user:secret@host/live", "rtmp://:secret@host/live", "rtmp://host:70000/live",
        "rtmp://host:0/live", "rtmp:///live", "live", "", "rtmp://[::1/live",
        "rtmp://host:12ab/live"}) {
    EXPECT_FALSE(RTMPAddress::parse(text)) << text;
  }
  EXPECT_FALSE(RTMPAddress::parse(std::string("rtmp://host/li\0ve", 17)));
}

TEST(RTMPAddressTests, AnyTextGivesAnAddressThatReadsBackTheSameOrNone) {
  std::mt19937 random(20261219);
  const std::string valid = "rtmps://u.example:1940/app/x?y=1";
  const std::string alphabet = "rtmps:/@?#[]%.:0123456789abcRTMP \x01\xFF";
  for (int n = 0; n < 20'000; ++n) {
    std::string text = valid;
    if (n % 2 == 0) {
      text.resize(random() % 40);
      for (char& c : text) c = alphabet[random() % alphabet.size()];
    } else {
      for (int flips = 0; flips < 2; ++flips) {
        text[random() % text.size()] = alphabet[random() % alphabet.size()];
      }
    }
    const auto fault = AddressCheck::addressCheck(text);
    ASSERT_FALSE(fault) << *fault << " for " << text;
  }
}

}  // namespace
}  // namespace OutputKit
