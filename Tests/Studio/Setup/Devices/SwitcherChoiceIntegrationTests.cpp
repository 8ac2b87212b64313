/*
 * Checks what follows when a picture input is chosen as the switcher: the roles, a sound input
 * added for a capture card, the note about missing sound and the question about the mix. The
 * devices are simulated, video through a udev testbed and sound through a PulseAudio daemon of the
 * test's own, and the device catalogue reads both. Each case opens a church with a list of saved
 * inputs, calls chooseSwitcher and then compares roles, inputs and messages. The counts in told
 * add up over a case, so each expected value is a total since the church was opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Support/CatalogueDevices.h"
#include "../SetupActionsFixture.h"
#include "InputKit/Runtime/CaptureCard.h"
#include "InputKit/Runtime/DeviceCatalog.h"
#include "InputKit/Runtime/UdevTestbed.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"

namespace {

using namespace SetupActionsFixtures;

// The name under /dev/v4l/by-id. The saved "card" input uses it as its device id, and the testbed
// offers the same name as a link to video0, which is how the two are matched.
const std::string cardByID = "usb-Elgato_Cam_Link_4K_0004560D4B000-video-index0";

// A computer with a capture card on USB whose sound the sound server lists as its own input,
// a camera built in, and a sound desk, as udev and the sound server tell the device catalogue.
class SwitcherChoiceTest : public SetupActionsTest {
 protected:
  // The first two checks stop the case before it works with real devices or a sound server that
  // did not start. The catalogue is set last, after the testbed and the daemon hold all the
  // devices.
  void SetUp() override {
    ASSERT_TRUE(InputKitTests::UdevTestbed::isMocked()) << "run under tools/umockdev-run.sh";
    ASSERT_EQ(sound.failure(), "");
    SetupActionsTest::SetUp();
    const InputKitTests::CaptureCard card = InputKitTests::addCaptureCard(testbed);
    testbed.add("video4linux", "video0", card.capture, {{"name", "Cam Link 4K: Cam Link 4K"}},
                {{"DEVNAME", "/dev/video0"},
                 {"ID_V4L_CAPABILITIES", ":capture:"},
                 {"DEVLINKS", "/dev/v4l/by-id/" + cardByID}});
    StudioFixtures::addCamera(testbed, "video3", "Integrated Camera");
    ASSERT_EQ(InputKitTests::addCardSound(sound, card), "");
    ASSERT_EQ(StudioFixtures::addMicrophone(sound, "desk"), "");
    catalog = InputKit::DeviceCatalog(InputKit::DeviceCatalog::Sessions{sound.server(), ":4711"});
  }

  // The built-in camera, the capture card and the sound desk, and `more` after them.
  static List churchWith(List more = {}) {
    // The order matters to the cases, which compare whole id lists and expect an added input at
    // the end.
    List list = {record("camA", "Front camera", Kind::camera, "video3", "Integrated Camera"),
                 record("card", "Switcher", Kind::camera, cardByID, "Cam Link 4K"),
                 record("mic", "Sound desk", Kind::sound, "desk", "desk mic", 1)};
    list.insert(list.end(), more.begin(), more.end());
    return list;
  }

  InputKitTests::UdevTestbed testbed;
  TestSupport::PulseAudioDaemon sound{"tessary_switcher", 48000};
};

// Goes from card to camera and back to card, so that adding the sound, leaving it in place and
// finding it again are all seen in one church.
TEST_F(SwitcherChoiceTest, ACaptureCardBringsItsOwnSoundAndACameraWithoutOneGetsTheNote) {
  openChurch(churchWith());
  setup->chooseSwitcher(SourceID("card"));
  EXPECT_EQ(role("card"), InputRole::switcher);
  ASSERT_EQ(inputs->all().size(), 4u);
  const SavedInput added = inputs->all().back();
  EXPECT_EQ(added.kind, Kind::sound);
  EXPECT_EQ(added.deviceID, "cam_link_sound");
  EXPECT_EQ(added.name, "Cam Link 4K Audio");
  EXPECT_EQ(engine->sources().entry(SourceID("card"))->pairedSound, added.source());
  // Loading from the church again shows that the new input was saved and not only held in memory.
  EXPECT_EQ(Studio::SavedInputs::load(*church).list, inputs->all());
  ASSERT_TRUE(setup->mixChoices()) << "the desk is on";
  EXPECT_EQ(InputActionsFixtures::ids(*setup->mixChoices()),
            (std::vector<std::string>{"mic", added.id}));
  EXPECT_EQ(setup->soundNote(), std::nullopt);
  EXPECT_EQ(told, (Told{0, 1, 0}));
  EXPECT_EQ(said, std::nullopt);

  setup->chooseSwitcher(SourceID("camA"));
  EXPECT_EQ(role("camA"), InputRole::switcher);
  EXPECT_EQ(role("card"), InputRole::camera);
  EXPECT_EQ(setup->mixChoices(), std::nullopt) << "choosing again closes the question";
  EXPECT_EQ(setup->soundNote(), std::string(InputKit::SourceRegistry::noSound));
  // The card's sound stays in the list although the card is no longer the switcher: three inputs
  // at the start plus the one added.
  EXPECT_EQ(inputs->all().size(), 4u);
  EXPECT_EQ(told, (Told{0, 2, 1}));

  // Its sound is in the catalogue now: nothing is added again.
  setup->chooseSwitcher(SourceID("card"));
  EXPECT_EQ(role("card"), InputRole::switcher);
  EXPECT_EQ(role("camA"), InputRole::camera);
  EXPECT_EQ(inputs->all().size(), 4u);
  EXPECT_EQ(setup->soundNote(), std::nullopt);
  EXPECT_EQ(setup->mixChoices(), std::nullopt);
  EXPECT_EQ(told, (Told{0, 2, 2}));
  EXPECT_EQ(setup->switcher()->id, "card");
}

// "lectern" already uses cam_link_sound, the very device that would be added for the card. The
// card is therefore treated as having no sound: no second input on the same device, and the note
// is shown.
TEST_F(SwitcherChoiceTest, ASoundDeviceAnotherInputTakesIsNotTheSwitchers) {
  const SavedInput lectern =
      record("lectern", "Lectern", Kind::sound, "cam_link_sound", "Cam Link 4K Audio", 2);
  openChurch(churchWith({lectern}));
  setup->chooseSwitcher(SourceID("card"));
  EXPECT_EQ(role("card"), InputRole::switcher);
  EXPECT_EQ(InputActionsFixtures::ids(inputs->all()),
            (std::vector<std::string>{"camA", "card", "mic", "lectern"}))
      << "nothing added";
  EXPECT_EQ(setup->soundNote(), std::string(InputKit::SourceRegistry::noSound));
  EXPECT_EQ(told, (Told{0, 0, 1}));
}

TEST_F(SwitcherChoiceTest, AnIdThatIsNoPictureInputBecomesTheSwitcherAndNothingElseHappens) {
  openChurch(churchWith());
  setup->chooseSwitcher(SourceID("camA"));
  // The note must be there first, or its absence after the next choice would prove nothing.
  ASSERT_TRUE(setup->soundNote());
  setup->chooseSwitcher(SourceID("mic"));
  EXPECT_EQ(role("mic"), InputRole::switcher);
  EXPECT_EQ(role("camA"), InputRole::camera);
  EXPECT_EQ(setup->soundNote(), std::nullopt);
  EXPECT_EQ(inputs->all().size(), 3u);
  // The role is stored for "mic" all the same, as checked above; switcher() looks only among
  // picture inputs and so finds none.
  EXPECT_EQ(setup->switcher(), std::nullopt) << "no picture input holds the role";
  EXPECT_EQ(told, (Told{0, 0, 2}));
}

TEST_F(SwitcherChoiceTest, AnswersOfANewerBuildLetTheRolesChangeButNotTheCatalogueGrow) {
  // Saved before the church is opened, so that the opening meets the newer answers.
  saveNewerAnswers(answers(Switching::switcher));
  openChurch(churchWith());
  setup->chooseSwitcher(SourceID("card"));
  EXPECT_EQ(role("card"), InputRole::switcher);
  // The card's sound would have been the fourth input. The read-only sentence is said in its
  // place, and with nothing added there is no mix to ask about.
  EXPECT_EQ(inputs->all().size(), 3u);
  EXPECT_EQ(said, std::string(Studio::SavedInputs::readOnlySentence));
  EXPECT_EQ(setup->mixChoices(), std::nullopt);
}

}  // namespace
