/*
 * Checks how the destination form turns typed text into a destination that can be saved: what a
 * fresh form holds, what a change of kind replaces, which sentence a bad address or key gives, and
 * what the draft trims or leaves out. Text goes straight into the form's fields, and the results
 * are read back through its methods. Every test builds its own forms, so no state passes from one
 * to the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "OutputKit/Service/StreamService.h"
#include "Studio/Session/DestinationForm.h"

namespace {

using Studio::DestinationForm;
using Studio::SavedDestination;
using Kind = SavedDestination::Kind;
using OutputKit::StreamService;

const std::string schemeSentence =
    "The server address starts with rtmp:// or rtmps://, such as rtmps://live.example.com/app";

// The constructor fills in the kind's own name and address, so both are overwritten here. The
// default name matters: the sentences expected in AddressProblems begin with or are made from
// "Church".
DestinationForm formOf(Kind kind, const std::string& address, const std::string& name = "Church") {
  DestinationForm form(kind);
  form.address = address;
  form.name = name;
  return form;
}

TEST(DestinationForm, ANewFormStartsWithTheKindsNameAndStandardAddress) {
  struct Case {
    Kind kind;
    std::string name;
    std::string address;
  };
  // The expected addresses come from StreamService itself, so a changed preset that the form does
  // not follow fails here.
  for (const Case& each : std::vector<Case>{
           {Kind::youTube, "YouTube", StreamService::youTube("x").primary},
           {Kind::facebook, "Facebook", StreamService::facebook("x").primary},
           {Kind::custom, "Other server", ""}}) {
    const DestinationForm form(each.kind);
    EXPECT_EQ(form.name, each.name);
    EXPECT_EQ(form.address, each.address);
    EXPECT_EQ(DestinationForm::standardAddress(each.kind), each.address);
    EXPECT_EQ(form.key, "");
    // No id marks a form for a new destination; one built from a saved destination gives that
    // destination's id.
    EXPECT_EQ(form.editing(), std::nullopt);
  }
  EXPECT_EQ(DestinationForm::youTubeBackup(), *StreamService::youTube("x").backup);
  EXPECT_TRUE(DestinationForm::youTubeBackup().ends_with("?backup=1"));
}

TEST(DestinationForm, HelpNamesWhereEachPlatformShowsItsKey) {
  const auto youTube = DestinationForm::help(Kind::youTube);
  // The next lines dereference the optional, so the test has to stop here when there is no help.
  ASSERT_TRUE(youTube);
  EXPECT_EQ(youTube->title, "Where do I find this? YouTube Studio, Go live");
  EXPECT_TRUE(youTube->link.starts_with("https://")) << youTube->link;
  EXPECT_TRUE(youTube->link.ends_with("/channel/UC/livestreaming")) << youTube->link;
  const auto facebook = DestinationForm::help(Kind::facebook);
  ASSERT_TRUE(facebook);
  EXPECT_EQ(facebook->title, "Where do I find this? Facebook Live Producer");
  EXPECT_TRUE(facebook->link.starts_with("https://")) << facebook->link;
  EXPECT_TRUE(facebook->link.ends_with("/live/producer")) << facebook->link;
  // A server of the user's own has no platform page to point at.
  EXPECT_EQ(DestinationForm::help(Kind::custom), std::nullopt);
}

// The name is replaced only when it is empty or exactly the old kind's default. " YouTube" with
// its leading blank counts as typed and stays. The address gets no such care and is replaced each
// time.
TEST(DestinationForm, ChoosingAKindKeepsATypedNameAndTakesTheStandardAddress) {
  struct Case {
    const char* what;
    std::string name;
    Kind to;
    std::string becomes;
  };
  for (const Case& each : std::vector<Case>{{"default name", "YouTube", Kind::facebook, "Facebook"},
                                            {"typed name", "St Anne's", Kind::facebook, "St Anne's"},
                                            {"empty name", "", Kind::custom, "Other server"},
                                            {"padded default", " YouTube", Kind::custom, " YouTube"}}) {
    SCOPED_TRACE(each.what);
    DestinationForm form = formOf(Kind::youTube, "rtmps://typed.example.com/app", each.name);
    form.choose(each.to);
    EXPECT_EQ(form.kind, each.to);
    EXPECT_EQ(form.name, each.becomes);
    EXPECT_EQ(form.address, DestinationForm::standardAddress(each.to));
  }
  // The custom kind has an empty standard address, so choosing it clears the YouTube one and the
  // form at once asks for an address.
  DestinationForm custom(Kind::youTube);
  custom.choose(Kind::custom);
  EXPECT_EQ(custom.address, "");
  EXPECT_EQ(custom.addressProblem(), "Type the server address.");
}

TEST(DestinationForm, AddressProblems) {
  struct Case {
    Kind kind;
    std::string address;
    std::optional<std::string> problem;
  };
  for (const Case& each : std::vector<Case>{
           {Kind::custom, "", "Type the server address."},
           {Kind::custom, " \n\t ", "Type the server address."},
           {Kind::custom, "https://example.com/app", schemeSentence},
           {Kind::custom, "example.com/app", schemeSentence},
           {Kind::custom, "rtmp:/example.com/app", schemeSentence},
           {Kind::custom, "rtmp://", schemeSentence},
           {Kind::custom, "rtmp://example .com/app", schemeSentence},
           // Capitals, blanks around it: the prefix rule reads it in lower case, trimmed.
           {Kind::custom, "RTMPS://Ingest.Example.com/app", std::nullopt},
           {Kind::custom, "  rtmps://example.com:4443/app \n", std::nullopt},
           {Kind::custom, "rtmp://10.0.0.5/live", std::nullopt},
           // The service's own check: no application path, an insecure platform address.
           {Kind::custom, "rtmps://example.com", StreamService::unreadableAddressSentence("Church")},
           {Kind::youTube, "rtmp://example.com/live2",
            "Church takes secure connections only. Its address starts with rtmps://"},
           {Kind::facebook, "rtmps://example.com/rtmp/", std::nullopt},
           {Kind::youTube, DestinationForm::standardAddress(Kind::youTube), std::nullopt}}) {
    // The quotes make leading and trailing blanks visible in a failure message.
    SCOPED_TRACE("\"" + each.address + "\"");
    const DestinationForm form = formOf(each.kind, each.address);
    EXPECT_EQ(form.addressProblem(), each.problem);
    // Only the refusing direction is checked: a new form also needs a key before it can be saved,
    // and these forms hold none.
    if (each.problem) {
      EXPECT_FALSE(form.canSave());
    }
  }
}

TEST(DestinationForm, TheDraftTrimsAndLeavesAStandardAddressOut) {
  // A platform form left on its standard server streams to the preset's two servers.
  DestinationForm youTube(Kind::youTube);
  // The blanks must be trimmed before the comparison with the standard address; otherwise this
  // would be kept as an address of the user's own.
  youTube.address = "  " + youTube.address + "\n";
  const SavedDestination standard = youTube.draft();
  // Leaving the address out is what keeps the backup server: service() then builds from the
  // preset, which has one.
  EXPECT_EQ(standard.address, std::nullopt);
  ASSERT_TRUE(standard.service());
  EXPECT_EQ(standard.service()->backup, StreamService::youTube("x").backup);

  const SavedDestination typed =
      formOf(Kind::custom, "  rtmps://example.com/app  ", "  Our server \t").draft();
  EXPECT_EQ(typed.address, Platform::Url("rtmps://example.com/app"));
  EXPECT_EQ(typed.name, "Our server");
  // A name of blanks falls back to the kind's name. The draft is also made with an empty address
  // here, so calling draft() does not depend on the form being ready to save.
  EXPECT_EQ(formOf(Kind::facebook, "", " \n").draft().name, "Facebook");
  // Each draft of a new form has a fresh id.
  EXPECT_NE(youTube.draft().id, youTube.draft().id);
}

TEST(DestinationForm, AFormForASavedDestinationShowsItAndKeepsItsId) {
  const SavedDestination plain("id-1", Kind::youTube, "Main");
  // A saved destination without an address shows the standard one, and draft() must turn that back
  // into no address to compare equal.
  DestinationForm form(plain);
  EXPECT_EQ(form.editing(), "id-1");
  EXPECT_EQ(form.name, "Main");
  EXPECT_EQ(form.address, DestinationForm::standardAddress(Kind::youTube));
  // The key field starts empty for a saved destination as well.
  EXPECT_EQ(form.key, "");
  EXPECT_EQ(form.draft(), plain) << "saved unchanged, it keeps no address";

  const SavedDestination own("id-2", Kind::custom, "Own", Platform::Url("rtmp://example.com/live"));
  EXPECT_EQ(DestinationForm(own).address, "rtmp://example.com/live");
  EXPECT_EQ(DestinationForm(own).draft(), own);
}

TEST(DestinationForm, OnlyANewDestinationNeedsAKey) {
  const std::string long64k(65536, 'k');
  struct Case {
    bool editing;
    std::string key;
    std::optional<std::string> newKey;
    std::optional<std::string> problem;
  };
  // Blanks around a key are cut but those inside stay: "  ab cd\n" becomes "ab cd". When editing,
  // a blank key is no problem and gives no new key.
  for (const Case& each : std::vector<Case>{
           {false, "", std::nullopt, "Paste the stream key."},
           {false, " \n\t", std::nullopt, "Paste the stream key."},
           {false, "  ab cd\n", "ab cd", std::nullopt},
           {false, long64k, long64k, std::nullopt},
           {true, "", std::nullopt, std::nullopt},
           {true, "   ", std::nullopt, std::nullopt},
           {true, " new ", "new", std::nullopt}}) {
    // Ten characters are enough to tell the cases apart and keep the 65,536-character key out of
    // the message.
    SCOPED_TRACE(std::to_string(each.editing) + " \"" + each.key.substr(0, 10) + "\"");
    DestinationForm form = each.editing
                               ? DestinationForm(SavedDestination("id", Kind::youTube))
                               : DestinationForm(Kind::youTube);
    form.key = each.key;
    EXPECT_EQ(form.newKey(), each.newKey);
    EXPECT_EQ(form.keyProblem(), each.problem);
    // Both ways of building the form start on YouTube's standard address, which has no problem, so
    // the key alone decides here.
    EXPECT_EQ(form.canSave(), !each.problem);
  }
}

}  // namespace
