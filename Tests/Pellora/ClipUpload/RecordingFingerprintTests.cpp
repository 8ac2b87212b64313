/*
 * Checks RecordingFingerprint::of against a second, plain calculation of the same digest: SHA-256
 * over the file's size as eight big-endian bytes, then three samples of up to 4 MiB from its
 * start, middle and end. The test files are written to a temporary folder from repeatable random
 * bytes. Paths that are no regular file must give no fingerprint, and must do so without blocking.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <random>

#include "Pellora/RecordingFingerprint.h"
#include "Platform/Crypto/Sha256.h"
#include "Platform/Files/ReadFile.h"
#include "StreamBase/DurableWrite.h"
#include "Support/TemporaryFolder.h"

namespace Pellora {
namespace {

constexpr std::size_t mebibyte = 1024 * 1024;

// The size is the seed, so a given size yields the same bytes on every run and a failure can be
// repeated.
std::string randomBytes(std::size_t size) {
  std::mt19937 random(static_cast<unsigned>(size));
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// The highest byte goes first: 1000 is 0x3E8, so it becomes six zero bytes, then 03 and E8.
std::string bigEndian(std::uint64_t value) {
  std::string bytes(8, '\0');
  for (int i = 0; i < 8; ++i)
    bytes[static_cast<std::size_t>(i)] = static_cast<char>(value >> (56 - 8 * i));
  return bytes;
}

TEST(RecordingFingerprint, AnEmptyFileIsTheDigestOfEightZeroBytes) {
  const TestSupport::TemporaryFolder folder;
  const auto file = folder.path() / "empty.mp4";
  ASSERT_TRUE(StreamBase::DurableWrite::write(std::string_view(), file));
  EXPECT_EQ(RecordingFingerprint::of(file),
            "af5570f5a1810b7af78caf4bc70a660f0df51e42baf91d4de5b2328de0e83dfc");
}

TEST(RecordingFingerprint, HashesTheSizeAndThreeSamplesAtTheirOffsets) {
  struct Case {
    std::size_t size;
    std::size_t middle;
    std::size_t end;
  };
  const TestSupport::TemporaryFolder folder;
  // The end sample starts at size minus 4 MiB and the middle one at half of that, rounded down, or
  // at 0 for smaller files. For 4 MiB + 2 that is 2 and 1; for 13 MiB + 3 it is 9 MiB + 3 and 4.5
  // MiB + 1.
  for (const Case& each : std::initializer_list<Case>{
           {1000, 0, 0},
           {4 * mebibyte, 0, 0},
           {4 * mebibyte + 1, 0, 1},
           {4 * mebibyte + 2, 1, 2},
           {5 * mebibyte, mebibyte / 2, mebibyte},
           {13 * mebibyte + 3, 13 * mebibyte / 2 + 1 - 2 * mebibyte, 9 * mebibyte + 3},
       }) {
    const auto bytes = randomBytes(each.size);
    const auto file = folder.path() / ("r" + std::to_string(each.size) + ".mp4");
    ASSERT_TRUE(StreamBase::DurableWrite::write(bytes, file));
    // substr stops at the end of the bytes, so a short file is fed whole three times: 1000 bytes
    // make 8 + 3000 bytes to hash.
    const std::string fed = bigEndian(each.size) + bytes.substr(0, 4 * mebibyte) +
                            bytes.substr(each.middle, 4 * mebibyte) +
                            bytes.substr(each.end, 4 * mebibyte);
    EXPECT_EQ(RecordingFingerprint::of(file), Platform::sha256Hex(fed)) << each.size;
  }
}

TEST(RecordingFingerprint, OnlyARegularFileIsRead) {
  const TestSupport::TemporaryFolder folder;
  EXPECT_FALSE(RecordingFingerprint::of(folder.path() / "missing.mp4"));
  EXPECT_FALSE(RecordingFingerprint::of(folder.path()));

  // A pipe with no writer: opening it to read would wait for ever.
  const auto pipe = folder.path() / "pipe.mp4";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The call runs on its own thread so the test can stop waiting after 20 seconds. A reader still
  // stuck then has to be released, because get() below would block on it.
  auto read = std::async(std::launch::async, [&pipe] { return RecordingFingerprint::of(pipe); });
  if (read.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "fingerprinting a pipe waits for a writer";
    ::close(::open(pipe.c_str(), O_WRONLY));  // lets the waiting reader go
  }
  EXPECT_FALSE(read.get());
}

}  // namespace
}  // namespace Pellora
