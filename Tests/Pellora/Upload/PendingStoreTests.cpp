/*
 * Checks the folder that holds one pending upload: the JSON file describing it, and the trimmed
 * videos beside it. Tests write that file either through the store or as raw bytes, then look at
 * what read gives and at what remains on disk. Two rules run through them: a file that cannot be
 * trusted in full reads as none without being altered, and a save that fails leaves the previous
 * file in place. The last tests cover which files newTrimFile and remove may delete.
 */
#include <gtest/gtest.h>

#include <regex>

#include "Pellora/ClipAnswers.h"
#include "Pellora/Upload/PendingStore.h"
#include "Platform/Files/ReadFile.h"
#include "StreamBase/Coding/Json.h"
#include "StreamBase/DurableWrite.h"
#include "Support/TemporaryFolder.h"

namespace Pellora {
namespace {

using StreamBase::Json;

struct PendingStoreTest : ::testing::Test {
  TestSupport::TemporaryFolder temporary;
  PendingStore store{temporary.path() / "Sermon upload"};

  // Uploads that should read back need an address made here, because read refuses a file that is
  // not directly inside the store's folder.
  Platform::Url inFolder(const std::string& name) const {
    return Platform::Url::fromFilePath(store.folder() / name);
  }

  // Fills every optional field, with spaces and a dash outside ASCII in the names and fractions in
  // the times, so that a lossy round trip shows. Its 10 bytes in parts of 4 make the 3 parts of
  // the reservation.
  PendingUpload reservedUpload() const {
    PendingUpload upload("u1", "c1", inFolder("3F2C6B1E-8A4D-4C2B-9E7F-1A2B3C4D5E6F.mp4"),
                         "Sermon – 19 May.mp4", 10, 1800.5,
                         Platform::Url::fromFilePath("/home/anna/Videos/2024-05-19 10-00.mp4"),
                         SourceMark{"af5570f5", 600.25, 2400});
    upload.reserveAttempted = true;
    upload.reservation =
        Reservation{"v1", "s1", "session-1", 4, 3, Platform::Date{737'800'000.125}};
    upload.completedParts = {3, 1};
    upload.completeFailures = 1;
    return upload;
  }

  // A readable file as a person or an older version could have written it.
  Json handWritten() const {
    // The Json type turns a list of pairs that start with a string into an object. Recording and
    // source are left out because they are optional, and the parts are out of order because their
    // order must not matter.
    return {{"completeFailures", 0},
            {"completedParts", {2, 3, 1}},
            {"userID", "u1"},
            {"churchID", "c1"},
            {"file", inFolder("A.mp4").absoluteString},
            {"fileName", "A.mp4"},
            {"byteSize", 10},
            {"durationSeconds", 60},
            {"idempotencyKey", "k1"},
            {"reserveAttempted", true},
            {"reservation",
             {{"sermonVideoID", "v1"},
              {"sermonID", "s1"},
              {"sessionID", "session-1"},
              {"partSize", 4},
              {"totalParts", 3},
              {"reservedAt", 1000.5}}},
            {"unknown", {{"nested", {1, 2}}}}};
  }

  // Returns void because ASSERT_TRUE needs that. A failure here ends only this helper, and the
  // calling test carries on.
  void write(const std::string& bytes) const {
    ASSERT_TRUE(StreamBase::DurableWrite::write(bytes, store.pendingFile()));
  }

