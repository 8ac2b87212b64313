/*
 * Checks two decisions with tables of cases: which present device a saved identity stands for, and
 * which sound device belongs to a capture device. Each row holds the inputs, the expected answer
 * and a sentence that SCOPED_TRACE prints when the row fails. The first table calls
 * DeviceMatch::find directly. The second loads a fresh set of scripted system answers for each row
 * and calls pairedSound on it, so no hardware takes part. A last test uses the script's counter to
 * show when identities are not asked for.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "InputKit/Contract/DeviceIdentities.h"
#include "InputKit/Contract/DeviceMatch.h"
#include "Support/Hashing.h"

namespace {

using namespace InputKit;
using Present = DeviceMatch::Present;

// The identities in the first table are this one or copies with some fields changed, so a row
// shows only what differs. Rows rely on its serial and location being the saved ones, so a change
// here shifts what they test.
const DeviceIdentity capture{.serial = "S1",
                             .vendor = 0x1edb,
                             .product = 0xbe55,
                             .name = "UltraStudio Recorder",
                             .location = 0x01130000};

// Overwrites both fields, so nullopt clears a field rather than keeping it: with(capture,
// std::nullopt, 5) keeps vendor, product and name, has no serial and sits at location 5.
DeviceIdentity with(DeviceIdentity identity, std::optional<std::string> serial,
                    std::optional<std::uint32_t> location) {
  identity.serial = std::move(serial);
  identity.location = location;
  return identity;
}

struct Finding {
  const char* what;
  std::string savedID;
  DeviceIdentity saved;
  std::vector<Present> among;
  DeviceMatch answer;
};

TEST(DeviceMatch, FindsTheSavedDeviceAgain) {
  const DeviceIdentity noSerial = with(capture, std::nullopt, 0x01130000);
  // Serial, vendor and location still agree with the saved identity. The row where this device
  // even has the saved id expects missing, so neither serial nor id outweighs another product.
  DeviceIdentity otherModel = capture;
  otherModel.product = 0x1234;
  // A vendor absent on one side only is a mismatch, not a wildcard, although serial, product and
  // location agree.
  DeviceIdentity noVendor = capture;
  noVendor.vendor = std::nullopt;
  // The rows fix an order of evidence. A serial found on exactly one device wins even on another
  // port, and a different serial rules a device out, while a device without one stays a candidate.
  // Without serials, a lone candidate is settled by the saved id or the saved location; otherwise
  // the answer is ask, even when one of two candidates has the saved id.
  const std::vector<Finding> findings{
      {"its serial on one same-model device, after moving port",
       "old",
       capture,
       {{"cam-a", with(capture, "S9", 1)}, {"new", with(capture, "S1", 7)}},
       DeviceMatch::same("new")},
      {"two same-model devices with the saved serial",
       "old",
       capture,
       {{"a", capture}, {"b", capture}},
       DeviceMatch::missing()},
      {"two devices with the saved serial, and the saved id without identity",
       "old",
       capture,
       {{"a", capture}, {"b", capture}, {"old", std::nullopt}},
       DeviceMatch::same("old")},
      {"one same-model device with another serial",
       "old",
       capture,
       {{"a", with(capture, "S2", 0x01130000)}},
       DeviceMatch::missing()},
      {"a serial saved, one same-model device without a serial left",
       "old",
       capture,
       {{"a", with(capture, "S2", 1)}, {"b", with(capture, std::nullopt, 0x01130000)}},
       DeviceMatch::same("b")},
      {"no serial, another id on the saved location",
       "old",
       noSerial,
       {{"new", noSerial}},
       DeviceMatch::same("new")},
      {"no serial, another id on another location",
       "old",
       noSerial,
       {{"new", with(noSerial, std::nullopt, 0x02000000)}},
       DeviceMatch::ask({"new"})},
      {"no serial, another id without a location",
       "old",
       noSerial,
       {{"new", with(noSerial, std::nullopt, std::nullopt)}},
       DeviceMatch::ask({"new"})},
      {"no serial and no saved location",
       "old",
       with(capture, std::nullopt, std::nullopt),
       {{"new", noSerial}},
       DeviceMatch::ask({"new"})},
      {"no serial, the saved id itself on another location",
       "old",
       noSerial,
       {{"old", with(noSerial, std::nullopt, 5)}},
       DeviceMatch::same("old")},
      {"two same-model devices without serials, one with the saved id",
       "old",
       noSerial,
       {{"x", noSerial}, {"old", noSerial}},
       DeviceMatch::ask({"x", "old"})},
      {"a saved identity without a vendor and a device with one",
       "old",
       noVendor,
       {{"new", capture}},
       DeviceMatch::missing()},
      {"no candidate, the saved id reports no identity",
       "old",
       capture,
       {{"other", otherModel}, {"old", std::nullopt}},
       DeviceMatch::same("old")},
      {"no candidate, the saved id reports another model",
       "old",
       capture,
       {{"old", otherModel}},
       DeviceMatch::missing()},
      {"no devices at all", "old", capture, {}, DeviceMatch::missing()},
  };
  for (const Finding& finding : findings) {
    SCOPED_TRACE(finding.what);
    EXPECT_EQ(DeviceMatch::find(finding.savedID, finding.saved, finding.among), finding.answer);
  }
  // Both answers carry the id "a", so a hash of the id alone, without the kind of answer, would
  // fail here.
  EXPECT_NE(TestSupport::hashOf(DeviceMatch::same("a")),
            TestSupport::hashOf(DeviceMatch::ask({"a"})));
}

// The system's answers, scripted, with every call counted.
class ScriptedDeviceIdentities final : public DeviceIdentities {
 public:
  // Keyed by id and kind together, so an identity stored for a camera is not found when the same
  // id is asked for as a sound device.
  std::map<std::pair<std::string, DeviceKind>, DeviceIdentity> identities;
  std::map<std::string, std::vector<std::string>> links;
  mutable int identityCalls = 0;

  std::optional<DeviceIdentity> identity(const std::string& id, DeviceKind kind) const override {
    // Counts before the lookup, so a question without an answer counts too.
    ++identityCalls;
    const auto found = identities.find({id, kind});
    if (found == identities.end()) return std::nullopt;
    return found->second;
  }
  std::vector<std::string> linkedSounds(const std::string& id) const override {
    const auto found = links.find(id);
    return found == links.end() ? std::vector<std::string>{} : found->second;
  }
};

DeviceInfo soundDevice(std::string id) {
  return {std::move(id), "Sound", DeviceKind::sound, true, 2};
}

// Without a captureIdentity the script knows nothing of the capture device; a sound with nullopt
// is offered but has no identity.
struct Pairing {
  const char* what;
  std::optional<DeviceIdentity> captureIdentity;
  std::vector<std::string> linked;
  std::vector<std::pair<std::string, std::optional<DeviceIdentity>>> sounds;
  std::optional<std::string> answer;
};

TEST(DeviceIdentities, PairedSoundOfASwitcher) {
  // sameSerial has no location and sameLocation no serial, so each can pair by one route only.
  const DeviceIdentity sameSerial{.serial = "S1", .vendor = 0x1edb, .name = "Recorder Audio"};
  const DeviceIdentity sameLocation{.name = "Recorder Audio", .location = 0x01130000};
  const DeviceIdentity otherLocation{.name = "Recorder Audio", .location = 0x02000000};
  const DeviceIdentity otherVendor{.serial = "S1", .vendor = 0x0bda, .name = "Recorder Audio"};
  const DeviceIdentity serialAndLocation{
      .serial = "S7", .vendor = 0x1edb, .name = "Recorder Audio", .location = 0x01130000};
  // A link decides only when it is the single one and its device is offered. With links to both a
  // and b, b is found by serial and vendor instead. Two equally good matches give no pairing, not
  // the first of them.
  const std::vector<Pairing> pairings{
      {"the system's link wins over identities",
       capture,
       {"linked"},
       {{"by-serial", sameSerial}, {"linked", std::nullopt}},
       "linked"},
      {"a link to a device that is not offered falls back to identities",
       capture,
       {"elsewhere"},
       {{"by-serial", sameSerial}},
       "by-serial"},
      {"two linked devices fall back to identities",
       capture,
       {"a", "b"},
       {{"a", std::nullopt}, {"b", sameSerial}},
       "b"},
      {"serial and vendor", capture, {}, {{"x", otherVendor}, {"y", sameSerial}}, "y"},
      {"a sound device without a serial pairs by location alone",
       capture,
       {},
       {{"x", otherLocation}, {"y", sameLocation}},
       "y"},
      {"both with serials: another serial does not pair by location",
       capture,
       {},
       {{"x", serialAndLocation}},
       std::nullopt},
      {"two with the capture's serial and vendor",
       capture,
       {},
       {{"x", sameSerial}, {"y", sameSerial}},
       std::nullopt},
      {"no identity of the capture device and no single link",
       std::nullopt,
       {},
       {{"y", sameSerial}},
       std::nullopt},
      {"no sound devices", capture, {"linked"}, {}, std::nullopt},
  };
  for (const Pairing& pairing : pairings) {
    SCOPED_TRACE(pairing.what);
    ScriptedDeviceIdentities system;
    if (pairing.captureIdentity) {
      system.identities[{"capture", DeviceKind::camera}] = *pairing.captureIdentity;
    }
    system.links["capture"] = pairing.linked;
    std::vector<DeviceInfo> among;
    for (const auto& [id, identity] : pairing.sounds) {
      among.push_back(soundDevice(id));
      if (identity) system.identities[{id, DeviceKind::sound}] = *identity;
    }
    const auto paired = system.pairedSound("capture", among);
    // Wrapped in an optional so that no pairing can be compared with an expected nullopt.
    EXPECT_EQ(paired ? std::optional<std::string>(paired->id) : std::nullopt, pairing.answer);
  }
}

TEST(DeviceIdentities, AnsweredByALinkWithoutAskingForIdentities) {
  ScriptedDeviceIdentities system;
  system.links["capture"] = {"linked"};
  const auto paired = system.pairedSound("capture", {soundDevice("linked")});
  ASSERT_TRUE(paired);
  EXPECT_EQ(*paired, soundDevice("linked"));
  EXPECT_EQ(system.identityCalls, 0);
}

}  // namespace
