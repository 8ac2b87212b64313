/*
 * Exercises a journal that keeps one entry as a JSON file, stamps it anew on a heartbeat and
 * offers it again if it is young enough. The fixture ties a temporary folder, a hand-driven queue
 * and the journal together, so that advancing `ticks` moves both the heartbeat and the clock it
 * stamps with. Tests write or hand over an entry, then compare the file decoded directly from disk
 * with what `unfinished` returns. Faults come from outside: file systems that fail or hold a
 * write, times that JSON cannot hold, and damaged files.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Files/FileError.h"
#include "Platform/Files/ReadFile.h"
#include "StreamBase/Coding/EncodingError.h"
#include "StreamBase/DurableWrite.h"
#include "Support/Decoding.h"
#include "Support/FileTimes.h"
#include "Support/PassThroughFileSystem.h"
#include "Support/SlowedFileSystem.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/CrashJournal.h"

namespace {

namespace fs = std::filesystem;
using Platform::Date;
using SupportKit::CrashJournal;
using Entry = CrashJournal::Entry;
using Kind = StreamBase::DecodingError::Kind;

// The machine's file system, except that replacing a file fails while `failing` is set, as a
// full disk or a failing device would make it.
class FailingFileSystem final : public TestSupport::PassThroughFileSystem {
 public:
  // Atomic because the journal may do its file work on another thread than the test that sets the
  // flag.
  std::atomic<bool> failing{false};

  // Only the final replacement fails, so the file already at `to` keeps its old content. That is
  // what lets the tests expect the earlier entry after a failure.
  Platform::Expected<void> rename(const fs::path& from, const fs::path& to) override {
    if (failing) return Platform::failedWithSystemError(EIO, "A failure the test made.");
    return real().rename(from, to);
  }
};

// A journal whose heartbeat and clock follow a virtual clock that starts at `start`.
struct Fixture {
  // The heartbeat interval is 60 seconds and the clock reads `start` plus the virtual seconds gone
  // by. With the default start, 240 seconds of ticks give a stamp of 757,765,170. Real time plays
  // no part, so stamps can be compared exactly.
  explicit Fixture(Platform::FileSystem& files = Platform::PosixFileSystem::shared(),
                   Date start = Date{757'764'930})
      : journal(
            folder / "carry-on journal.json", 60, &ticks,
            [this, start] { return start.advanced(ticks.now().seconds()); }, files) {}

  // Reads past the journal, so a test sees what reached the disk and not what the journal holds in
  // memory. No readable file gives no entry.
  std::optional<Entry> onDisk() const {
    const auto text = Platform::readWholeFile(journal.file());
    if (!text) return std::nullopt;
    return StreamBase::decodeJson<Entry>(*text);
  }

  // The order of these members matters: the journal's constructor uses the folder and the queue,
  // so both must be declared before it. Destruction runs the other way, and the journal goes while
  // the folder and queue still exist.
  TestSupport::TemporaryFolder folder;
  Platform::ManualMainQueue ticks;
  CrashJournal journal;
};

// Fills the optional fields too, so that a field lost on the way to the file or back makes the
// comparison fail. Only the time is left to the caller, since it is what the heartbeat and the age
// limit work on.
Entry sunday(Date time) {
  return Entry{.run = "6B29FC40-CA47-1067-B31D-00DD010662DA",
               .scene = "welcome",
               .recording = true,
               .destinations = {"YouTube", "Church site"},
               .time = time,
               .name = "Sunday service",
               .part = 2,
               .folder = Platform::Url("file:///home/anna/Recordings/"),
               .destinationIDs = std::vector<std::string>{"yt-1", "web/2"},
               .canvas = 1080,
               .ceilings = std::map<std::string, std::int64_t>{{"yt-1", 1080}, {"web/2", 720}},
               .held = false,
               .next = "sermon",
               .crashes = 1,
               .app = "1.4 (27)"};
}

// The text is compared character by character: fields come in a fixed order, optional fields
// without a value are left out instead of written as null, and a whole number of seconds has no
// decimal point.
TEST(CrashJournalEntry, WritesItsFileWithEscapedSlashesAndTheReferenceDate) {
  const Entry bare{.run = "R", .recording = false, .destinations = {}, .time = Date{0}};
  EXPECT_EQ(bare.fileText(), R"({"run":"R","recording":false,"destinations":[],"time":0})");
  Entry later = bare;
  later.time = Date{86400};
  EXPECT_EQ(later.fileText(), R"({"run":"R","recording":false,"destinations":[],"time":86400})");
  later.time = Date{0.25};
  EXPECT_EQ(later.fileText(), R"({"run":"R","recording":false,"destinations":[],"time":0.25})");

  const Entry full = sunday(Date{757'764'930.5});
  // The slashes in the folder, the destination IDs and the ceiling keys are escaped. The ceilings
  // come out sorted by key, so web/2 stands before yt-1 although `sunday` lists it second. The
  // last piece needs the delimiter j because the version text contains a bracket followed by a
  // quote, which would end a plain raw string.
  EXPECT_EQ(
      full.fileText(),
      R"({"run":"6B29FC40-CA47-1067-B31D-00DD010662DA","scene":"welcome","recording":true,)"
      R"("destinations":["YouTube","Church site"],"time":757764930.5,"name":"Sunday service",)"
      R"("part":2,"folder":"file:\/\/\/home\/anna\/Recordings\/","destinationIDs":["yt-1",)"
      R"("web\/2"],"canvas":1080,"ceilings":{"web\/2":720,"yt-1":1080},"held":false,)"
      R"j("next":"sermon","crashes":1,"app":"1.4 (27)"})j");
  EXPECT_EQ(StreamBase::decodeJson<Entry>(full.fileText()), full);
  EXPECT_EQ(StreamBase::decodeJson<Entry>(bare.fileText()), bare);

  // JSON has no way to write infinity, so encoding throws. `write` reports such an entry as a
  // returned error instead, as a later test checks with a time that is not a number.
  Entry broken = bare;
  broken.time = Date{std::numeric_limits<double>::infinity()};
  EXPECT_THROW((void)broken.fileText(), StreamBase::EncodingError);
}

TEST(CrashJournalEntry, ReadsTolerantlyButRefusesWrongTypes) {
  // Left without its braces so that a case can append fields, wrap the text in something else or
  // cut it short.
  const std::string base = R"("run":"R","recording":true,"destinations":["A"],"time":10.5)";
  const Entry expected{.run = "R", .recording = true, .destinations = {"A"}, .time = Date{10.5}};
  struct Readable {
    std::string json;
    Entry entry;
  };
  Entry withFolder = expected;
  withFolder.folder = Platform::Url("file:///a/b");
  // A null optional field reads as absent, an unknown key is skipped, escaped and plain slashes
  // give the same URL, and the order of the keys does not matter.
  for (const Readable& each : std::vector<Readable>{
           {"{" + base + "}", expected},
           {"{" + base + R"(,"scene":null,"part":null,"ceilings":null,"x":[1,{}]})", expected},
           {"{" + base + R"(,"folder":"file:\/\/\/a\/b"})", withFolder},
           {"{" + base + R"(,"folder":"file:///a/b"})", withFolder},
           {R"({"time":10.5,"destinations":["A"],"recording":true,"run":"R"})", expected}}) {
    EXPECT_EQ(StreamBase::decodeJson<Entry>(each.json), each.entry) << each.json;
  }
  struct Unreadable {
    std::string json;
    Kind kind;
  };
  // The kind tells the faults apart: a required field that is missing, one that is null, and a
  // value of another type. A fraction for the whole number `part` and text that is no URL count as
  // corrupted data, not as a wrong type. So does broken JSON: key and value pairs inside square
  // brackets, or the base cut after 30 characters, in the middle of the key "destinations".
  for (const Unreadable& each : std::vector<Unreadable>{
           {R"({"run":"R","recording":true,"destinations":["A"]})", Kind::keyNotFound},
           {R"({"run":"R","recording":"yes","destinations":[],"time":1})", Kind::typeMismatch},
           {R"({"run":null,"recording":true,"destinations":[],"time":1})", Kind::valueNotFound},
           {"{" + base + R"(,"scene":7})", Kind::typeMismatch},
           {"{" + base + R"(,"part":1.5})", Kind::dataCorrupted},
           {"{" + base + R"(,"folder":"not a url"})", Kind::dataCorrupted},
           {"{" + base + R"(,"ceilings":{"a":"720"}})", Kind::typeMismatch},
           {"{" + base + R"(,"ceilings":[720]})", Kind::typeMismatch},
           {"{" + base + R"(,"destinationIDs":["a",1]})", Kind::typeMismatch},
           {"[" + base + "]", Kind::dataCorrupted},
           {"{" + base.substr(0, 30), Kind::dataCorrupted}}) {
    EXPECT_TRUE(TestSupport::refusesToDecode<Entry>(each.json, each.kind));
  }
}

TEST(CrashJournal, WritesTheEntryAndReadsItBack) {
  Fixture f;
  // With no file yet there is nothing to carry on. The limit of 604800 seconds is seven days.
  EXPECT_FALSE(f.journal.unfinished(604800, Date{757'764'930}).has_value());
  const Entry entry = sunday(Date{757'764'930});
  EXPECT_TRUE(f.journal.write(entry));
  EXPECT_EQ(f.onDisk(), entry);
  // The entry is 60 seconds old at this reading, far below the limit.
  EXPECT_EQ(f.journal.unfinished(604800, Date{757'764'990}), entry);
  // The entry goes through a temporary file beside the real one; after a finished write it must be
  // gone.
  EXPECT_FALSE(fs::exists(StreamBase::DurableWrite::temporaryPath(f.journal.file())));
}

// These names hold characters that mean something else in a URL: an unescaped # would start a
// fragment, ? a query and % an escape. Spaces, accents and the emoji have to be encoded as well.
// The path must survive the way into the URL, through the file and back.
TEST(CrashJournal, AnEntryWhoseRecordingFolderHasAnyNameReadsBackEqual) {
  Fixture f;
  for (const std::string name : {"Sunday Services", "Gottesdienst März", "Église Noël", "🎄 Advent",
                                 "100% live", "#1 of 2", "a?b", "[Evening] {Prayer}"}) {
    const fs::path recordings = "/home/anna/" + name + "/";
    Entry entry = sunday(Date{757'764'930});
    entry.folder = Platform::Url::fromFilePath(recordings);
    ASSERT_TRUE(f.journal.write(entry)) << name;
    const auto unfinished = f.journal.unfinished(604800, Date{757'764'990});
    ASSERT_EQ(unfinished, entry) << name;
    EXPECT_EQ(unfinished->folder->filePath(), recordings) << name;
  }
  // A folder URL written as the bare path would be refused by the reader, and the offer to
  // carry on with it: the write fails instead and the entry before it stays.
  Entry bare = sunday(Date{757'764'931});
  bare.folder = Platform::Url("file:///home/anna/Sunday Services/");
  const Platform::Expected<void> refused = f.journal.write(bare);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().sentence, "Unable to encode a folder URL that is not URL text.");
  // The last name of the loop is still the one on offer, so the refused write replaced nothing.
  EXPECT_EQ(f.journal.unfinished(604800, Date{757'764'990})->folder,
            Platform::Url::fromFilePath("/home/anna/[Evening] {Prayer}/"));
}

// Handing an entry over never waits for the disk; entries handed over while the disk is busy
// with an earlier one give way to the newest, and each write's outcome is told.
TEST(CrashJournal, AnEntryHandedOverIsWrittenOffTheCallersThreadAndTheNewestWins) {
  TestSupport::SlowedFileSystem files(".json.new");
  Fixture f(files);
  // Outcomes may be told on the writing thread, so the handlers take this lock. The test reads
  // `told` only after `waitForWrites` has returned.
  std::mutex lock;
  std::vector<std::string> told;
  // The scene is copied into the handler because the parameter is gone by the time the handler
  // runs; the lock and the list outlive it and are captured by reference.
  const auto tell = [&](std::string scene) {
    return [&, scene](const Platform::Expected<void>& outcome) {
      std::lock_guard hold(lock);
      told.push_back(scene + (outcome ? " written" : " failed"));
    };
  };
  Entry entry = sunday(Date{757'764'930});
  entry.scene = "welcome";
  f.journal.hand(entry, tell("welcome"));
  // Without this wait the first entry might not have reached the disk when the next is handed
  // over, and it could be replaced itself. Once it is held, the following two surely arrive during
  // a write.
  ASSERT_TRUE(files.waitUntilHeld());
  entry.scene = "sermon";
  f.journal.hand(entry, tell("sermon"));
  entry.scene = "prayer";
  f.journal.hand(entry, tell("prayer"));
  EXPECT_TRUE(files.isHolding()) << "both were handed over while the first write waited";
  // The held write has not put its file in place yet.
  EXPECT_FALSE(f.onDisk().has_value());

  files.release();
  f.journal.waitForWrites();
  EXPECT_EQ(f.onDisk(), entry);
  // The sermon entry was replaced by the prayer entry before its turn came, so its handler is not
  // called at all: three entries handed over, two outcomes told.
  EXPECT_EQ(told, (std::vector<std::string>{"welcome written", "prayer written"}));
  EXPECT_EQ(files.held(), 1);

  // A write that fails is told so, and the heartbeat goes on with the entry written before.
  Entry unwritable = entry;
  unwritable.time = Date{std::numeric_limits<double>::quiet_NaN()};
  f.journal.hand(unwritable, tell("unwritable"));
  f.journal.waitForWrites();
  EXPECT_EQ(told.back(), "unwritable failed");
  f.ticks.advance(60);
  EXPECT_EQ(f.onDisk()->scene, "prayer");
}

// The entry carries a time unlike the clock's, 757,765,000 against 757,765,110 at the moment of
// writing, so the checks can tell the caller's time from a heartbeat's stamp.
TEST(CrashJournal, TheHeartbeatRestampsTheCurrentEntry) {
  Fixture f;
  f.ticks.advance(180);
  EXPECT_FALSE(fs::exists(f.journal.file()));  // no write, no file

  const Entry entry = sunday(Date{757'765'000});
  ASSERT_TRUE(f.journal.write(entry));
  // This brings the clock to 239 seconds, one short of the next beat, and the caller's time must
  // still stand. The next second reaches 240 and the beat stamps the entry.
  f.ticks.advance(59);
  EXPECT_EQ(f.onDisk()->time, Date{757'765'000});
  f.ticks.advance(1);
  Entry stamped = entry;
  stamped.time = Date{757'764'930 + 240};
  EXPECT_EQ(f.onDisk(), stamped);
  f.ticks.advance(60);
  EXPECT_EQ(f.onDisk()->time, Date{757'764'930 + 300});

  // Ending removes the file and also stops the restamping; otherwise one of the next two beats
  // would bring the file back.
  f.journal.end();
  EXPECT_FALSE(fs::exists(f.journal.file()));
  f.ticks.advance(120);
  EXPECT_FALSE(fs::exists(f.journal.file()));
  f.journal.end();  // no file: quietly nothing
  // An ended journal can be used again, and the new entry is stored with its own time.
  ASSERT_TRUE(f.journal.write(entry));
  EXPECT_EQ(f.onDisk(), entry);
}

// Covers both ways a write can fail: the file cannot be replaced, or the entry cannot be encoded.
// In both the file keeps the last entry that was written.
TEST(CrashJournal, AFailedWriteKeepsThePreviousEntryAndFile) {
  FailingFileSystem files;
  Fixture f(files);
  const Entry first = sunday(Date{757'764'000});
  ASSERT_TRUE(f.journal.write(first));
  Entry second = first;
  second.scene = "sermon";
  files.failing = true;
  const Platform::Expected<void> failed = f.journal.write(second);
  ASSERT_FALSE(failed);
  // The caller gets the general file error and its sentence, not the system error made in the
  // test's file system.
  EXPECT_EQ(failed.error().code, Platform::FileError::fileWriteUnknown);
  EXPECT_EQ(failed.error().sentence, "The file could not be written.");
  EXPECT_EQ(f.onDisk(), first);

  files.failing = false;
  // The clock has not moved before this, so the beat stamps 60 seconds after the start. A scene of
  // "sermon" here would mean that the failed entry had become the current one.
  f.ticks.advance(60);
  Entry stamped = first;
  stamped.time = Date{757'764'930 + 60};
  EXPECT_EQ(f.onDisk(), stamped);  // the heartbeat restamps the entry that was written

  Entry unwritable = first;
  unwritable.time = Date{std::numeric_limits<double>::quiet_NaN()};
  const Platform::Expected<void> refused = f.journal.write(unwritable);
  ASSERT_FALSE(refused);
  // An entry that cannot be encoded has its own error code, apart from that of a failed
  // replacement.
  EXPECT_EQ(refused.error().code, std::errc::invalid_argument);
  EXPECT_EQ(refused.error().sentence, "Unable to encode a number that is not finite in JSON.");
  EXPECT_EQ(f.onDisk(), stamped);
}

TEST(CrashJournal, AFailedHeartbeatKeepsTheOldTimeUntilTheFaultClears) {
  FailingFileSystem files;
  Fixture f(files);
  const Entry entry = sunday(Date{757'764'900});
  ASSERT_TRUE(f.journal.write(entry));
  files.failing = true;
  // The beat at 60 seconds fails without ending the heartbeat. The one at 120 seconds succeeds and
  // stamps its own time, not that of the missed beat.
  f.ticks.advance(60);
  EXPECT_EQ(f.onDisk(), entry);
  files.failing = false;
  f.ticks.advance(60);
  EXPECT_EQ(f.onDisk()->time, Date{757'764'930 + 120});
}

TEST(CrashJournal, AJournalMadeOnlyToReadLeavesTheFileAlone) {
  TestSupport::TemporaryFolder folder;
  const fs::path file = folder / "carry-on journal.json";
  const std::string left = sunday(Date{757'764'930}).fileText();
  TestSupport::writeFile(file, left);
  {
    // The inner scope destroys the journal before the file is compared, so its destruction is
    // covered too. Reading an entry does not make it the journal's current one: ten heartbeats
    // pass in 600 seconds and the text stays the same to the byte.
    Platform::ManualMainQueue ticks;
    CrashJournal journal(file, 60, &ticks);
    EXPECT_EQ(journal.unfinished(604800, Date{757'764'990}), sunday(Date{757'764'930}));
    ticks.advance(600);
  }
  EXPECT_EQ(Platform::readWholeFile(file), left);
}

TEST(CrashJournal, OnlyAYoungEntryIsUnfinished) {
  TestSupport::TemporaryFolder folder;
  const fs::path file = folder / "carry-on journal.json";
  CrashJournal journal(file, 60);
  const Date now{757'764'930};
  struct Case {
    double age;
    bool unfinished;
  };
  // The age must lie below the limit: 604799.5 seconds is still young, exactly 604800 is not. A
  // negative age is an entry from the future, as after the clock was set back, and it counts as
  // young.
  for (const Case& each : std::vector<Case>{
           {604799.5, true}, {604800, false}, {700000, false}, {-60, true}, {0, true}}) {
    const Entry entry{
        .run = "R", .recording = false, .destinations = {}, .time = now.advanced(-each.age)};
    TestSupport::writeFile(file, entry.fileText());
    EXPECT_EQ(journal.unfinished(604800, now).has_value(), each.unfinished) << each.age;
  }
  // An empty file, a text that breaks off inside a key and JSON of the wrong shape all read as no
  // entry. The file itself is left in place.
  for (const char* damaged :
       {"", "{\"run\":\"R\",\"recording\":true,\"destinations\":[],\"ti", "[]"}) {
    TestSupport::writeFile(file, damaged);
    EXPECT_FALSE(journal.unfinished(604800, now).has_value()) << damaged;
    EXPECT_TRUE(fs::exists(file));
  }
}

}  // namespace
