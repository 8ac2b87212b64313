/*
 * Checks stored preferences at three levels: raw bytes under keys, the typed settings built on
 * them, and the JSON file behind the user defaults. The shared checks run against the file-backed
 * and the in-memory store alike, so both must behave the same. The file tests point the
 * configuration folder at a temporary one, then read the file directly or through a second
 * `Defaults` to see what really reached the disk. The fixture must therefore be in place before
 * the standard path is asked for.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Base64.h"
#include "Platform/Files/ReadFile.h"
#include "SetupStore/Defaults.h"
#include "SetupStore/MacSettings.h"
#include "SetupStore/MemoryPreferences.h"
#include "SetupStore/UserDefaultsPreferences.h"
#include "StreamBase/Coding/Decoder.h"
#include "Support/TemporaryFolder.h"

namespace {

using SetupStore::Defaults;
using SetupStore::MacSettings;
using StreamBase::CanvasSize;
namespace fs = std::filesystem;

// $XDG_CONFIG_HOME pointing at a fresh folder while the test runs.
class ConfigHome {
 public:
  ConfigHome() {
    // The old value is copied into a string because the pointer from `getenv` may stop being valid
    // once `setenv` runs.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
    ::setenv("XDG_CONFIG_HOME", folder_.path().c_str(), 1);
  }
  ~ConfigHome() {
    // A variable that was not set before is removed again, not left empty. This body runs before
    // `folder_` is destroyed, so the variable stops naming the folder before the folder object
    // goes.
    if (old_) {
      ::setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
  }
  fs::path operator/(const fs::path& name) const { return folder_ / name; }

 private:
  TestSupport::TemporaryFolder folder_;
  std::optional<std::string> old_;
};

// Both kinds of preferences, each over its own fresh store.
struct Stores {
  // The order of these members matters, since they are initialized from top to bottom: `home` sets
  // the variable before `standardFile` is called, and `defaults` exists before `user` takes a
  // reference to it. They are destroyed in reverse.
  ConfigHome home;
  std::unique_ptr<Defaults> defaults = std::make_unique<Defaults>(Defaults::standardFile());
  SetupStore::UserDefaultsPreferences user{*defaults};
  SetupStore::MemoryPreferences memory;
};

// Calls the check once for each store, so a check must not carry state from its first run into the
// second.
template <class Check>
void forBoth(const Check& check) {
  Stores stores;
  // The casts give both pointers one type, without which the braced list could not be deduced for
  // the loop.
  for (SetupStore::Preferences* preferences :
       {static_cast<SetupStore::Preferences*>(&stores.user),
        static_cast<SetupStore::Preferences*>(&stores.memory)}) {
    SCOPED_TRACE(preferences == &stores.user ? "user defaults" : "memory");
    check(*preferences);
  }
}

TEST(Preferences, KeepBytesUnderKeysUntilTheyAreRemoved) {
  forBoth([](SetupStore::Preferences& preferences) {
    EXPECT_EQ(preferences.data("canvasSize"), std::nullopt);
    // The length is passed because the first byte is NUL, where a plain C string would end. With
    // 0xff, which is not valid UTF-8, it shows that data is kept as bytes and not as text.
    const std::string bytes("\0\xff{}", 4);
    ASSERT_TRUE(preferences.set(bytes, "canvasSize"));
    EXPECT_EQ(preferences.data("canvasSize"), bytes);
    EXPECT_EQ(preferences.data("other"), std::nullopt);
    ASSERT_TRUE(preferences.set(std::nullopt, "canvasSize"));
    EXPECT_EQ(preferences.data("canvasSize"), std::nullopt);
    // Removing a key that was never there counts as success.
    ASSERT_TRUE(preferences.set(std::nullopt, "never set"));
  });
}

TEST(MacSettings, ReadDefaultsAndWhatWasWritten) {
  forBoth([](SetupStore::Preferences& preferences) {
    MacSettings settings(preferences);
    EXPECT_EQ(settings.canvasSize(), CanvasSize::hd);
    EXPECT_TRUE(settings.headroom().empty());

    settings.setCanvasSize(CanvasSize(3840, 2160));
    EXPECT_EQ(settings.canvasSize(), CanvasSize(3840, 2160));
    // Both sides are parsed before comparing, so neither the order of keys nor the spacing
    // matters.
    EXPECT_EQ(nlohmann::json::parse(preferences.data("canvasSize").value()),
              nlohmann::json::parse(R"({"height": 2160, "width": 3840})"));

    settings.changeHeadroom([](MacSettings::Headroom& checks) { checks[2160] = false; });
    // The second change starts from the stored map: 2160 from the first call must still be there
    // beside 1440.
    settings.changeHeadroom([](MacSettings::Headroom& checks) { checks[1440] = true; });
    EXPECT_EQ(settings.headroom(), (MacSettings::Headroom{{1440, true}, {2160, false}}));
    EXPECT_EQ(nlohmann::json::parse(preferences.data("headroomChecks").value()),
              nlohmann::json::parse(R"({"2160": false, "1440": true})"));

    // An empty optional clears the key, after which the setting falls back to its default.
    ASSERT_TRUE(preferences.setValue(std::optional<CanvasSize>(), "canvasSize"));
    EXPECT_EQ(settings.canvasSize(), CanvasSize::hd);
  });
}

TEST(MacSettings, ReadWhatDoesNotDecodeAsTheDefault) {
  struct Case {
    const char* key;
    std::string bytes;
  };
  // One bad entry discards the whole map: with "2160" and "4K" together, the good 2160 is not
  // kept. The key of twenty nines is a number too large for 64 bits.
  const Case cases[] = {
      {"canvasSize", R"({"width": 0, "height": 1080})"},
      {"canvasSize", R"({"width": 1280})"},
      {"canvasSize", R"({"width": "1280", "height": 720})"},
      {"canvasSize", "not JSON"},
      {"canvasSize", ""},
      {"canvasSize", "[1280, 720]"},
      {"headroomChecks", R"({"2160": false, "4K": true})"},
      {"headroomChecks", R"({"2160": "yes"})"},
      {"headroomChecks", R"({"-2160": true})"},
      {"headroomChecks", R"({"99999999999999999999": true})"},
      {"headroomChecks", "[true]"},
  };
  forBoth([&](SetupStore::Preferences& preferences) {
    const MacSettings settings(preferences);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.bytes);
      ASSERT_TRUE(preferences.set(c.bytes, c.key));
      // Both settings are checked whichever key holds the bad bytes, so damage to one must not
      // show in the other.
      EXPECT_EQ(settings.canvasSize(), CanvasSize::hd);
      EXPECT_TRUE(settings.headroom().empty());
      // Clearing the key keeps one case from deciding the result of the next.
      ASSERT_TRUE(preferences.set(std::nullopt, c.key));
    }
  });
}

TEST(UserDefaults, KeepEachSettingAsADataValueInTheConfigFolder) {
  Stores stores;
  EXPECT_EQ(Defaults::standardFile(), stores.home / "Tessary/defaults.json");
  MacSettings(stores.user).setCanvasSize(CanvasSize(3840, 2160));
  const StreamBase::Json file =
      StreamBase::parseJson(Platform::readWholeFile(stores.home / "Tessary/defaults.json").value());
  // The setting is JSON inside JSON: the outer file holds a "data" string, whose Base64 decodes to
  // the object with width and height.
  const std::string bytes =
      Platform::base64Decoded(file["canvasSize"]["data"].get<std::string>()).value();
  EXPECT_EQ(StreamBase::parseJson(bytes), StreamBase::parseJson(R"({"width":3840,"height":2160})"));

  // A later run reads what an earlier one wrote.
  Defaults again(Defaults::standardFile());
  SetupStore::UserDefaultsPreferences preferences(again);
  EXPECT_EQ(MacSettings(preferences).canvasSize(), CanvasSize(3840, 2160));
}

TEST(UserDefaults, ReadAValueOfAnotherTypeAsAbsentAndKeepIt) {
  ConfigHome home;
  // An output stream does not create folders, so the folder has to exist before the file is
  // written.
  fs::create_directories(home / "Tessary");
  std::ofstream(home / "Tessary/defaults.json")
      << R"({"canvasSize": {"string": "3840x2160"}, "headroomChecks": {"integer": 3},
             "theirs": {"colour": "blue"}, "name": {"string": "Hall"}, "count": {"integer": -3},
             "shown": {"boolean": false}, "bad": {"data": "not Base64!"}})";
  Defaults defaults(Defaults::standardFile());
  SetupStore::UserDefaultsPreferences preferences(defaults);
  MacSettings settings(preferences);
  // The key exists but holds a string, while these settings are stored as "data", so it reads as
  // the default.
  EXPECT_EQ(settings.canvasSize(), CanvasSize::hd);
  EXPECT_TRUE(settings.headroom().empty());
  EXPECT_EQ(defaults.value("name"), Defaults::Value(std::string("Hall")));
  EXPECT_EQ(defaults.value("count"), Defaults::Value(std::int64_t{-3}));
  EXPECT_EQ(defaults.value("shown"), Defaults::Value(false));
  EXPECT_EQ(defaults.value("bad"), std::nullopt);
  // An entry with a type tag unknown here reads as absent, yet stays in the file, as the last
  // check shows.
  EXPECT_EQ(defaults.value("theirs"), std::nullopt);

  // This write replaces one key in a file full of others. The rest must be carried over, including
  // "theirs", which could not be read as a value.
  settings.setCanvasSize(CanvasSize(1280, 720));
  Defaults again(Defaults::standardFile());
  EXPECT_EQ(again.value("name"), Defaults::Value(std::string("Hall")));
  SetupStore::UserDefaultsPreferences reread(again);
  EXPECT_EQ(MacSettings(reread).canvasSize(), CanvasSize(1280, 720));
  const StreamBase::Json file =
      StreamBase::parseJson(Platform::readWholeFile(home / "Tessary/defaults.json").value());
  EXPECT_EQ(file["theirs"], StreamBase::parseJson(R"({"colour": "blue"})"));
}

TEST(UserDefaults, SetAGarbageFileAsideBeforeTheNextWriteAndNeverDeleteIt) {
  // Three ways to be unusable: JSON cut short, valid JSON that is an array and not an object, and
  // bytes that are not UTF-8. The last is given its length of 10.
  for (const std::string& garbage : {std::string("{\"canvasSize\": "), std::string("[1, 2]"),
                                     std::string("\xff\xfe garbage", 10)}) {
    SCOPED_TRACE(garbage);
    ConfigHome home;
    fs::create_directories(home / "Tessary");
    std::ofstream(home / "Tessary/defaults.json", std::ios::binary) << garbage;
    // The first name for a file set aside is already taken, so the garbage must go to
    // ".unreadable.2" and leave this one as it is.
    std::ofstream(home / "Tessary/defaults.json.unreadable") << "an earlier one";
    Defaults defaults(Defaults::standardFile());
    SetupStore::UserDefaultsPreferences preferences(defaults);
    MacSettings settings(preferences);
    EXPECT_EQ(settings.canvasSize(), CanvasSize::hd);
    // Reading alone moves nothing. The garbage stays in place until the first write.
    EXPECT_EQ(Platform::readWholeFile(home / "Tessary/defaults.json"), garbage);

    settings.setCanvasSize(CanvasSize(1280, 720));
    EXPECT_EQ(Platform::readWholeFile(home / "Tessary/defaults.json.unreadable.2"), garbage);
    EXPECT_EQ(Platform::readWholeFile(home / "Tessary/defaults.json.unreadable"), "an earlier one");
    EXPECT_EQ(settings.canvasSize(), CanvasSize(1280, 720));
    // The next write replaces the good file as usual.
    settings.setCanvasSize(CanvasSize(1920, 1080));
    // After the first write the file is good, so a second write must not set it aside too. A ".3"
    // would mean that it did.
    EXPECT_FALSE(fs::exists(home / "Tessary/defaults.json.unreadable.3"));
  }
}

TEST(UserDefaults, AreSafeFromSeveralThreads) {
  Stores stores;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([&stores, thread] {
      for (int write = 0; write < 20; ++write) {
        // Each thread keeps to its own key, so it can expect to read back exactly what it just
        // wrote, while all four share one `Defaults` and one file.
        const std::string key = "key " + std::to_string(thread);
        ASSERT_TRUE(stores.user.set(std::to_string(write), key));
        EXPECT_EQ(stores.user.data(key), std::to_string(write));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // A fresh object reads from disk. If one thread's write had dropped another's key, that key
  // would be missing or older than "19", the last of the writes 0 to 19.
  Defaults again(Defaults::standardFile());
  for (int thread = 0; thread < 4; ++thread) {
    EXPECT_EQ(again.value("key " + std::to_string(thread)), Defaults::Value(Defaults::Data{"19"}));
  }
}

}  // namespace
