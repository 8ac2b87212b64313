/*
 * Exercises the rule that plain http may reach a loopback address and nothing else. One table goes
 * through both the yes-or-no check and the function that words a refusal, so the two must agree on
 * each row. The last test puts a similar question about a connected peer.
 */
#include "Platform/Http/ThisComputer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Platform::forbiddenAddressKind;

TEST(ThisComputer, PlainHttpGoesOnlyToALoopbackAddressWrittenAsOne) {
  struct Case {
    std::string address;
    bool allowed;
  };
  const std::vector<Case> cases{
      {"https://brevane.example/api", true},
      {"HTTPS://10.0.0.7/part?X-Signature=abc", true},
      {"http://127.0.0.1:8080/", true},
      {"http://127.200.3.4/", true},
      {"http://LocalHost:99/x", true},
      {"http://[::1]:99/x", true},
      {"http://0.0.0.0:99/", false},
      {"http://[::]:99/", false},
      {"http://192.168.1.20/", false},
      {"http://10.0.0.7/part", false},
      {"http://[fe80::1]/", false},
      {"http://localhost.example/", false},
      {"http://127.0.0.1.example/", false},
      {"http://127.0.0.1@elsewhere.example/", false},
      {"http://[::ffff:192.168.1.20]/", false},
      {"http:/127.0.0.1/", false},
      {"ftp://127.0.0.1/", false},
      {"not an address", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Platform::isSecureOrThisComputer(c.address), c.allowed) << c.address;
    // An empty result means the address is allowed, hence the negation.
    EXPECT_EQ(!forbiddenAddressKind(c.address, false), c.allowed) << c.address;
  }
}

TEST(ThisComputer, TheRefusalNamesTheAddressesKindButNeverTheAddress) {
  EXPECT_EQ(forbiddenAddressKind("http://0.0.0.0/?token=secret", false),
            "a plain http address of every network interface");
  EXPECT_EQ(forbiddenAddressKind("http://10.0.0.7/?token=secret", false),
            "a plain http address of another computer");
  EXPECT_EQ(forbiddenAddressKind("http://127.0.0.1/?token=secret", true), "a plain http address");
  EXPECT_EQ(forbiddenAddressKind("file:///etc/passwd", false),
            "an address that is not http or https");
  // With true, loopback http is refused as well, but https still passes.
  EXPECT_EQ(forbiddenAddressKind("https://127.0.0.1/", true), std::nullopt);
}

TEST(ThisComputer, OnlyALoopbackPeerIsThisComputer) {
  for (const char* peer : {"127.0.0.1", "127.9.9.9", "::1"}) {
    EXPECT_TRUE(Platform::isLoopbackPeer(peer)) << peer;
  }
  // A peer is a numeric address, so the name "localhost" fails here although the address check
  // accepts it.
  for (const char* peer : {"0.0.0.0", "::", "192.0.2.2", "::ffff:192.0.2.2", "", "localhost"}) {
    EXPECT_FALSE(Platform::isLoopbackPeer(peer)) << peer;
  }
}

}  // namespace
