// Sound found on the computer: a sound input of the sound server and an app playing through
// it, each added (they join no scene) and heard on the studio's meters.
#include "AddSourceEndToEndFixture.h"
#include "QovVovividir/EndToEnd/TonePlayer.h"
#include "Studio/Support/CatalogueDevices.h"

namespace {

using AddSourceEndToEnd::AddSourceEndToEndTest;
using AddSourceEndToEnd::TonePlayer;
using QovVovividir::AddKind;
using Kind = Studio::SavedInput::Kind;

class AddSourceEndToEndSound : public AddSourceEndToEndTest {
 protected:
  // A 1 kHz tone at half of full scale (−6 dBFS), a minute long.
  std::filesystem::path tone() const {
    return AddSourceEndToEnd::writeTone(home / "tone.raw", 1000, 0.5, sound.rate(), 60);
  }

  // From the chosen source on to Add, the input saved, in no scene, and its tone on the meter.
  void addAndHear(AddKind kind, Kind saved) {
    const auto added = addToWelcome();
    ASSERT_FALSE(HasFatalFailure());
    const std::optional<Studio::SavedInput> input = savedOf(saved);
    ASSERT_TRUE(input.has_value());
    EXPECT_FALSE(anySceneShows(input->source())) << "sound joins no scene";
    const std::optional<double> seconds = secondsToSound(input->source(), added);
    ASSERT_TRUE(seconds.has_value()) << "the tone is not on the meter; it reads "
                                     << rig->soundPage().meter(input->source()).value_or(-1);
    report(kind, *seconds, "sound");
    expectKeptOverReopening(*input, false);
  }
};

TEST_F(AddSourceEndToEndSound, ASoundInputIsFoundAddedAndItsToneMeters) {
  ASSERT_EQ(StudioFixtures::addMicrophone(sound, "desk"), "");
  const TonePlayer player(sound, tone(), home.path(), {});
  ASSERT_TRUE(player.started());
  ASSERT_NO_FATAL_FAILURE(startAdding(AddKind::sound));
  ASSERT_NO_FATAL_FAILURE(choose("desk mic"));
  grabChoosePage(AddKind::sound);
  addAndHear(AddKind::sound, Kind::sound);
}

TEST_F(AddSourceEndToEndSound, AnAppPlayingIsListedByItsNameAddedAndItsToneMeters) {
  const TonePlayer player(sound, tone(), home.path(),
                          {"application.id=org.example.Hymns", "application.name=Hymn player"});
  ASSERT_TRUE(player.started());
  // The list of apps is taken when the page opens: the player has connected first.
  ASSERT_TRUE(until([] {
    for (const Studio::SourceChoice& app : QovVovividir::AddChooseStep::runningApps()) {
      if (app.name == "Hymn player") return true;
    }
    return false;
  })) << "the player never reached the sound server";
  ASSERT_NO_FATAL_FAILURE(startAdding(AddKind::appSound));
  ASSERT_NO_FATAL_FAILURE(choose("Hymn player"));
  EXPECT_EQ(shown("addsource.lookagain"), nullptr) << "the apps are not looked for again";
  grabChoosePage(AddKind::appSound);
  addAndHear(AddKind::appSound, Kind::appSound);
}

}  // namespace