  // Parses the file without the store, so that the written form is checked and not just the round
  // trip.
  Json stored() const { return Json::parse(Platform::readWholeFile(store.pendingFile()).value()); }
};

TEST_F(PendingStoreTest, ASavedUploadReadsBackWithEveryField) {
  EXPECT_EQ(store.read(), std::nullopt);
  const auto upload = reservedUpload();
  ASSERT_TRUE(store.save(upload));
  EXPECT_EQ(store.read(), upload);
  const auto json = stored();
  EXPECT_EQ(json["file"], upload.file.absoluteString);
  // The space in the recording's name is percent-encoded, so the member holds a file address and
  // not a plain path.
  EXPECT_EQ(json["recording"], "file:///home/anna/Videos/2024-05-19%2010-00.mp4");
  EXPECT_EQ(json["reservation"]["reservedAt"], 737'800'000.125);  // seconds since 2001
  EXPECT_EQ(json["completedParts"].get<std::set<int>>(), (std::set<int>{1, 3}));
  // The set above would hide a part written twice, so the length of the array is checked as well.
  EXPECT_EQ(json["completedParts"].size(), 2u);

  // Saving over the full upload must also drop its optional members: they are left out, not
  // written as null or carried over.
  PendingUpload fresh("u2", "c2", inFolder("B.mp4"), "B.mp4", 5, 9, std::nullopt, std::nullopt);
  ASSERT_TRUE(store.save(fresh));
  EXPECT_EQ(store.read(), fresh);
  for (const char* absent : {"recording", "source", "reservation"}) {
    EXPECT_FALSE(stored().contains(absent)) << absent;
  }
}

TEST_F(PendingStoreTest, AFileReadsInAnyMemberOrderWithEscapedSlashesAndUnknownMembers) {
  auto text = handWritten().dump();
  // Slashes escaped with a backslash, as other JSON writers put them.
  text = std::regex_replace(text, std::regex("/"), "\\/");
  // Makes sure the replacement took place; otherwise the test would pass without reading one
  // escaped slash.
  ASSERT_NE(text.find("file:\\/\\/\\/"), std::string::npos);
  write(text);
  const auto upload = store.read();
  ASSERT_TRUE(upload);
  EXPECT_EQ(upload->file, inFolder("A.mp4"));
  EXPECT_EQ(upload->completedParts, (std::set<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(upload->reservation->reservedAt, Platform::Date{1000.5});
  EXPECT_EQ(upload->recording, std::nullopt);
  EXPECT_EQ(upload->source, std::nullopt);
  // Parts 1, 2 and 3 are in and the reservation counts 3.
  EXPECT_TRUE(upload->isAllSent());
}

TEST_F(PendingStoreTest, AFileWithAMemberMissingOrMistypedReadsAsNoneAndStaysAsItWas) {
  std::vector<std::string> contents;
  const auto good = handWritten();
  for (const char* required : {"userID", "churchID", "file", "fileName", "byteSize",
                               "durationSeconds", "idempotencyKey", "reserveAttempted",
                               "completedParts", "completeFailures"}) {
    auto without = good;
    without.erase(required);
    contents.push_back(without.dump());
  }
  for (const char* required :
       {"sermonVideoID", "sermonID", "sessionID", "partSize", "totalParts", "reservedAt"}) {
    auto without = good;
    without["reservation"].erase(required);
    contents.push_back(without.dump());
  }
  // Each pair is a place in the file and the value put there. Whole numbers must fit a signed
  // 64-bit integer: 9223372036854775808 is one more than the largest. Recording and source may be
  // absent, but a malformed one spoils the whole file instead of being ignored.
  const std::vector<std::pair<std::string, Json>> mistyped = {
      {"/byteSize", 1.5},
      {"/byteSize", "10"},
      {"/byteSize", 9'223'372'036'854'775'808.0},
      {"/durationSeconds", "60"},
      {"/reserveAttempted", 1},
      {"/completeFailures", nullptr},
      {"/completedParts", "1"},
      {"/completedParts", {1, 2.5}},
      {"/completedParts", {"1"}},
      {"/completedParts", {{1}}},
      {"/file", "https://example.com/A.mp4"},
      {"/file", "A.mp4"},
      {"/recording", 5},
      {"/recording", "https://example.com/R.mp4"},
      {"/source", "f"},
      {"/source", {{"start", 1}, {"end", 2}}},
      {"/source", {{"fingerprint", "f"}, {"start", "0:10"}, {"end", 2}}},
      {"/reservation", {1, 2}},
      {"/reservation/reservedAt", "2024-05-19T10:30:00Z"},
      {"/reservation/partSize", 4.5},
      {"/reservation/totalParts", "3"},
      {"/reservation/sessionID", 7},
  };
  for (const auto& [pointer, value] : mistyped) {
    auto changed = good;
    // Indexing by pointer creates a member that is not there yet, as with recording and source,
    // which the good file lacks.
    changed[Json::json_pointer(pointer)] = value;
    contents.push_back(changed.dump());
  }
  const auto whole = good.dump();
  // Cuts the text after 0, 7, 14 and so on bytes, always short of the closing brace, as a
  // half-written file would be.
  for (std::size_t length = 0; length < whole.size(); length += 7) {
    contents.push_back(whole.substr(0, length));
  }
  contents.push_back("[" + whole + "]");
  // Nesting 100,000 deep must be refused without exhausting the stack.
  contents.push_back(std::string(100'000, '[') + std::string(100'000, ']'));
  // The byte FF never occurs in UTF-8, so this is not valid JSON text.
  contents.push_back(std::regex_replace(whole, std::regex("A\\.mp4"), "A\xff.mp4"));
  for (const auto& content : contents) {
    write(content);
    // The message is cut to 300 bytes because one of the contents is 200,000 long.
    EXPECT_EQ(store.read(), std::nullopt) << content.substr(0, 300);
    // Reading must not delete or rewrite a file it cannot use.
    EXPECT_EQ(Platform::readWholeFile(store.pendingFile()), content);
  }
  // The unchanged text does read, so the refusals above come from the changes made to it.
  write(whole);
  EXPECT_NE(store.read(), std::nullopt);
}

// A damaged or hand-made file must neither send the uploader outside the folder, nor divide by
// a part size of 0, nor claim parts that the plan does not have.
TEST_F(PendingStoreTest, AFileNamingAnotherFolderOrAnImpossiblePartReadsAsNone) {
  const auto folder = store.folder().string();
  // The file must be named directly in the folder. A detour that leads back, such as
  // /sub/../A.mp4, is refused too, and so are slashes hidden as %2F and an address with a host.
  const std::vector<std::pair<std::string, Json>> impossible = {
      {"/file", "file:///etc/passwd"},
      {"/file", "file://" + folder + "/sub/A.mp4"},
      {"/file", "file://" + folder + "/../A.mp4"},
      {"/file", "file://" + folder + "/./A.mp4"},
      {"/file", "file://" + folder + "/sub/../A.mp4"},
      {"/file", "file://" + folder + "/"},
      {"/file", "file://" + folder},
      {"/file", "file://" + folder + "%2F..%2FA.mp4"},
      {"/file", "file://elsewhere" + folder + "/A.mp4"},
      {"/reservation/partSize", 0},
      {"/reservation/partSize", -1},
      {"/reservation/partSize", ClipAnswers::largestPart + 1},
  };
  for (const auto& [pointer, value] : impossible) {
    auto changed = handWritten();
    changed[Json::json_pointer(pointer)] = value;
    write(changed.dump());
    EXPECT_EQ(store.read(), std::nullopt) << changed.dump();
  }

  auto changed = handWritten();
  // Part numbers outside the plan are dropped without spoiling the file: with 3 parts, only 2
  // remains. The last number is the largest unsigned 64-bit value, which would turn into -1 if
  // forced into a signed one.
  changed["completedParts"] = {0, -1, 1'000'000'000, 2, 4, 18'446'744'073'709'551'615u};
  write(changed.dump());
  ASSERT_NE(store.read(), std::nullopt);
  EXPECT_EQ(store.read()->completedParts, std::set<std::int64_t>{2});
  // Without a reservation there is no plan to number parts by, so the file reads but no part
  // counts.
  changed.erase("reservation");
  write(changed.dump());
  ASSERT_NE(store.read(), std::nullopt);
  EXPECT_TRUE(store.read()->completedParts.empty());
  changed["reservation"] = handWritten()["reservation"];
  // The limit itself is allowed; one byte more was refused above.
  changed["reservation"]["partSize"] = ClipAnswers::largestPart;
  write(changed.dump());
  EXPECT_NE(store.read(), std::nullopt);
}

TEST_F(PendingStoreTest, AFailedSaveLeavesThePreviousFile) {
  const auto upload = reservedUpload();
  ASSERT_TRUE(store.save(upload));
  const auto before = Platform::readWholeFile(store.pendingFile());
  // Three uploads that JSON cannot hold: a duration that is not a number, an infinite time, and a
  // name that is not UTF-8.
  auto notFinite = upload;
  notFinite.durationSeconds = std::nan("");
  auto notFiniteReservation = upload;
  notFiniteReservation.reservation->reservedAt = Platform::Date{HUGE_VAL};
  auto notText = upload;
  notText.fileName = "A\xff.mp4";
  for (const auto& unwritable : {notFinite, notFiniteReservation, notText}) {
    EXPECT_FALSE(store.save(unwritable));
    EXPECT_EQ(Platform::readWholeFile(store.pendingFile()), before);
  }

  // An ordinary file stands where the parent folder should be, so the store's folder cannot be
  // created.
  ASSERT_TRUE(StreamBase::DurableWrite::write("a file", temporary / "Taken"));
  const PendingStore blocked(temporary / "Taken" / "Sermon upload");
  EXPECT_FALSE(blocked.save(upload));
  EXPECT_FALSE(blocked.newTrimFile());
}

TEST_F(PendingStoreTest, ANewTrimFileClearsAwayEveryOtherTrimButThePendingUploads) {
  const auto made = store.newTrimFile();
  ASSERT_TRUE(made) << made.error().sentence;
  EXPECT_TRUE(std::filesystem::is_directory(store.folder()));
  const auto path = made->filePath();
  ASSERT_TRUE(path);
  EXPECT_EQ(path->parent_path(), store.folder());
  EXPECT_TRUE(std::regex_match(path->filename().string(),
                               std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-"
                                          "[0-9A-F]{12}\\.mp4")))
      << *path;
  // Only a name is handed out; writing the file is left to the caller.
  EXPECT_FALSE(std::filesystem::exists(*path));
  EXPECT_NE(store.newTrimFile().value(), *made);

  const auto names = [this] {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(store.folder())) {
      found.insert(entry.path().filename().string());
    }
    return found;
  };
  // These must survive the clearing. Old.MP4 shows that the ending is matched by case, and it
  // needs a file system that tells it apart from Old.mp4.
  const std::set<std::string> others = {"sent.json", "fingerprints.json", "Old.MP4", "notes.txt"};
  for (const auto& name : std::set<std::string>{"Old.mp4", "A.mp4", "B.mp4"}) {
    ASSERT_TRUE(StreamBase::DurableWrite::write("trim", store.folder() / name));
  }
  for (const auto& name : others) {
    ASSERT_TRUE(StreamBase::DurableWrite::write("x", store.folder() / name));
  }
  // The saved upload names A.mp4, which protects that trim, while B.mp4 and Old.mp4 go.
  ASSERT_TRUE(store.save(PendingUpload("u1", "c1", inFolder("A.mp4"), "A.mp4", 4, 1,
                                       std::nullopt, std::nullopt)));
  ASSERT_TRUE(store.newTrimFile());
  auto expected = others;
  expected.insert({"A.mp4", "pending.json"});
  EXPECT_EQ(names(), expected);

  // A file that does not read keeps no trim.
  write("{");
  ASSERT_TRUE(store.newTrimFile());
  // With the pending file unreadable nothing protects A.mp4 any more, yet pending.json itself
  // stays.
  expected.erase("A.mp4");
  EXPECT_EQ(names(), expected);
}

TEST_F(PendingStoreTest, RemoveDeletesTheTrimAndTheFileButNothingOutsideTheFolder) {
  ASSERT_TRUE(StreamBase::DurableWrite::write("trim", store.folder() / "A.mp4"));
  ASSERT_TRUE(StreamBase::DurableWrite::write("marks", store.folder() / "sent.json"));
  const PendingUpload upload("u1", "c1", inFolder("A.mp4"), "A.mp4", 4, 1, std::nullopt,
                             std::nullopt);
  ASSERT_TRUE(store.save(upload));
  store.remove(upload);
  EXPECT_FALSE(std::filesystem::exists(store.folder() / "A.mp4"));
  EXPECT_FALSE(std::filesystem::exists(store.pendingFile()));
  EXPECT_TRUE(std::filesystem::exists(store.folder() / "sent.json"));
  store.remove(upload);  // both gone already: nothing to report

  const auto outside = temporary / "Precious.mp4";
  ASSERT_TRUE(StreamBase::DurableWrite::write("not ours", outside));
  // The second address starts with the folder's own path and climbs out through "..", so comparing
  // the beginnings of paths would not be enough.
  for (const auto& address :
       {Platform::Url::fromFilePath(outside),
        Platform::Url("file://" + store.folder().string() + "/../Precious.mp4")}) {
    auto stray = upload;
    stray.file = address;
    // save accepts such an address although read would refuse it, so remove has to check the
    // upload it is given by itself.
    ASSERT_TRUE(store.save(stray));
    store.remove(stray);
    EXPECT_TRUE(std::filesystem::exists(outside)) << address.absoluteString;
    EXPECT_FALSE(std::filesystem::exists(store.pendingFile()));
  }
}

TEST(PendingStore, AFolderNamedWithDotsOrATrailingSlashHoldsItsOwnTrims) {
  TestSupport::TemporaryFolder temporary;
  // The folder "a" is never made, so the path has to be tidied as text. Left as it is, its parent
  // would not match that of the trims, and read would refuse the store's own file.
  const PendingStore store(temporary / "a" / ".." / "Sermon upload" / "");
  EXPECT_EQ(store.folder(), temporary / "Sermon upload");
  const auto trim = store.newTrimFile().value();
  ASSERT_TRUE(store.save(PendingUpload("u1", "c1", trim, "A.mp4", 4, 1, std::nullopt,
                                       std::nullopt)));
  EXPECT_NE(store.read(), std::nullopt);
  EXPECT_EQ(store.marks().file(), temporary / "Sermon upload" / "sent.json");
}

}  // namespace
}  // namespace Pellora
