/*
 * Checks SavedInput, the flat record of one input, against the InputConfig it stands for and the
 * JSON it is stored as. The function record builds a record with its basic members and with sets
 * optional ones, so a row states just what differs. The two ways of reading differ in strictness:
 * config() finds a configuration for odd or half-empty records, while decoding refuses a missing
 * or mistyped member. Some conversions lose detail on purpose of the format, such as which sound
 * channel was taken, and those are pinned apart from the ones that come back unchanged.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "StreamBase/Coding/Codec.h"
#include "Studio/Inputs/SavedInput.h"
#include "Support/Decoding.h"

namespace {

using InputKit::InputConfig;
using Platform::Url;
using Studio::SavedInput;
using Kind = SavedInput::Kind;
using Error = StreamBase::DecodingError::Kind;

// The space in the path is there for the JSON test, where it has to come out as %20.
const Url welcome = Url::fromFilePath("/home/anna/Sunday Slides/Welcome.png");
const Url notices = Url::fromFilePath("/home/anna/Notices.mp4");
const Url page = Url("https://stannes.example.org/live");

// Leaves the optional members absent, which is a different value from one set to false or to an
// empty list.
SavedInput record(Kind kind, std::string deviceID = "", std::string deviceName = "",
                  int channels = 0) {
  return SavedInput{.id = "ID-1",
                    .name = "Front",
                    .kind = kind,
                    .deviceID = std::move(deviceID),
                    .deviceName = std::move(deviceName),
                    .channels = channels};
}

// Works on a copy, so the record passed in can be used again. The change has to take its argument
// by reference, or it would alter a copy of its own and the result would stay as it was.
template <class Change>
SavedInput with(SavedInput saved, Change change) {
  change(saved);
  return saved;
}

// Every configuration the studio itself makes comes back from its record unchanged.
TEST(SavedInput, ConvertsEveryKindBothWays) {
  using namespace InputKit;
  // One row serves both directions. Checking each against a written-out value also finds two
  // mistakes that would cancel out in a round trip.
  struct Case {
    const char* name;
    InputConfig config;
    SavedInput saved;
  };
  // Sound keeps a channel count: mono(1) is 1 and pair(1) is 2. NDI, app and screen ids carry a
  // prefix in the record that the configuration lacks. A list of no pictures is stored as an empty
  // list, because an absent one would be read as a PDF.
  const std::vector<Case> cases = {
      {"camera", CameraConfig{"usb-cam-1", "Desk Cam"},
       record(Kind::camera, "usb-cam-1", "Desk Cam")},
      {"mono channel 1", SoundDeviceConfig{"desk", "Sound desk", SoundChannels::mono(1)},
       record(Kind::sound, "desk", "Sound desk", 1)},
      {"first pair", SoundDeviceConfig{"desk", "Sound desk", SoundChannels::pair(1)},
       record(Kind::sound, "desk", "Sound desk", 2)},
      {"image", InputConfig::image(welcome),
       with(record(Kind::image), [](SavedInput& s) { s.url = welcome; })},
      {"looping file", FileConfig{notices, FileConfig::AtEnd::loop},
       with(record(Kind::file), [](SavedInput& s) { s.url = notices, s.loops = true; })},
      {"holding file", FileConfig{notices, FileConfig::AtEnd::hold},
       with(record(Kind::file), [](SavedInput& s) { s.url = notices, s.loops = false; })},
      {"pdf", PagesConfig::pdf(Url::fromFilePath("/home/anna/Order.pdf")),
       with(record(Kind::pages),
            [](SavedInput& s) { s.url = Url::fromFilePath("/home/anna/Order.pdf"); })},
      {"pictures", PagesConfig::pictures({welcome, notices}),
       with(record(Kind::pages),
            [](SavedInput& s) {
              // The outer braces fill the optional, the inner ones are the list.
              s.pictures = {{welcome, notices}};
            })},
      {"no pictures", PagesConfig::pictures({}),
       with(record(Kind::pages), [](SavedInput& s) { s.pictures = std::vector<Url>{}; })},
      {"computer page", WebPageConfig(page, PageDevice::computer),
       with(record(Kind::webPage), [](SavedInput& s) { s.url = page; })},
      {"tablet page", WebPageConfig(page, PageDevice::tablet),
       with(record(Kind::webPage),
            [](SavedInput& s) { s.url = page, s.pageDevice = PageDevice::tablet; })},
      {"phone page", WebPageConfig(page, PageDevice::phone),
       with(record(Kind::webPage),
            [](SavedInput& s) { s.url = page, s.pageDevice = PageDevice::phone; })},
      {"ndi", NDIConfig{"HALL-PC (Cam 1)"},
       record(Kind::ndi, "ndi:HALL-PC (Cam 1)", "HALL-PC (Cam 1)")},
      {"app heard here", AppSoundConfig{"org.videolan.vlc", "VLC", true},
       with(record(Kind::appSound, "app:org.videolan.vlc", "VLC"),
            [](SavedInput& s) { s.playsHere = true; })},
      {"app not heard here", AppSoundConfig{"org.videolan.vlc", "VLC", false},
       with(record(Kind::appSound, "app:org.videolan.vlc", "VLC"),
            [](SavedInput& s) { s.playsHere = false; })},
      {"screen", ScreenConfig{"HDMI-1", "Projector"},
       record(Kind::screen, "screen:HDMI-1", "Projector")},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // A configuration holds neither the input's name nor its id, so both are handed in and must
    // equal the ones record uses.
    EXPECT_EQ(SavedInput::of(each.config, "Front", "ID-1"), each.saved);
    EXPECT_EQ(each.saved.config(), each.config);
  }
}

// Records the studio never makes, or makes by hand, and what they stand for.
TEST(SavedInput, GivesAConfigurationForEveryRecord) {
  using namespace InputKit;
  // These rows go one way, from record to configuration: several records lead to the same
  // configuration, so the way back could not restore them.
  struct Case {
    const char* name;
    SavedInput saved;
    InputConfig config;
  };
  // Takes the place of an absent url, so config() has an address to give in each case.
  const Url root = Url("file:///");
  // Channel counts of 0 and below give mono(1), and 8 gives the first pair. App ids lose their
  // first four characters and screen ids their first seven, whatever they are: "org.vlc" becomes
  // "vlc" and "display-2" becomes "-2". An id shorter than that becomes empty. Characters are
  // counted, not bytes: "äpp:" is five bytes in UTF-8, and a cut after four would leave the colon.
  const std::vector<Case> cases = {
      {"no channels", record(Kind::sound, "desk", "Desk", 0),
       SoundDeviceConfig{"desk", "Desk", SoundChannels::mono(1)}},
      {"eight channels", record(Kind::sound, "desk", "Desk", 8),
       SoundDeviceConfig{"desk", "Desk", SoundChannels::pair(1)}},
      {"negative channels", record(Kind::sound, "desk", "Desk", INT_MIN),
       SoundDeviceConfig{"desk", "Desk", SoundChannels::mono(1)}},
      {"file without loops", with(record(Kind::file), [](SavedInput& s) { s.url = notices; }),
       FileConfig{notices, FileConfig::AtEnd::hold}},
      {"image without url", record(Kind::image), InputConfig::image(root)},
      {"file without url", record(Kind::file), FileConfig{root, FileConfig::AtEnd::hold}},
      {"pages without anything", record(Kind::pages), PagesConfig::pdf(root)},
      {"pictures win over url",
       with(record(Kind::pages), [](SavedInput& s) { s.url = notices, s.pictures = {{welcome}}; }),
       PagesConfig::pictures({welcome})},
      {"page without url", record(Kind::webPage), WebPageConfig(root, PageDevice::computer)},
      {"app id without prefix", record(Kind::appSound, "org.vlc", "VLC"),
       AppSoundConfig{"vlc", "VLC", false}},
      {"app id shorter than prefix", record(Kind::appSound, "ap", "VLC"),
       AppSoundConfig{"", "VLC", false}},
      {"app id of accented letters", record(Kind::appSound, "äpp:org.vlc", "VLC"),
       AppSoundConfig{"org.vlc", "VLC", false}},
      {"screen id without prefix", record(Kind::screen, "display-2", "Left"),
       ScreenConfig{"-2", "Left"}},
      {"empty screen id", record(Kind::screen, "", "Left"), ScreenConfig{"", "Left"}},
      {"ndi source from its name", record(Kind::ndi, "ndi:OLD NAME", "NEW NAME"),
       NDIConfig{"NEW NAME"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(each.saved.config(), each.config);
  }
}

// The record has one number for the channels, the highest one taken, so it cannot tell a single
// channel 3 from a wider choice.
TEST(SavedInput, RecordsChannelsUpToTheLastOneTaken) {
  using namespace InputKit;
  const auto channelsOf = [](SoundChannels channels) {
    return SavedInput::of(SoundDeviceConfig{"desk", "Desk", channels}, "Desk", "ID").channels;
  };
  EXPECT_EQ(channelsOf(SoundChannels::mono(3)), 3);
  // The pair that starts at 3 takes channels 3 and 4.
  EXPECT_EQ(channelsOf(SoundChannels::pair(3)), 4);
  // The second channel of this pair would be INT_MAX + 1, which overflows an int, so the number
  // has to stop at INT_MAX.
  EXPECT_EQ(channelsOf(SoundChannels::pair(INT_MAX)), INT_MAX);
  // Channel 3 alone is saved as 3 and comes back as the first pair.
  EXPECT_EQ(record(Kind::sound, "desk", "Desk", channelsOf(SoundChannels::mono(3))).config(),
            InputConfig(SoundDeviceConfig{"desk", "Desk", SoundChannels::pair(1)}));
}

// The device's name becomes both the input's name and its deviceName. The two part when the
// operator renames the input, so both are stored.
TEST(SavedInput, IsMadeForADeviceOfTheCatalogue) {
  using InputKit::DeviceKind;
  EXPECT_EQ(SavedInput::of({"cam-9", "Cam Link 4K", DeviceKind::camera, true, 0}, "ID-1"),
            (SavedInput{.id = "ID-1",
                        .name = "Cam Link 4K",
                        .kind = Kind::camera,
                        .deviceID = "cam-9",
                        .deviceName = "Cam Link 4K"}));
  // All 16 channels of the device are recorded here, though a count that high is read back as the
  // first pair.
  EXPECT_EQ(SavedInput::of({"desk", "Sound desk", DeviceKind::sound, false, 16}, "ID-2"),
            (SavedInput{.id = "ID-2",
                        .name = "Sound desk",
                        .kind = Kind::sound,
                        .deviceID = "desk",
                        .deviceName = "Sound desk",
                        .channels = 16}));
}

// Pins what hasPicture and soundKind answer for each kind, and the text by which a kind is stored.
TEST(SavedInput, KnowsWhatEachKindHas) {
  using Sound = SceneCore::SoundPage::Kind;
  struct Case {
    Kind kind;
    // Stored records contain this text, so changing one would make saved inputs of that kind
    // unreadable.
    const char* raw;
    bool picture;
    // No value means that the kind brings no sound, as with a camera or a screen.
    std::optional<Sound> sound;
  };
  // The order counts, since the loop compares each row with the kind at the same index of
  // allSavedInputKinds.
  const std::vector<Case> cases = {
      {Kind::camera, "camera", true, std::nullopt},
      {Kind::sound, "sound", false, Sound::device},
      {Kind::image, "image", true, std::nullopt},
      {Kind::file, "file", true, Sound::media},
      {Kind::pages, "pages", true, std::nullopt},
      {Kind::webPage, "webPage", true, Sound::media},
      {Kind::ndi, "ndi", true, Sound::media},
      {Kind::appSound, "appSound", false, Sound::device},
      {Kind::screen, "screen", true, std::nullopt},
  };
  // A kind added without a row stops the test here, before the loop could read past the end of the
  // shorter list.
  ASSERT_EQ(Studio::allSavedInputKinds.size(), cases.size());
  for (std::size_t index = 0; index < cases.size(); ++index) {
    const Case& each = cases[index];
    SCOPED_TRACE(each.raw);
    EXPECT_EQ(Studio::allSavedInputKinds[index], each.kind);
    EXPECT_EQ(Studio::rawValue(each.kind), each.raw);
    // Reading the text back must give the same kind, so no two kinds can share a text.
    EXPECT_EQ(Studio::savedInputKindFromRawValue(each.raw), each.kind);
    EXPECT_EQ(record(each.kind).hasPicture(), each.picture);
    EXPECT_EQ(record(each.kind).soundKind(), each.sound);
  }
  // The text is matched with regard to case, and an unknown one gives no value instead of a
  // default kind.
  EXPECT_EQ(Studio::savedInputKindFromRawValue("Camera"), std::nullopt);
  EXPECT_EQ(Studio::savedInputKindFromRawValue("webpage"), std::nullopt);
}

// Equality compares the fields as stored: a file that holds because it says so is another
// value than one that holds because it says nothing.
TEST(SavedInput, ComparesTheFieldsAsStored) {
  // Its loops member is absent, which config() reads as holding at the end, the same as false.
  const SavedInput silent = with(record(Kind::file), [](SavedInput& s) { s.url = notices; });
  const SavedInput holding = with(silent, [](SavedInput& s) { s.loops = false; });
  EXPECT_EQ(silent.config(), holding.config());
  EXPECT_NE(silent, holding);
  // Unequal values may share a hash in general. Here the hash is expected to take in whether loops
  // is present, so these two differ.
  EXPECT_NE(std::hash<SavedInput>{}(silent), std::hash<SavedInput>{}(holding));
}

// Texts are compared whole, so the order of the members is fixed along with their names and
// values.
TEST(SavedInput, WritesTheSixMembersAndOnlyWhatIsPresent) {
  // Absent members are left out, not written as null, while a channel count of 0 and empty-looking
  // basics are still written.
  EXPECT_EQ(
      StreamBase::encodeJsonText(record(Kind::camera, "cam", "Cam")),
      R"({"id":"ID-1","name":"Front","kind":"camera","deviceID":"cam","deviceName":"Cam","channels":0})");
  // Sets nine optional members on a sound record, among them ones that config() does not need for
  // sound. The encoder writes what is present without regard to the kind.
  const SavedInput full = with(record(Kind::sound, "desk", "Desk", 2), [](SavedInput& s) {
    // The identity names no location, and its JSON below has none either: absent members are left
    // out in nested values too.
    s.who = InputKit::SavedSource{InputKit::InputRole::switcher, StreamBase::SourceID("MIC"),
                                  InputKit::DeviceIdentity{.vendor = 4057, .name = "Cam Link"}};
    s.url = welcome;
    s.pictures = {{notices}};
    s.loops = true;
    s.playsHere = false;
    s.soundOff = true;
    s.level = 0.5;
    s.lipSyncWith = StreamBase::SourceID("CAM");
    s.pageDevice = InputKit::PageDevice::phone;
  });
  EXPECT_EQ(StreamBase::encodeJsonText(full),
            R"({"id":"ID-1","name":"Front","kind":"sound","deviceID":"desk","deviceName":"Desk",)"
            R"("channels":2,"who":{"role":"switcher","pairedSound":"MIC","identity":)"
            R"({"vendor":4057,"name":"Cam Link"}},)"
            R"("url":"file:///home/anna/Sunday%20Slides/Welcome.png",)"
            R"("pictures":["file:///home/anna/Notices.mp4"],"loops":true,"playsHere":false,)"
            R"("soundOff":true,"level":0.5,"lipSyncWith":"CAM","pageDevice":"phone"})");
  // Reading the text again must restore the nested values and the false in playsHere, which must
  // not turn into an absent member.
  EXPECT_EQ(TestSupport::roundTripped(full), full);
}

TEST(SavedInput, ReadsNullAsAbsentAndPassesOverOtherMembers) {
  // Unknown members are skipped at any depth, so a record that carries additional ones can still
  // be read.
  const auto read = StreamBase::decodeJson<SavedInput>(
      R"({"id":"ID-1","name":"Front","kind":"file","deviceID":"","deviceName":"","channels":0,)"
      R"("who":null,"url":"file:///home/anna/Notices.mp4","loops":null,"level":null,)"
      R"("pageDevice":null,"colour":"blue","extra":{"deep":[1,2]}})");
  // A null in loops has to read as absent and not as false, since the two compare as different
  // records.
  EXPECT_EQ(read, with(record(Kind::file), [](SavedInput& s) { s.url = notices; }));
}

// Any of these makes the record unreadable.
TEST(SavedInput, RefusesMissingOrMistypedMembers) {
  // Six valid members without the outer braces, so a row can append one bad member and be refused
  // for that one alone.
  const std::string six =
      R"("id":"ID-1","name":"Front","kind":"camera","deviceID":"cam","deviceName":"Cam","channels":0)";
  struct Case {
    std::string text;
    // The kind of error is checked too, so a record refused for some other reason does not pass.
    Error kind;
  };
  // A missing member is keyNotFound, but a null in its place is valueNotFound. A JSON value of the
  // wrong type is typeMismatch. One of the right type that cannot be used is dataCorrupted: an
  // unknown kind, 1.5 channels, or 4294967296, which does not fit a 32-bit int. An optional member
  // may be null as a whole, yet a null inside the list of pictures is refused.
  const std::vector<Case> cases = {
      {R"({"name":"Front","kind":"camera","deviceID":"","deviceName":"","channels":0})",
       Error::keyNotFound},
      {R"({"id":"ID-1","kind":"camera","deviceID":"","deviceName":"","channels":0})",
       Error::keyNotFound},
      {R"({"id":"ID-1","name":"Front","deviceID":"","deviceName":"","channels":0})",
       Error::keyNotFound},
      {R"({"id":"ID-1","name":"Front","kind":"camera","deviceName":"","channels":0})",
       Error::keyNotFound},
      {R"({"id":"ID-1","name":"Front","kind":"camera","deviceID":"","channels":0})",
       Error::keyNotFound},
      {R"({"id":"ID-1","name":"Front","kind":"camera","deviceID":"","deviceName":""})",
       Error::keyNotFound},
      {R"({"id":null,"name":"Front","kind":"camera","deviceID":"","deviceName":"","channels":0})",
       Error::valueNotFound},
      {R"({"id":7,"name":"Front","kind":"camera","deviceID":"","deviceName":"","channels":0})",
       Error::typeMismatch},
      {R"({"id":"ID-1","name":"Front","kind":"Camera","deviceID":"","deviceName":"","channels":0})",
       Error::dataCorrupted},
      {R"({"id":"ID-1","name":"Front","kind":"camera","deviceID":"","deviceName":"","channels":"2"})",
       Error::typeMismatch},
      {R"({"id":"ID-1","name":"Front","kind":"camera","deviceID":"","deviceName":"","channels":1.5})",
       Error::dataCorrupted},
      {R"({"id":"ID-1","name":"Front","kind":"camera","deviceID":"","deviceName":"","channels":4294967296})",
       Error::dataCorrupted},
      {"{" + six + R"(,"level":"loud"})", Error::typeMismatch},
      {"{" + six + R"(,"url":""})", Error::dataCorrupted},
      {"{" + six + R"(,"url":"no address"})", Error::dataCorrupted},
      {"{" + six + R"(,"pictures":"file:///a.png"})", Error::typeMismatch},
      {"{" + six + R"(,"pictures":["file:///a.png",null]})", Error::valueNotFound},
      {"{" + six + R"(,"loops":1})", Error::typeMismatch},
      {"{" + six + R"(,"pageDevice":"desktop"})", Error::dataCorrupted},
      {"{" + six + R"(,"who":{"pairedSound":"MIC"}})", Error::keyNotFound},
      {"{" + six + R"(,"who":{"role":"director"}})", Error::dataCorrupted},
      {"{" + six + R"(,"who":{"role":"camera","identity":{"vendor":1}}})", Error::keyNotFound},
      {"{" + six + R"(,"who":{"role":"camera","identity":{"name":"x","location":-1}}})",
       Error::dataCorrupted},
      {"[{" + six + "}]", Error::typeMismatch},
  };
  for (const Case& each : cases) {
    // A bad optional member makes the whole record fail: it is not dropped to save the rest.
    EXPECT_TRUE(TestSupport::refusesToDecode<SavedInput>(each.text, each.kind));
  }
}

}  // namespace
