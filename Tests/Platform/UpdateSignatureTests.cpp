/*
 * Verifies archives against detached Ed25519 signatures made by a test key. The first test changes
 * the file or the key and keeps the signature; the second feeds in malformed keys, signatures and
 * files. Refusals share one error code, except for a file that does not exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform/Base/Base64.h"
#include "Platform/Update/UpdateError.h"
#include "Platform/Update/UpdateSignature.h"
#include "Support/TemporaryFolder.h"
#include "Support/Update/SigningKey.h"

namespace {

using Platform::UpdateError;
using Platform::UpdateSignature;

void write(const std::filesystem::path& file, const std::string& bytes) {
  // The stream is a temporary, so the file is flushed and closed when the statement ends and can
  // be read right after.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

struct Fixture {
  TestSupport::TemporaryFolder folder;
  // Declared after the folder because the key is given its path.
  TestSupport::SigningKey key{folder.path()};
  std::filesystem::path archive = folder / "Tessary-1.5.zip";
  std::string bytes = std::string("PK\3\4") + std::string(5000, 'z') + "end";
  std::string signature;

  Fixture() {
    // The file has to be on disk before it is signed, as sign takes a path.
    write(archive, bytes);
    signature = key.sign(archive);
  }
};

TEST(UpdateSignature, AcceptsOnlyTheFileItsKeySigned) {
  Fixture fixture;
  ASSERT_TRUE(UpdateSignature::verify(fixture.key.publicKey(), fixture.archive, fixture.signature));

  std::string flipped = fixture.bytes;
  // The bytes are 4 + 5000 + 3 = 5007 long, so index 2500 falls among the z's. The flip turns 'z'
  // into '{' and leaves the length alone.
  flipped[2500] ^= 0x01;
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases{
      {"one flipped bit", flipped},
      {"one byte short", fixture.bytes.substr(0, fixture.bytes.size() - 1)},
      {"one byte long", fixture.bytes + "x"},
  };
  for (const auto& c : cases) {
    const auto changed = fixture.folder / "changed.zip";
    write(changed, c.bytes);
    const auto verified =
        UpdateSignature::verify(fixture.key.publicKey(), changed, fixture.signature);
    ASSERT_FALSE(verified) << c.name;
    EXPECT_EQ(verified.error().code, UpdateError::badSignature) << c.name;
  }

  // Here file and signature are intact and belong together; the key alone is another one.
  TestSupport::TemporaryFolder otherFolder;
  const TestSupport::SigningKey other(otherFolder.path());
  const auto foreign =
      UpdateSignature::verify(other.publicKey(), fixture.archive, fixture.signature);
  ASSERT_FALSE(foreign);
  EXPECT_EQ(foreign.error().code, UpdateError::badSignature);
}

TEST(UpdateSignature, RefusesMalformedKeysSignaturesAndFiles) {
  Fixture fixture;
  const std::string key = fixture.key.publicKey();
  const std::string signature = fixture.signature;
  // Dereferences the decoded value unchecked, so it is meant for the fixture's well-formed key and
  // signature.
  const auto raw = [](const std::string& base64) { return *Platform::base64Decoded(base64); };
  const auto empty = fixture.folder / "empty.zip";
  write(empty, "");
  struct Case {
    const char* name;
    std::string key;
    std::filesystem::path file;
    std::string signature;
  };
  // An Ed25519 key has 32 bytes and a signature 64, so lengths one below and one above are tried.
  // In base64, 64 bytes take 88 characters ending in "==". The row of 86 percent signs plus "=="
  // therefore has the right length but wrong characters, and cutting two characters removes just
  // the padding.
  const std::vector<Case> cases{
      {"key of 31 bytes", Platform::base64Encoded(raw(key).substr(0, 31)), fixture.archive,
       signature},
      {"key of 33 bytes", Platform::base64Encoded(raw(key) + "k"), fixture.archive, signature},
      {"key not base64", "not a key!", fixture.archive, signature},
      {"key with a line break", key.substr(0, 20) + "\n" + key.substr(20), fixture.archive,
       signature},
      {"empty key", "", fixture.archive, signature},
      {"signature of 63 bytes", key, fixture.archive,
       Platform::base64Encoded(raw(signature).substr(0, 63))},
      {"signature of 65 bytes", key, fixture.archive,
       Platform::base64Encoded(raw(signature) + "s")},
      {"signature not base64", key, fixture.archive, std::string(86, '%') + "=="},
      {"signature unpadded", key, fixture.archive, signature.substr(0, signature.size() - 2)},
      {"empty file", key, empty, signature},
      {"a folder", key, fixture.folder.path(), signature},
  };
  for (const auto& c : cases) {
    const auto verified = UpdateSignature::verify(c.key, c.file, c.signature);
    ASSERT_FALSE(verified) << c.name;
    EXPECT_EQ(verified.error().code, UpdateError::badSignature) << c.name;
  }
  // Kept out of the table because a missing file reports the system's error and not a bad
  // signature, even though key and signature are valid.
  const auto missing = UpdateSignature::verify(key, fixture.folder / "missing.zip", signature);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().code, std::errc::no_such_file_or_directory);
}

}  // namespace
