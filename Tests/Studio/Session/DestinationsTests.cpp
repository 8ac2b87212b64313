/*
 * Checks how the list of saved destinations is stored in the defaults and read back. save() writes
 * the list as compact JSON in one data value under Destinations::key, and load() decodes it,
 * giving an empty list when the value does not read. Since an empty list hides that failure, the
 * next save first moves an unreadable value to a set-aside key. The tests therefore look at three
 * things: the list that loads, the raw values in the file and the notices in the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Log/Logger.h"
#include "SetupStore/Defaults.h"
#include "StreamBase/Coding/Decoder.h"
#include "Studio/Session/Destinations.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

namespace {

using SetupStore::Defaults;
using Studio::SavedDestination;
namespace Destinations = Studio::Destinations;
using Kind = SavedDestination::Kind;

const std::string youTubeId = "6F1C2B7E-0D4A-4E59-9C1B-2E6A1F3D8B01";
const std::string hallId = "A0D3E9C4-5B6F-4A21-8E7D-9F0B1C2D3E4F";

// Covers each kind once, with and without an address: the YouTube entry has none, the other two
// have their own. The id "fb" shows that an id need not look like the two above.
std::vector<SavedDestination> church() {
  return {SavedDestination(youTubeId, Kind::youTube),
          SavedDestination(hallId, Kind::custom, "Hall", Platform::Url("rtmp://10.0.0.5/live")),
          SavedDestination("fb", Kind::facebook, "", Platform::Url("rtmps://fb.example.org/rtmp/"))};
}

// Wraps the bytes so that the stored value takes the data form. A plain std::string would become a
// string value, which load() does not accept as a list.
Defaults::Data data(std::string bytes) { return {std::move(bytes)}; }

// The notices of the log that speak of saved destinations.
std::vector<std::string> destinationNotices(const TestSupport::LogCapture& capture) {
  // Records about other matters are skipped, so tests can count the notices exactly.
  std::vector<std::string> found;
  for (const Platform::LogRecord& record : capture.records()) {
    if (record.message.find("destinations") != std::string::npos) found.push_back(record.message);
  }
  return found;
}

// The members depend on their order: file is made from folder, and defaults opens file. Keeping
// the path lets a test open the same file a second time.
class DestinationsStore : public ::testing::Test {
 protected:
  TestSupport::TemporaryFolder folder;
  const std::filesystem::path file = folder / "defaults.json";
  Defaults defaults{file};
};

TEST_F(DestinationsStore, ASavedListReadsBackInOrderAfterTheFileIsReadAgain) {
  ASSERT_TRUE(Destinations::save(church(), defaults));
  // A second Defaults on the same file proves that the list reached the disk and not only the
  // memory of the first.
  Defaults reopened(file);
  EXPECT_EQ(Destinations::load(reopened), church());
  // An empty list is a valid one to save and replaces the three stored before it.
  ASSERT_TRUE(Destinations::save({}, reopened));
  EXPECT_EQ(Destinations::load(reopened), std::vector<SavedDestination>());
}

TEST_F(DestinationsStore, StoresCompactJsonAsOneDataValue) {
  ASSERT_TRUE(Destinations::save({church()[0], church()[1]}, defaults));
  // Pins the exact bytes: id, kind, name and address in that order, no blanks, slashes not
  // escaped, and no address member at all for the destination without one.
  EXPECT_EQ(defaults.value(Destinations::key),
            Defaults::Value(data("[{\"id\":\"" + youTubeId +
                                 "\",\"kind\":\"youTube\",\"name\":\"YouTube\"},{\"id\":\"" +
                                 hallId +
                                 "\",\"kind\":\"custom\",\"name\":\"Hall\",\"address\":\"rtmp://"
                                 "10.0.0.5/live\"}]")));
}

TEST_F(DestinationsStore, StoredValuesOfOtherFormsReadAsNoList) {
  EXPECT_TRUE(Destinations::load(defaults).empty());
  // The second string would be a valid list as data, but is refused because of the form it is
  // stored in. The last case, data("[]"), does read and is simply empty; load() gives the same
  // result for both.
  const Defaults::Value cases[] = {std::string("[]"),
                                   std::string("[{\"id\":\"a\",\"kind\":\"custom\",\"name\":\"x\"}]"),
                                   std::int64_t{1}, true, data("[]")};
  for (const Defaults::Value& stored : cases) {
    ASSERT_TRUE(defaults.set(Destinations::key, stored));
    EXPECT_TRUE(Destinations::load(defaults).empty());
  }
}

// Builds a list that is valid in all but perhaps its length. Each id carries its index, as in id-0
// and id-1 for a count of 2, so no element is dropped as a repeat and the size read equals the
// count.
std::string elements(std::size_t count) {
  std::string text = "[";
  for (std::size_t index = 0; index < count; ++index) {
    if (index > 0) text += ",";
    text += R"({"id":"id-)" + std::to_string(index) + R"(","kind":"custom","name":"n"})";
  }
  return text + "]";
}

// Reading is all or nothing: one bad element beside a good one refuses the whole list, so no
// destination disappears unnoticed from a list that seems to have loaded.
TEST(DestinationsDecoding, ReadsAnyValidJsonOfTheFormAndNothingElse) {
  const std::string good = R"({"id":"a","kind":"youTube","name":"A"})";
  // An empty optional in read means refused, which differs from the empty list that "[]" gives.
  // Unknown members are passed over and a null address counts as missing, but a null name is
  // refused and the kind must match in case. The deep nesting must come back as no list, not
  // exhaust the stack.
  const struct {
    const char* what;
    std::string bytes;
    std::optional<std::vector<SavedDestination>> read;
  } cases[] = {
      {"empty array", "[]", std::vector<SavedDestination>{}},
      {"no address", "[" + good + "]",
       std::vector{SavedDestination("a", Kind::youTube, "A")}},
      {"null address, members in another order, unknown members",
       R"([ {"name":"B","address":null,"extra":[1,{"x":2}],"kind":"facebook","id":"b"} ])",
       std::vector{SavedDestination("b", Kind::facebook, "B")}},
      {"address", R"([{"address":"rtmps://h.example/app","id":"c","kind":"custom","name":""}])",
       std::vector{SavedDestination("c", Kind::custom, "", Platform::Url("rtmps://h.example/app"))}},
      {"escaped slashes", R"([{"id":"c","kind":"custom","name":"C","address":"rtmp:\/\/h\/app"}])",
       std::vector{SavedDestination("c", Kind::custom, "C", Platform::Url("rtmp://h/app"))}},
      {"kind other beside a good one",
       "[" + good + R"(,{"id":"x","kind":"other","name":"X"}])", std::nullopt},
      {"kind in capitals", R"([{"id":"x","kind":"YouTube","name":"X"}])", std::nullopt},
      {"address that is no URL", R"([{"id":"x","kind":"custom","name":"X","address":"rtmp://a b/c"}])",
       std::nullopt},
      {"empty address", R"([{"id":"x","kind":"custom","name":"X","address":""}])", std::nullopt},
      {"address a number", R"([{"id":"x","kind":"custom","name":"X","address":5}])", std::nullopt},
      {"name missing", R"([{"id":"x","kind":"custom"}])", std::nullopt},
      {"id a number", R"([{"id":7,"kind":"custom","name":"X"}])", std::nullopt},
      {"name null", R"([{"id":"x","kind":"custom","name":null}])", std::nullopt},
      {"element not an object", "[" + good + ",\"x\"]", std::nullopt},
      {"an object", good, std::nullopt},
      {"not JSON", "[{\"id\":", std::nullopt},
      {"text", "destinations", std::nullopt},
      {"no bytes", "", std::nullopt},
      {"invalid UTF-8", "[{\"id\":\"\xff\",\"kind\":\"custom\",\"name\":\"X\"}]", std::nullopt},
      {"more than the most", elements(Destinations::most + 1), std::nullopt},
      {"10,000 elements", elements(10'000), std::nullopt},
      {"deep nesting", std::string(100'000, '[') + std::string(100'000, ']'), std::nullopt},
  };
  for (const auto& given : cases) {
    SCOPED_TRACE(given.what);
    const std::optional<Destinations::StoredList> list = Destinations::decode(given.bytes);
    // Asserted before the contents, since the comparison below dereferences given.read.
    ASSERT_EQ(list.has_value(), given.read.has_value());
    if (list) {
      EXPECT_EQ(list->destinations, *given.read);
    }
  }
  // The other side of the limit: exactly the most destinations are read, while the table shows
  // that one more is refused.
  const std::optional<Destinations::StoredList> most =
      Destinations::decode(elements(Destinations::most));
  ASSERT_TRUE(most);
  EXPECT_EQ(most->destinations.size(), Destinations::most);
}

TEST_F(DestinationsStore, ARepeatedIdKeepsItsFirstDestinationAndIsLogged) {
  // Has to exist before load() runs, or the notice would be written before anything captures it.
  const TestSupport::LogCapture capture;
  ASSERT_TRUE(defaults.set(
      Destinations::key,
      data(R"([{"id":"a","kind":"youTube","name":"First"},{"id":"b","kind":"custom","name":"B"},)"
           R"({"id":"a","kind":"facebook","name":"Second"},{"id":"a","kind":"custom","name":"Third"}])")));
  // Of the ids a, b, a, a the first two elements stay in their order; the later ones are dropped
  // even though their kind and name differ.
  EXPECT_EQ(Destinations::load(defaults),
            (std::vector{SavedDestination("a", Kind::youTube, "First"),
                         SavedDestination("b", Kind::custom, "B")}));
  const std::vector<std::string> notices = destinationNotices(capture);
  // One notice sums up the load and counts the dropped elements, 2 here, instead of one notice for
  // each.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find("2 saved destinations repeat"), std::string::npos) << notices[0];
}

// A value that does not read is kept, once, before the first save replaces it; the list it
// holds is not lost with it.
TEST_F(DestinationsStore, AnUnreadableValueIsSetAsideOnceBeforeTheFirstSaveReplacesIt) {
  const TestSupport::LogCapture capture;
  // Three ways not to read: an unknown kind beside a good element, a string in place of data, and
  // a list over the limit.
  const Defaults::Value cases[] = {
      data(R"([{"id":"a","kind":"youTube","name":"A"},{"id":"b","kind":"other","name":"B"}])"),
      std::string("[]"), data(elements(10'000))};
  for (const Defaults::Value& unreadable : cases) {
    // The distance from the start of the array gives 0, 1 and 2, so each case has its own file and
    // finds no value set aside by the one before.
    Defaults own(folder / ("defaults-" + std::to_string(&unreadable - cases) + ".json"));
    ASSERT_TRUE(own.set(Destinations::key, unreadable));
    ASSERT_TRUE(Destinations::load(own).empty());
    // This save finds the unreadable value and sets it aside. The next one finds the list written
    // here, which reads, so it must set nothing aside and leave the .2 place empty.
    ASSERT_TRUE(Destinations::save({church()[1]}, own));
    ASSERT_TRUE(Destinations::save(church(), own));
    Defaults reopened(own.file());
    EXPECT_EQ(reopened.value(Destinations::setAsideKey), unreadable);
    EXPECT_EQ(reopened.value(std::string(Destinations::setAsideKey) + ".2"), std::nullopt);
    EXPECT_EQ(Destinations::load(reopened), church());
  }
  const std::vector<std::string> notices = destinationNotices(capture);
  // The capture spans all three cases: one notice for each value set aside, although every case
  // loads and saves more than once.
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_NE(notices[0].find("destinations.unreadable"), std::string::npos) << notices[0];
}

// Forms the defaults do not read (another program's, a later build's) are kept as the file
// holds them, not only the values the defaults read.
TEST_F(DestinationsStore, AValueOfAFormTheDefaultsDoNotReadIsSetAsideAsItIs) {
  // In turn: a form with an unknown name, data that cannot be decoded, two forms in one object,
  // and a bare array with no form around it.
  const char* const cases[] = {
      R"({"array":[{"id":"a","kind":"youTube","name":"A"}]})",
      R"({"data":"not Base64!"})",
      R"({"data":"W10=","string":"[]"})",
      R"([1,2,3])",
  };
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const char* const unreadable = cases[index];
    SCOPED_TRACE(unreadable);
    const std::filesystem::path own = folder / ("defaults-" + std::to_string(index) + ".json");
    // Written by hand, as these are not values that Defaults::set could be given. The temporary
    // stream closes at the end of the statement, so the text is in the file before Defaults opens
    // it.
    std::ofstream(own) << R"({"destinations":)" << unreadable << "}";
    Defaults written(own);
    // To value() such an entry looks the same as a missing one, so save() cannot rely on it alone
    // to decide whether there is something to keep.
    ASSERT_EQ(written.value(Destinations::key), std::nullopt);
    ASSERT_TRUE(Destinations::save(church(), written));
    Defaults reopened(own);
    // Compared as parsed JSON through stored(), because value() has no way to show these forms.
    EXPECT_EQ(reopened.stored(Destinations::setAsideKey), StreamBase::parseJson(unreadable));
    EXPECT_EQ(Destinations::load(reopened), church());
    ASSERT_TRUE(Destinations::save({church()[0]}, reopened));
    EXPECT_EQ(reopened.stored(std::string(Destinations::setAsideKey) + ".2"), std::nullopt);
  }
}

// The first save meets a missing value and the second a readable one; neither leaves anything
// worth keeping.
TEST_F(DestinationsStore, AReadableOrMissingValueIsNeverSetAside) {
  ASSERT_TRUE(Destinations::save({church()[0]}, defaults));
  ASSERT_TRUE(Destinations::save(church(), defaults));
  EXPECT_EQ(defaults.value(Destinations::setAsideKey), std::nullopt);
}

TEST_F(DestinationsStore, ALaterUnreadableValueTakesTheNextFreePlace) {
  const Defaults::Value earlier = std::string("kept before");
  const Defaults::Value unreadable = data("{not json");
  // Fills the first place beforehand, so the unreadable value has to go to .2 and must not
  // overwrite what was kept earlier.
  ASSERT_TRUE(defaults.set(Destinations::setAsideKey, earlier));
  ASSERT_TRUE(defaults.set(Destinations::key, unreadable));
  ASSERT_TRUE(Destinations::save(church(), defaults));
  EXPECT_EQ(defaults.value(Destinations::setAsideKey), earlier);
  EXPECT_EQ(defaults.value("destinations.unreadable.2"), unreadable);
  // The same unreadable value once more (a save that failed after setting it aside, then
  // another program wrote it back) is already kept.
  ASSERT_TRUE(defaults.set(Destinations::key, unreadable));
  // The value is compared with those already set aside and found at .2. Without that, a program
  // that keeps writing it back would fill a new place at every save.
  ASSERT_TRUE(Destinations::save(church(), defaults));
  EXPECT_EQ(defaults.value("destinations.unreadable.3"), std::nullopt);
}

TEST_F(DestinationsStore, AListThatCannotBeStoredLeavesTheStoredOneAlone) {
  ASSERT_TRUE(Destinations::save(church(), defaults));
  std::vector<SavedDestination> tooMany;
  // Running up to and including the most gives one destination too many.
  for (std::size_t index = 0; index <= Destinations::most; ++index) {
    tooMany.emplace_back("id-" + std::to_string(index), Kind::youTube);
  }
  // The second list is short enough but its name ends in a byte that is not valid UTF-8. The
  // length 6 counts "Hall " and that byte.
  const std::vector<SavedDestination> refused[] = {
      tooMany, {SavedDestination("x", Kind::custom, std::string("Hall \xff", 6))}};
  for (const std::vector<SavedDestination>& list : refused) {
    const Platform::Expected<void> saved = Destinations::save(list, defaults);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().code, std::make_error_code(std::errc::invalid_argument));
    // The refusal must come before anything is written, so the list saved at the start still loads
    // whole after each attempt.
    EXPECT_EQ(Destinations::load(defaults), church());
  }
}

}  // namespace
