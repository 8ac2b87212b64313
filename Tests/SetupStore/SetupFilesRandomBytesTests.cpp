/*
 * Feeds altered and random bytes to the readers of envelopes, snapshot files and file names. Most
 * inputs may be refused, so the loop checks only what must hold when a reader accepts one.
 * Counters at the end prove that enough inputs were accepted for those checks to mean something.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "SetupStore/Envelope.h"
#include "SetupStore/SetupNames.h"
#include "SetupStore/SnapshotFile.h"
#include "StoreFixture.h"
#include "Support/MutatedBytes.h"

namespace {

namespace Names = SetupStore::SetupNames;
using SetupStore::Envelope;

// The readers of saved files and of listed names over random bytes and over valid documents
// with random bytes changed (the same readers the fuzz target drives, for a fixed while).
TEST(SetupFiles, ReadAnyBytesSafely) {
  SetupStore::SnapshotFile snapshot{1,
                                    "Sunday 2 Mar, 09:15, as streamed",
                                    SetupStoreTesting::sundayMorning,
                                    SetupStore::SnapshotKind::usual,
                                    std::vector<std::string>{"inputs"},
                                    {}};
  snapshot.entries.push_back(
      {"scenes", Envelope{4, SetupStoreTesting::sundayMorning, Envelope::checksumOf("{}"), "{}"}});
  const std::vector<std::string> seeds = {
      Envelope::fileText(
          Envelope{4, SetupStoreTesting::sundayMorning, Envelope::checksumOf("s"), "s"})
          .value(),
      Envelope::fileText(snapshot).value(),
      "scenes.v4.000003.json",
      "00000001-ABCDEF01.json",
  };
  // A fixed seed makes each run see the same inputs, so a failing round can be repeated.
  std::mt19937 random(20261219);
  int envelopes = 0;
  int snapshots = 0;
  for (int round = 0; round < 20'000; ++round) {
    const std::string bytes = TestSupport::mutatedBytes(random, round, seeds);
    if (const auto envelope = Envelope::read(bytes)) {
      ++envelopes;
      ASSERT_EQ(Envelope::checksumOf(envelope->payload), envelope->checksum);
      // Whatever was accepted must survive being written and read once more.
      ASSERT_EQ(Envelope::read(Envelope::fileText(*envelope).value()), envelope);
    }
    const auto file = SetupStore::readSnapshotFile(bytes);
    if (file) {
      ++snapshots;
      // A file that reads in full must also give its header. The reverse is not claimed.
      ASSERT_TRUE(SetupStore::readSnapshotHeader(bytes));
    }
    // Any bytes may be encoded, but the result must hold no dot, slash or NUL, so it stays a
    // single part of a path.
    for (const char c : Names::encode(bytes)) {
      ASSERT_TRUE(c != '.' && c != '/' && c != '\0');
    }
    if (const auto number = Names::fileNumber(bytes)) {
      ASSERT_GE(*number, 0);
    }
    // The text taken from a file name need not be an id, so the check applies only once
    // `isSnapshotId` agrees.
    if (const auto id = Names::snapshotIdOfFile(bytes); id && Names::isSnapshotId(*id)) {
      ASSERT_EQ(id->find_first_of("./"), std::string::npos);
    }
  }
  // The unchanged seeds at least read.
  EXPECT_GT(envelopes, 100);
  EXPECT_GT(snapshots, 100);
}

}  // namespace
