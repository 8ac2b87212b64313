/*
 * Checks the path of a studio's input list from records to JSON text, into a setup store and back,
 * and what is built from the list afterwards. The fixture opens stores for chosen versions over
 * one temporary folder, so a test can write as an older or newer build and read as the current
 * one. Load results come as empty, current or read-only, and the store tests watch which of these
 * a given file state leads to. The remaining tests need no store: they turn lists into a source
 * registry and a sound page, carry registry changes back into the records, and make a first list
 * from the devices present.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Files/PosixFileSystem.h"
#include "SetupStore/SetupStore.h"
#include "Studio/Inputs/SavedInputs.h"
#include "Studio/Support/ScriptedDeviceListing.h"
#include "Support/FaultyFileSystem.h"
#include "Support/TemporaryFolder.h"

namespace {

using InputKit::DeviceInfo;
using InputKit::DeviceKind;
using InputKit::InputRole;
using InputKit::SavedSource;
using SetupStore::SetupKind;
using StreamBase::SourceID;
using Studio::SavedInput;
using Studio::SavedInputs;
using Kind = SavedInput::Kind;
using List = SavedInputs::List;
using Loaded = SavedInputs::Loaded;

// The payload below writes these hexadecimal numbers in decimal: 0x0fd9 is 4057 and 0x0066 is 102.
const InputKit::DeviceIdentity cardIdentity{
    .serial = "0004560D4B000", .vendor = 0x0fd9, .product = 0x0066, .name = "Cam Link 4K"};

// The default device matters: two cameras made with different ids but no device stand for the same
// device, and the registry tests use that to get a record refused.
SavedInput camera(std::string id, std::string device = "usb-cam") {
  return SavedInput{.id = std::move(id),
                    .name = "Camera",
                    .kind = Kind::camera,
                    .deviceID = device,
                    .deviceName = "Cam Link 4K"};
}

SavedInput microphone(std::string id, std::string device = "desk") {
  return SavedInput{.id = std::move(id),
                    .name = "Desk",
                    .kind = Kind::sound,
                    .deviceID = device,
                    .deviceName = "Sound desk",
                    .channels = 2};
}

// A switcher and the sound desk lip-synced with it, switched off and turned down.
List twoRecords() {
  SavedInput switcher = camera("CAM-1");
  switcher.who = SavedSource{InputRole::switcher, std::nullopt, cardIdentity};
  SavedInput desk = microphone("MIC-1");
  desk.soundOff = true;
  desk.level = 0.75;
  desk.lipSyncWith = SourceID("CAM-1");
  return {switcher, desk};
}

// Compared character by character, so it fixes the order of the members (alphabetical, also inside
// "who"), the lack of spaces and what is left out. The camera has no level, soundOff or
// lipSyncWith, and its missing paired sound leaves no trace in "who", yet its channels are written
// although they are 0.
const std::string twoRecordsPayload =
    R"([{"channels":0,"deviceID":"usb-cam","deviceName":"Cam Link 4K","id":"CAM-1",)"
    R"("kind":"camera","name":"Camera","who":{"identity":{"name":"Cam Link 4K","product":102,)"
    R"("serial":"0004560D4B000","vendor":4057},"role":"switcher"}},)"
    R"({"channels":2,"deviceID":"desk","deviceName":"Sound desk","id":"MIC-1","kind":"sound",)"
    R"("level":0.75,"lipSyncWith":"CAM-1","name":"Desk","soundOff":true}])";

// A church's store as the studio opens it, and stores of other builds over the same folder.
class SavedInputsTest : public testing::Test {
 protected:
  // Stores made here share the one folder but know a single kind each. The version in that kind
  // decides which file a save goes to: version 5 of "inputs" is the file inputs.v5.json, and
  // version 6 lies beside it as inputs.v6.json.
  std::unique_ptr<SetupStore::SetupStore> storeOf(
      const SetupKind& kind, Platform::FileSystem& files = Platform::PosixFileSystem::shared()) {
    return std::make_unique<SetupStore::SetupStore>(
        root.path(), "Tests", "St Anne's", std::vector<SetupKind>{kind}, [] { return false; },
        nullptr, "UTC", Platform::Date::now, files);
  }
  // Writes the payload as another build of that version would.
  void writeAs(std::int64_t version, const std::string& payload) {
    // A fatal assertion in a helper leaves the helper and not the test that called it, so a failed
    // write is reported here while the caller runs on.
    ASSERT_TRUE(storeOf(SetupKind("inputs", version))->save("inputs", payload));
  }
  // Reads the file past the store, so that a test can compare the exact text on disk, also for a
  // version the store at hand does not write. A missing file gives an empty text.
  std::string fileText(std::int64_t version) const {
    std::ifstream file(store->folder() / ("inputs.v" + std::to_string(version) + ".json"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // Gives the version of the record that the load settled on. None stands both for a load that
  // failed and for a store that holds no such record.
  std::optional<std::int64_t> storedVersion() {
    const auto loaded = store->load("inputs");
    if (!loaded || !loaded->found) return std::nullopt;
    return loaded->found->version;
  }

  // Must stay above the store: members are initialised in the order they are declared, and storeOf
  // reads the folder's path while the store is made. Destruction runs the other way, so the store
  // goes before its folder.
  TestSupport::TemporaryFolder root;
  std::unique_ptr<SetupStore::SetupStore> store = storeOf(SavedInputs::kind);
};

// Goes through encode and decode alone first, then through the store, so a failure shows which
// half broke. An untouched store loads as Loaded::empty(), while a list saved with no records
// loads as Loaded::current({}).
TEST_F(SavedInputsTest, WritesSortedCompactPayloadsAndReadsThemBack) {
  EXPECT_EQ(SavedInputs::encode(twoRecords()), twoRecordsPayload);
  EXPECT_EQ(SavedInputs::decode(twoRecordsPayload), twoRecords());
  EXPECT_EQ(SavedInputs::encode({}), "[]");

  EXPECT_EQ(SavedInputs::load(*store), Loaded::empty());
  ASSERT_TRUE(SavedInputs::save(twoRecords(), *store));
  EXPECT_EQ(store->load("inputs")->found->payload, twoRecordsPayload);
  EXPECT_EQ(storedVersion(), 5);
  EXPECT_EQ(SavedInputs::load(*store), Loaded::current(twoRecords()));
  ASSERT_TRUE(SavedInputs::save({}, *store));
  EXPECT_EQ(SavedInputs::load(*store), Loaded::current({}));
}

TEST_F(SavedInputsTest, ReadsAnOlderVersionAndSavesTheNextChangeAsTheCurrentOne) {
  // The members stand in another order than encode writes them and "retired" is unknown. The
  // record still equals camera("CAM-1"), so reading depends on neither.
  const std::string three =
      R"([{"id":"CAM-1","name":"Camera","kind":"camera","deviceID":"usb-cam",)"
      R"("deviceName":"Cam Link 4K","channels":0,"retired":true}])";
  writeAs(3, three);
  EXPECT_EQ(SavedInputs::load(*store), Loaded::current({camera("CAM-1")}));
  // Saving after a read of version 3 writes version 5, and from then on the load finds that newer
  // record instead of the old one.
  ASSERT_TRUE(SavedInputs::save({camera("CAM-1"), microphone("MIC-1")}, *store));
  EXPECT_EQ(storedVersion(), 5);
  EXPECT_EQ(SavedInputs::load(*store), Loaded::current({camera("CAM-1"), microphone("MIC-1")}));
  // A member this build does not know is read past and not written again.
  EXPECT_EQ(store->load("inputs")->found->payload.find("retired"), std::string::npos);
}

// With a version 6 record beside a version 5 one, the load shows the version 5 list but marks it
// read-only, and a save is refused. The text of the newer file is compared before and after that
// refused save.
TEST_F(SavedInputsTest, ShowsButNeverOverwritesWhatANewerBuildWrote) {
  ASSERT_TRUE(SavedInputs::save(twoRecords(), *store));
  writeAs(6, R"([{"id":"CAM-1","kind":"hologram"}])");
  const std::string newer = fileText(6);
  EXPECT_EQ(SavedInputs::load(*store), Loaded::readOnly(twoRecords()));
  EXPECT_FALSE(SavedInputs::save({}, *store));
  EXPECT_EQ(fileText(6), newer);
  EXPECT_EQ(SavedInputs::load(*store), Loaded::readOnly(twoRecords()));
}

// Here there is no list to show: first the version 5 record is there but cannot be decoded, then
// its file is gone. Both must give read-only with nothing and not an empty list, which would
// invite a save over the newer record.
TEST_F(SavedInputsTest, GivesNothingWhenANewerBuildWroteTheOnlyReadableRecord) {
  writeAs(5, "not a list");
  writeAs(6, "[]");
  EXPECT_EQ(SavedInputs::load(*store), Loaded::readOnly(std::nullopt));
  std::filesystem::remove(store->folder() / "inputs.v5.json");
  EXPECT_EQ(SavedInputs::load(*store), Loaded::readOnly(std::nullopt));
}

// Payloads that are damaged, edited by hand or hostile: read-only with nothing, and the stored
// record stays as it was for a build that can read it.
TEST_F(SavedInputsTest, LeavesAnUnreadableListReadOnlyAndUntouched) {
  // The six members of a complete plain record, without braces, so that a case can wrap them or
  // append one more member and have that one thing be what is wrong.
  const std::string six =
      R"("id":"CAM-1","name":"Camera","kind":"camera","deviceID":"usb-cam","deviceName":"Cam","channels":0)";
  std::string many = "[";
  // The loop runs up to and including the limit, which makes one record more than mostRecords.
  for (std::size_t index = 0; index <= SavedInputs::mostRecords; ++index) {
    many += (index == 0 ? "{" : ",{") + six + "}";
  }
  many += "]";
  struct Case {
    const char* name;
    std::string payload;
  };
  // Some rows depend on sizes: 1e400 is beyond a double, whose largest value is about 1.8e308, and
  // 99999999999 does not fit in 32 bits. The last row puts 300 nested arrays inside a member the
  // reader does not know. Unknown members are otherwise read past, so it is the depth that must be
  // refused there.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"not JSON", "camera, desk"},
      {"null", "null"},
      {"not an array", "{" + six + "}"},
      {"a record that is no object", "[" + std::string("\"camera\"") + "]"},
      {"a kind in another case",
       R"([{"id":"C","name":"C","kind":"Camera","deviceID":"c","deviceName":"c","channels":0}])"},
      {"a wrong type",
       R"([{"id":"C","name":5,"kind":"camera","deviceID":"c","deviceName":"c","channels":0}])"},
      {"the second record lacks channels",
       "[{" + six +
           R"(},{"id":"MIC","name":"Desk","kind":"sound","deviceID":"desk","deviceName":"Desk"}])"},
      {"a level beyond any number", "[{" + six + R"(,"level":1e400}])"},
      {"a url that is no address", "[{" + six + R"(,"url":"Sunday slides.pdf"}])"},
      {"huge channels",
       R"([{"id":"C","name":"C","kind":"sound","deviceID":"c","deviceName":"c","channels":99999999999}])"},
      {"too many records", many},
      {"deep nesting",
       "[{" + six + R"(,"extra":)" + std::string(300, '[') + std::string(300, ']') + "}]"},
  };
  // The rows overwrite one another in the same version 5 file. Reading the payload back after the
  // load shows that loading did not repair or replace it.
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    writeAs(5, each.payload);
    EXPECT_EQ(SavedInputs::decode(each.payload), std::nullopt);
    EXPECT_EQ(SavedInputs::load(*store), Loaded::readOnly(std::nullopt));
    EXPECT_EQ(store->load("inputs")->found->payload, each.payload);
  }
}

TEST_F(SavedInputsTest, ReadsTheMostRecordsItTakes) {
  std::string most = "[";
  for (std::size_t index = 0; index < SavedInputs::mostRecords; ++index) {
    // A list of one encodes as "[{...}]". Dropping the first character and, below, the last leaves
    // "{...}", so two rounds give "[{...},{...}" and the bracket after the loop closes it. This is
    // the accepted side of the limit that the case "too many records" oversteps by one.
    most +=
        (index == 0 ? "" : ",") + SavedInputs::encode({camera(std::to_string(index))})->substr(1);
    most.pop_back();
  }
  most += "]";
  const auto read = SavedInputs::decode(most);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->size(), SavedInputs::mostRecords);
}

TEST_F(SavedInputsTest, ReadsNothingFromADamagedFileOrAStoreThatRefuses) {
  ASSERT_TRUE(SavedInputs::save(twoRecords(), *store));
  {
    // The braces around this end the stream's life, so the torn text has been written and the file
    // closed before a store reads it.
    std::ofstream file(store->folder() / "inputs.v5.json", std::ios::trunc);
    file << "{\"version\":5, torn";
  }
  // No backup to fall back on: the only record fails its checksum.
  EXPECT_EQ(SavedInputs::load(*storeOf(SavedInputs::kind)), Loaded::readOnly(std::nullopt));
  // This store knows "sound" alone, so it has to refuse a request for "inputs". The refusal must
  // come out as read-only and not as an empty list.
  const auto withoutTheKind = storeOf(SetupKind("sound", 1));
  EXPECT_EQ(SavedInputs::load(*withoutTheKind), Loaded::readOnly(std::nullopt));
}

TEST_F(SavedInputsTest, KeepsTheStoredListWhenASaveFails) {
  ASSERT_TRUE(SavedInputs::save(twoRecords(), *store));
  // Fails the step that renames a file to inputs.v5.json. The failure count of 1 proves that the
  // save got that far, and the load afterwards that the earlier list is still in place.
  TestSupport::FaultyFileSystem failing(TestSupport::FileStep::rename, "inputs.v5.json");
  auto faulty = storeOf(SavedInputs::kind, failing);
  EXPECT_FALSE(SavedInputs::save({camera("CAM-9")}, *faulty));
  EXPECT_EQ(failing.failures, 1);
  EXPECT_EQ(SavedInputs::load(*store), Loaded::current(twoRecords()));

  // A level that is not a number cannot be written: the store is not even asked.
  TestSupport::FaultyFileSystem counting(TestSupport::FileStep::open);
  auto watched = storeOf(SavedInputs::kind, counting);
  List loud = twoRecords();
  // JSON has no way to write a value that is not a number, nor infinity, so encode gives none for
  // the whole list although just the desk's level is wrong.
  loud[1].level = std::nan("");
  EXPECT_EQ(SavedInputs::encode(loud), std::nullopt);
  EXPECT_FALSE(SavedInputs::save(loud, *watched));
  // Opening a file through this file system would count as a failure, so zero means the save
  // stopped before it touched the disk.
  EXPECT_EQ(counting.failures, 0);
  loud[1].level = INFINITY;
  EXPECT_FALSE(SavedInputs::save(loud, *store));
  EXPECT_EQ(SavedInputs::load(*store), Loaded::current(twoRecords()));
}

// Five records give three sources, in list order. The twin is dropped because its device is taken,
// and the last record because its id is. In both conflicts the record that comes first in the list
// wins.
TEST(SavedInputsRegistry, HoldsOneSourcePerRecordWithItsSavedRole) {
  SavedInput switcher = camera("CAM-1");
  // Names a sound that stands later in the list, so the pairing has to survive although MIC-1 is
  // not yet registered when CAM-1 is read.
  switcher.who = SavedSource{InputRole::switcher, SourceID("MIC-1"), cardIdentity};
  SavedInput twin = camera("CAM-2");  // the same device again
  twin.who = SavedSource{InputRole::switcher, std::nullopt, std::nullopt};
  SavedInput image{.id = "IMG-1",
                   .name = "Welcome",
                   .kind = Kind::image,
                   .url = Platform::Url("file:///welcome.png")};
  // It has a device of its own, so the repeated id is the one reason left to refuse it.
  SavedInput again = microphone("CAM-1", "other-desk");  // an id used twice
  again.who = SavedSource{InputRole::camera, std::nullopt, std::nullopt};
  const List list = {switcher, twin, microphone("MIC-1"), image, again};

  const InputKit::SourceRegistry registry = SavedInputs::registry(list);
  std::vector<std::string> ids;
  for (const auto& entry : registry.entries()) ids.push_back(entry.id.rawValue);
  EXPECT_EQ(ids, (std::vector<std::string>{"CAM-1", "MIC-1", "IMG-1"}));
  const auto first = registry.entry(SourceID("CAM-1"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->config(), switcher.config());
  EXPECT_EQ(first->name, "Camera");
  EXPECT_EQ(first->role, InputRole::switcher);
  EXPECT_EQ(first->pairedSound, SourceID("MIC-1"));
  EXPECT_EQ(first->identity, cardIdentity);
  // This record has no "who", and a source without one gets the camera role, even when it is a
  // sound input.
  EXPECT_EQ(registry.entry(SourceID("MIC-1"))->role, InputRole::camera);
  EXPECT_EQ(registry.entry(SourceID("IMG-1"))->config(), image.config());
  EXPECT_TRUE(SavedInputs::registry({}).entries().empty());
}

// Checks the way back: registry changes go into the records' "who", which is left out when the
// role is the default and no identity or pairing is known. Records the registry lacks stay in the
// list.
TEST(SavedInputsRegistry, RemembersOnlyWhatDiffersFromTheDefault) {
  SavedInput forgotten = camera("CAM-2", "usb-other");
  forgotten.who = SavedSource{InputRole::switcher, std::nullopt, cardIdentity};
  const List list = {camera("CAM-1"), forgotten, camera("CAM-3"), microphone("MIC-1")};
  InputKit::SourceRegistry registry = SavedInputs::registry(list);
  registry.setRole(SourceID("CAM-1"), InputRole::switcher);
  registry.setRole(SourceID("CAM-2"), InputRole::camera);
  registry.remember(SourceID("CAM-2"), cardIdentity);
  // Taking the source out of the registry must not take its record out of the list, which still
  // has four entries below.
  registry.remove(SourceID("MIC-1"));

  const List remembered = SavedInputs::remembering(list, registry);
  ASSERT_EQ(remembered.size(), 4u);
  EXPECT_EQ(remembered[0].who, (SavedSource{InputRole::switcher, std::nullopt, std::nullopt}));
  // The role is back at the default, but the remembered identity is still worth keeping, so "who"
  // stays.
  EXPECT_EQ(remembered[1].who, (SavedSource{InputRole::camera, std::nullopt, cardIdentity}));
  EXPECT_EQ(remembered[2].who, std::nullopt);  // the same device as CAM-1: not in the registry
  EXPECT_EQ(remembered[3].who, std::nullopt);
  // Puts the old "who" back and compares whole records, which shows that remembering changes no
  // other member.
  for (std::size_t index = 0; index < list.size(); ++index) {
    SavedInput other = remembered[index];
    other.who = list[index].who;
    EXPECT_EQ(other, list[index]);
  }

  // A role set back to the default leaves no "who" to write.
  registry.setRole(SourceID("CAM-1"), InputRole::camera);
  // Starts from the remembered list and not the first one, so an existing "who" has to be cleared
  // and not merely left unset.
  const List plain = SavedInputs::remembering(remembered, registry);
  EXPECT_EQ(plain[0].who, std::nullopt);
  EXPECT_EQ(SavedInputs::encode({plain[0]})->find("who"), std::string::npos);
}

TEST(SavedInputsSoundPage, ListsEverySourceWithSound) {
  using Sound = SceneCore::SoundPage;
  List list;
  // One record per kind, with the kind's own text as its id, so the expected map can be read by
  // kind. The indexes below rely on the order of allSavedInputKinds: 1 is sound, 3 is file and 5
  // is webPage.
  for (const Kind kind : Studio::allSavedInputKinds) {
    list.push_back(SavedInput{.id = std::string(Studio::rawValue(kind)), .kind = kind});
  }
  list[1].soundOff = true;   // sound
  list[3].level = 0.25;      // file
  // Set to false must mean the same as not set at all: the web page is on, as are the NDI and app
  // sound records. Its level of 0 stays a level and does not count as switched off.
  list[5].soundOff = false;  // webPage
  list[5].level = 0;
  const Sound page = SavedInputs::soundPage(list);
  // The map is compared whole, so a kind that is missing here, such as camera, must give no entry
  // on the page.
  const std::map<SourceID, Sound::Source> expected = {
      {SourceID("sound"), {Sound::Kind::device, false, 1}},
      {SourceID("file"), {Sound::Kind::media, true, 0.25}},
      {SourceID("webPage"), {Sound::Kind::media, true, 0}},
      {SourceID("ndi"), {Sound::Kind::media, true, 1}},
      {SourceID("appSound"), {Sound::Kind::device, true, 1}},
  };
  EXPECT_EQ(page.sources, expected);
}

// Offers at most one camera and one sound input, the camera first, whatever else is present. The
// screen in the first row must be ignored, and the sound input takes over the device's channel
// count, 1 or 8 here.
TEST(SavedInputsStarting, TakesTheFirstCameraThenTheFirstSoundInput) {
  const auto cam = [](const char* id) {
    return DeviceInfo{id, std::string("Cam ") + id, DeviceKind::camera, true, 0};
  };
  const auto mic = [](const char* id, int channels) {
    return DeviceInfo{id, std::string("Mic ") + id, DeviceKind::sound, true, channels};
  };
  struct Case {
    const char* name;
    std::map<DeviceKind, std::vector<DeviceInfo>> present;
    std::vector<SavedInput> expected;  // ids left empty
  };
  const std::vector<Case> cases = {
      {"two cameras and three microphones",
       {{DeviceKind::camera, {cam("c1"), cam("c2")}},
        {DeviceKind::sound, {mic("m1", 1), mic("m2", 2), mic("m3", 2)}},
        {DeviceKind::screen, {{"s1", "Screen", DeviceKind::screen, false, 0}}}},
       {SavedInput{
            .name = "Cam c1", .kind = Kind::camera, .deviceID = "c1", .deviceName = "Cam c1"},
        SavedInput{.name = "Mic m1",
                   .kind = Kind::sound,
                   .deviceID = "m1",
                   .deviceName = "Mic m1",
                   .channels = 1}}},
      {"a microphone only",
       {{DeviceKind::sound, {mic("m2", 8)}}},
       {SavedInput{.name = "Mic m2",
                   .kind = Kind::sound,
                   .deviceID = "m2",
                   .deviceName = "Mic m2",
                   .channels = 8}}},
      {"nothing", {}, {}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    StudioFixtures::ScriptedDeviceListing devices;
    devices.present = each.present;
    List list = SavedInputs::starting(devices);
    ASSERT_EQ(list.size(), each.expected.size());
    for (std::size_t index = 0; index < list.size(); ++index) {
      EXPECT_EQ(list[index].id.size(), 36u) << list[index].id;
      // No row expects more than two records, so comparing with the first one covers every pair.
      if (index > 0) {
        EXPECT_NE(list[index].id, list[0].id);
      }
      // The ids are made anew on each call and cannot be written into the table. They are checked
      // above and then emptied, so the rest can be compared whole.
      list[index].id.clear();
    }
    EXPECT_EQ(list, each.expected);
  }
}

}  // namespace
