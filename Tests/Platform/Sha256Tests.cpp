/*
 * Checks SHA-256 digests written as hex text, the hex writer by itself, and a comparison of two
 * byte strings. The comparison is tried on a real digest, changed at either end or in its length.
 */
#include "Platform/Crypto/Sha256.h"

#include <gtest/gtest.h>

#include <string>

#include "Platform/Crypto/Hex.h"
#include "Platform/Crypto/SameBytes.h"

namespace {

TEST(Sha256, GivesTheStandardDigests) {
  struct Case {
    std::string bytes;
    std::string digest;
  };
  // The examples of FIPS 180-4 and NIST's test vectors, and bytes no text holds.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1'000'000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {std::string(1, '\0'), "6e340b9cffb37a989ca544e6bb780a2c78901d3fb33738768511a30617afa01d"},
  };
  for (const Case& c : cases) {
    // Cut to twenty bytes, or the trace of the longest case would print a million.
    SCOPED_TRACE(c.bytes.substr(0, 20));
    EXPECT_EQ(Platform::sha256Hex(c.bytes), c.digest);
  }
}

TEST(Hex, WritesTwoLowerCaseDigitsForEveryByte) {
  // Small values need their leading zero, 0x09 and 0x0a lie on either side of the step from digits
  // to letters, and those from 0x80 up would show a sign carried over.
  const std::uint8_t bytes[] = {0x00, 0x09, 0x0a, 0x7f, 0x80, 0xab, 0xff};
  EXPECT_EQ(Platform::hexText(bytes), "00090a7f80abff");
  EXPECT_EQ(Platform::hexText({}), "");
}

TEST(SameBytesInConstantTime, IsTrueOnlyForTheSameBytesOfTheSameLength) {
  struct Case {
    std::string one;
    std::string other;
    bool same;
  };
  const std::string digest = Platform::sha256Hex("abc");
  std::string lastDiffers = digest;
  // Picks a character sure to differ: "0" becomes "1", and anything else becomes "0".
  lastDiffers.back() = lastDiffers.back() == '0' ? '1' : '0';
  std::string firstDiffers = digest;
  firstDiffers.front() = firstDiffers.front() == '0' ? '1' : '0';
  // The shorter string stands once on each side, since a comparison over one side's length alone
  // would miss one of the two.
  const Case cases[] = {
      {digest, digest, true},
      {"", "", true},
      {digest, lastDiffers, false},
      {digest, firstDiffers, false},
      {digest, digest.substr(0, 63), false},
      {digest.substr(0, 63), digest, false},
      {digest, digest + "0", false},
      {digest, "", false},
      // Bytes past a NUL still count: nothing stops at the first zero byte.
      {std::string("a\0b", 3), std::string("a\0c", 3), false},
      {std::string("a\0b", 3), std::string("a\0b", 3), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.one + " / " + c.other);
    EXPECT_EQ(Platform::sameBytesInConstantTime(c.one, c.other), c.same);
  }
}

}  // namespace
