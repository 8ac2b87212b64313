/*
 * Exercises SentMarks, which keeps the marks of sent sermons in one JSON file and recording
 * fingerprints in a second cache file. Marks get in through add, for one upload, and through
 * merge, which swaps in the service's rows for the recordings asked about; sermons reads back
 * those of one church. The tests look both at what the methods return and at the stored files,
 * since a later start has only the files. The last test follows fingerprint as a recording's bytes
 * and time change.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "Pellora/RecordingFingerprint.h"
#include "Pellora/SentMarks.h"
#include "Platform/Files/ReadFile.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/DurableWrite.h"
#include "Support/TemporaryFolder.h"

namespace Pellora {
namespace {

using Status = SentSermon::Status;

// The sermon ID is derived from the video ID, so "v1" gives "s-v1"; start and end stay unset.
SentSermon sermon(const std::string& video, const std::string& fingerprint = "f1",
                  double sentAt = 100) {
  return {fingerprint,  video,        "s-" + video,      Platform::Date{sentAt},
          std::nullopt, std::nullopt, Status::processing};
}

// Keeps the order given, so a comparison with its result checks sorting as well as content.
std::vector<std::string> videos(const std::vector<SentSermon>& sermons) {
  std::vector<std::string> ids;
  for (const auto& each : sermons) ids.push_back(each.sermonVideoID);
  return ids;
}

// The folder is declared before the marks because members are built in order and the marks' path
// needs it. "Sermon upload" does not exist at the start.
struct SentMarksTest : ::testing::Test {
  TestSupport::TemporaryFolder folder;
  SentMarks marks{folder.path() / "Sermon upload" / "sent.json"};

  // Member order is not part of the file's form.
  nlohmann::json stored() {
    // value() throws when nothing could be read, so call this only once a mark has been written.
    return nlohmann::json::parse(Platform::readWholeFile(marks.file()).value());
  }
};

TEST_F(SentMarksTest, AddMakesTheFolderAndWritesTheMarkWithDatesSince2001) {
  EXPECT_TRUE(marks.sermons("c1").empty());
  auto sent = sermon("v1");
  // The fractions used here, .5 and .125, are exact in binary, so the values can be compared for
  // equality after the trip through JSON.
  sent.start = 600.5;
  sent.sentAt = Platform::Date{756'000'000.125};
  marks.add(sent, "c1", Platform::Date{756'000'001.5});
  EXPECT_EQ(marks.sermons("c1"), std::vector<SentSermon>{sent});
  // "made" stands beside the sermon and not inside it, and the unset end is left out instead of
  // being written as null.
  EXPECT_EQ(stored(), nlohmann::json::parse(
                          R"([{"churchID":"c1","made":756000001.5,"sermon":{"fingerprint":"f1",)"
                          R"("sermonVideoID":"v1","sermonID":"s-v1","sentAt":756000000.125,)"
                          R"("start":600.5,"status":"processing"}}])"));
}

TEST_F(SentMarksTest, AFileThatDoesNotReadWholeHoldsNoMarksAndIsReplacedByTheNextAdd) {
  // Most of the bad contents below start with this good mark. A reader that merely skipped the
  // broken entry would return v0 and fail the test.
  const std::string good =
      R"({"churchID":"c1","sermon":{"fingerprint":"f","sermonVideoID":"v0","sermonID":"s","sentAt":1,"status":"ready"}})";
  for (
      const std::string& content : {
          std::string("not json"),
          std::string(R"({"churchID":"c1"})"),
          "[" + good +
              R"(,{"churchID":"c1","sermon":{"fingerprint":"f","sermonVideoID":"v1","sermonID":"s","sentAt":1,"status":"Ready"}}])",
          "[" + good +
              R"(,{"churchID":"c1","sermon":{"fingerprint":"f","sermonVideoID":"v1","sermonID":"s","sentAt":"2024-05-19","status":"ready"}}])",
          "[" + good +
              R"(,{"churchID":"c1","made":"now","sermon":{"fingerprint":"f","sermonVideoID":"v1","sermonID":"s","sentAt":1,"status":"ready"}}])",
          "[" + good +
              R"(,{"sermon":{"fingerprint":"f","sermonVideoID":"v1","sermonID":"s","sentAt":1,"status":"ready"}}])",
          "[" + good.substr(0, 40),
      }) {
    ASSERT_TRUE(StreamBase::DurableWrite::write(content, marks.file()));
    EXPECT_TRUE(marks.sermons("c1").empty()) << content;
  }
  // Shows that the good mark reads when alone, so the empty results above are due to what follows
  // it.
  ASSERT_TRUE(StreamBase::DurableWrite::write("[" + good + "]", marks.file()));
  EXPECT_EQ(videos(marks.sermons("c1")), std::vector<std::string>{"v0"});
  ASSERT_TRUE(StreamBase::DurableWrite::write("not json", marks.file()));
  marks.add(sermon("v2"), "c1", {});
  EXPECT_EQ(stored().size(), 1u);
}

TEST_F(SentMarksTest, AddReplacesTheSameSermonVideoOfAnyChurchAndSermonsAreNewestFirst) {
  marks.add(sermon("v1", "f1", 300), "c2", {});
  marks.add(sermon("v2", "f1", 100), "c1", {});
  marks.add(sermon("v3", "f1", 200), "c1", {});
  marks.add(sermon("v4", "f1", 200), "c1", {});
  marks.add(sermon("v1", "f1", 50), "c1", Platform::Date{9});
  // v3 and v4 share the time 200 and keep the order in which they were added. v1 is last because
  // its second add, dated 50, replaced the one dated 300.
  EXPECT_EQ(videos(marks.sermons("c1")), (std::vector<std::string>{"v3", "v4", "v2", "v1"}));
  EXPECT_TRUE(marks.sermons("c2").empty());
  // The replacing mark goes to the end of the file and does not take the old one's place.
  EXPECT_EQ(stored().back()["made"], 9);
}

// A mark is dropped when it belongs to the asking church, its fingerprint was asked about and it
// was not made at or after askedAt. This keeps an upload finished while the question was under
// way, which the service's answer may not know yet.
TEST_F(SentMarksTest, MergeTakesTheServicesRowsForTheAskedRecordingsOfOneChurch) {
  const Platform::Date askedAt{1000};
  marks.add(sermon("other-church", "f1"), "c2", {});
  marks.add(sermon("not-asked", "f9"), "c1", {});
  marks.add(sermon("answered", "f1"), "c1", {});
  marks.add(sermon("made-after", "f1"), "c1", askedAt.advanced(1));
  marks.add(sermon("made-at", "f1"), "c1", askedAt);
  marks.add(sermon("made-before", "f1"), "c1", askedAt.advanced(-1));
  // A mark from the service's earlier answer has no date of its own.
  marks.merge({sermon("from-service", "f2")}, {}, {}, "c1");
  // With no date to compare, such a mark counts as older than any question, so the next merge that
  // asks for f2 drops it.
  EXPECT_EQ(stored().back().contains("made"), false);

  auto row = sermon("answered", "f1");
  row.status = Status::ready;
  // Of the c1 marks, "answered", "made-before" and "from-service" go; "made-after" and "made-at"
  // stay for their dates and "not-asked" for its fingerprint f9. The two rows then make five.
  marks.merge({row, sermon("new-row", "f1")}, {"f1", "f2"}, askedAt, "c1");
  auto sermons = marks.sermons("c1");
  std::sort(sermons.begin(), sermons.end(),
            [](const auto& a, const auto& b) { return a.sermonVideoID < b.sermonVideoID; });
  EXPECT_EQ(videos(sermons), (std::vector<std::string>{"answered", "made-after", "made-at",
                                                       "new-row", "not-asked"}));
  EXPECT_EQ(sermons[0].status, Status::ready);
  EXPECT_EQ(videos(marks.sermons("c2")), std::vector<std::string>{"other-church"});
  EXPECT_EQ(stored().back()["sermon"]["sermonVideoID"], "new-row");

  // An empty asked list keeps every mark and appends every row.
  marks.merge({sermon("answered", "f1")}, {}, askedAt, "c1");
  // Five marks and one row make six although "answered" is already there: unlike add, merge does
  // not look for the same video.
  EXPECT_EQ(marks.sermons("c1").size(), 6u);
}

// Both threads change the same file by way of one SentMarks. If reading, changing and writing were
// not one step, a thread could write back an old list and lose the other's mark.
TEST_F(SentMarksTest, ConcurrentAddsAndMergesLoseNothingAndLeaveAReadableFile) {
  constexpr int rounds = 40;
  std::thread adder([this] {
    for (int i = 0; i < rounds; ++i) marks.add(sermon("a" + std::to_string(i)), "c1", {});
  });
  std::thread merger([this] {
    for (int i = 0; i < rounds; ++i) {
      marks.merge({sermon("b" + std::to_string(i), "fb")}, {"fb"}, Platform::Date{1e9}, "c2");
    }
  });
  adder.join();
  merger.join();
  EXPECT_EQ(marks.sermons("c1").size(), static_cast<std::size_t>(rounds));
  // Each merge asks about "fb" with a date later than its marks, so it drops the row of the round
  // before and only the last, b39, is left.
  EXPECT_EQ(videos(marks.sermons("c2")), std::vector<std::string>{"b39"});
}

TEST(SentMarksCacheKey, WritesTheTimeAlwaysWithAFraction) {
  EXPECT_EQ(SentMarks::cacheKey("/r/a.mp4", 5, 1'700'000'000.0), "/r/a.mp4|5|1700000000.0");
  EXPECT_EQ(SentMarks::cacheKey("/r/a.mp4", 5, 1'700'000'000.25), "/r/a.mp4|5|1700000000.25");
  EXPECT_EQ(SentMarks::cacheKey("/r/a.mp4", 5, 0.1), "/r/a.mp4|5|0.1");
  // A missing size or time counts as zero, so the key always has three parts.
  EXPECT_EQ(SentMarks::cacheKey("/r/a.mp4", std::nullopt, std::nullopt), "/r/a.mp4|0|0.0");
}

TEST_F(SentMarksTest, FingerprintsComeFromTheCacheWhileTheRecordingIsUnchanged) {
  const auto recording = folder.path() / "Service 2024-05-19 10.00.00.mp4";
  ASSERT_TRUE(StreamBase::DurableWrite::write(std::string(5000, 'a'), recording));
  const auto first = marks.fingerprint(recording);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, RecordingFingerprint::of(recording).value());
  struct stat status {};
  ASSERT_EQ(::stat(recording.c_str(), &status), 0);
  // The time must be put together as a double just as fingerprint does it: near 1.7e9 seconds a
  // double moves in steps of about 0.24 microseconds, so nanoseconds are rounded and another sum
  // could give another key.
  const auto key = SentMarks::cacheKey(recording, 5000,
                                       static_cast<double>(status.st_mtim.tv_sec) +
                                           static_cast<double>(status.st_mtim.tv_nsec) / 1e9);
  const auto cache = StreamBase::parseJson(Platform::readWholeFile(marks.cacheFile()).value());
  EXPECT_EQ(cache, StreamBase::Json({{key, *first}}));

  // Same size and time, other bytes: the cache answers without reading the recording.
  ASSERT_TRUE(StreamBase::DurableWrite::write(std::string(5000, 'b'), recording));
  // Writing gave the file a new time. Without the old one put back to the nanosecond, the key
  // would differ and the recording would be hashed again.
  const timespec times[2] = {status.st_atim, status.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, recording.c_str(), times, 0), 0);
  EXPECT_EQ(marks.fingerprint(recording), first);

  // A new time is a new entry; the old one stays.
  const timespec later[2] = {status.st_atim, {status.st_mtim.tv_sec + 10, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, recording.c_str(), later, 0), 0);
  EXPECT_EQ(marks.fingerprint(recording), RecordingFingerprint::of(recording).value());
  EXPECT_NE(marks.fingerprint(recording), first);
  EXPECT_EQ(StreamBase::parseJson(Platform::readWholeFile(marks.cacheFile()).value()).size(), 2u);

  const auto before = Platform::readWholeFile(marks.cacheFile()).value();
  EXPECT_EQ(marks.fingerprint(folder.path() / "missing.mp4"), std::nullopt);
  // A recording that can't be read leaves no entry, so the cache file stays the same byte for
  // byte.
  EXPECT_EQ(Platform::readWholeFile(marks.cacheFile()).value(), before);
}

}  // namespace
}  // namespace Pellora
