/*
 * Takes the wizard from a preset's chosen cameras through the scenes and name pages to the final
 * Add, then checks what ended up in the church's saved inputs and scene layers. The tests act on
 * the sheet by object name and read the results from the rig, so both the page and the stored data
 * are covered. Every step depends on the page before it, since a widget that is not on the current
 * page counts as not shown. A successful Add closes and deletes the dialog, which the tests see as
 * a null pointer.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollArea>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Prepare/AddSource/Sheet/ScenePickTile.h"
#include "QovVovividir/Support/Grabs.h"
#include "SourcesAddSheetFixture.h"

namespace {

using namespace SourcesAddSheetFixtures;
using Event = Telemetry::TelemetryEvent;
using StreamBase::SceneID;
using StreamBase::SourceID;

// Opens the three-scene church before each test body, because openSheet needs a running rig. The
// helpers turn tiles, inputs and layers into plain lists, so that one comparison covers order and
// duplicates.
class SourcesAddSheetAddingTest : public SourcesAddSheetTest {
 protected:
  void SetUp() override {
    SourcesAddSheetTest::SetUp();
    openChurch();
  }

  // Which of the three scene tiles are on.
  std::vector<bool> tilesOn() const {
    std::vector<bool> on;
    for (const char* name : {"pickscenes.1", "pickscenes.2", "pickscenes.3"}) {
      auto* tile = shown<QAbstractButton>(name);
      // A tile that is not shown counts as off, so three times false would also come from the
      // wrong page. The tests read the page's line of text next to it to tell the two apart.
      on.push_back(tile != nullptr && tile->isChecked());
    }
    return on;
  }
  std::vector<std::string> savedNames() const {
    std::vector<std::string> names;
    for (const Studio::SavedInput& input : rig->inputs().all()) names.push_back(input.name);
    return names;
  }
  // The sources the scene's layers show, top first.
  std::vector<std::string> sourcesIn(const std::string& scene) const {
    // Inside this function the local list hides the fixture's shown() lookup.
    std::vector<std::string> shown;
    const auto names = rig->inputs().names();
    for (const SceneCore::Scene& each : rig->scenes()) {
      // An unknown scene id matches nothing and gives an empty list, not a failure.
      if (each.id != SceneID(scene)) continue;
      for (const SceneCore::Layer& layer : each.layers) {
        for (const SourceID& source : layer.sources()) {
          // A source without a saved input has no name and is left out. One that appears in
          // several layers is listed once for each, which lets the tests count doubles.
          if (names.contains(source)) shown.push_back(names.at(source));
        }
      }
    }
    return shown;
  }
  bool addedReported() const {
    return std::any_of(reports.begin(), reports.end(), [](const Event& event) {
      return event == Event::addSource(Step::added, SourceKind::camera);
    });
  }
};

TEST_F(SourcesAddSheetAddingTest, TheScenesPageTurnsScenesOnAndOffAndTheNamePageSaysWhere) {
  openSheet(
      {SceneID("sermon"), {}, {}, Preset{AddKind::camera, {camera("video7", "Hall camera")}}});
  // Until the choose step comes, the page lists what the preset chose.
  ViewTests::saveGrab(host(), "AddSource", "choose-chosen");
  // A preset with a choice opens on the choose page, so a single Next reaches the scenes page.
  click("addsource.next");
  EXPECT_EQ(tilesOn(), (std::vector<bool>{false, true, false})) << "the sheet's own scene";
  EXPECT_EQ(text("pickscenes.line"), "Nothing changes on air.");
  click("pickscenes.none");
  EXPECT_EQ(tilesOn(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(text("pickscenes.line"), "In no scene: it is only added to the app.");
  click("pickscenes.all");
  EXPECT_EQ(tilesOn(), (std::vector<bool>{true, true, true}));
  click("pickscenes.1");
  EXPECT_EQ(tilesOn(), (std::vector<bool>{false, true, true}));
  // The scenes come in the order of the show. With worship turned off, sermon and notices are
  // left.
  EXPECT_EQ(wizard().scenes(), (SourcesAddSheet::Scenes{SceneID("sermon"), SceneID("notices")}));
  ViewTests::saveGrab(host(), "AddSource", "scenes-chosen");

  click("addsource.next");
  EXPECT_EQ(text("addsource.addedto"), "Added to: sermon, notices");
  // A single source has a field with no number in its name; with several, the fields end in .1, .2
  // and so on.
  auto* name = shown<QLineEdit>("addsource.name");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "Hall camera");
  click("addsource.back");
  EXPECT_EQ(tilesOn(), (std::vector<bool>{false, true, true})) << "kept going back";
  click("pickscenes.none");
  click("addsource.next");
  EXPECT_EQ(text("addsource.addedto"), "Added to no scene");

  // Saved in no scene, under the name typed.
  name = shown<QLineEdit>("addsource.name");
  ASSERT_NE(name, nullptr);
  // Selecting first makes the typing replace the suggested "Hall camera" instead of adding to it.
  name->selectAll();
  QTest::keyClicks(name, "Hall");
  click("addsource.next");
  // The dialog deletes itself on close and the QPointer then turns null, so this means it was
  // closed, not just hidden.
  EXPECT_TRUE(dialog.isNull());
  EXPECT_EQ(savedNames().back(), "Hall");
  for (const char* scene : {"worship", "sermon", "notices"}) {
    const auto shownThere = sourcesIn(scene);
    EXPECT_EQ(std::count(shownThere.begin(), shownThere.end(), "Hall"), 0) << scene;
  }
  EXPECT_EQ(reports.back(), Event::addSource(Step::added, SourceKind::camera));
}

// Sources are added one by one, and those saved before the refused one stay saved. Here video7
// goes in, video0 is refused because the front camera has it, and video8 is not reached, which
// leaves two of the three choices.
TEST_F(SourcesAddSheetAddingTest, AfterARefusalAddGoesOnWithTheSourcesNotYetAdded) {
  openSheet({SceneID("worship"),
             {},
             {},
             Preset{AddKind::camera,
                    {camera("video7", "Hall camera"), camera("video0", "Front again"),
                     camera("video8", "Balcony camera")}}});
  click("addsource.next");
  click("addsource.next");
  EXPECT_EQ(text("addsource.addedto"), "Added to: worship");
  auto* third = shown<QLineEdit>("addsource.name.3");
  ASSERT_NE(third, nullptr);
  third->selectAll();
  QTest::keyClicks(third, "Balcony");
  click("addsource.next");

  ASSERT_FALSE(dialog.isNull()) << "stays open on the name page";
  EXPECT_EQ(text("addsource.problem"), "Front camera is already added.");
  ViewTests::saveGrab(host(), "AddSource", "name-refused");
  EXPECT_EQ(savedNames(),
            (std::vector<std::string>{"Front camera", "Side camera", "Sound desk", "Hall camera"}));
  // Nothing is reported for a partial add, even though one camera is already saved.
  EXPECT_FALSE(addedReported());
  // What is left to add is what the page shows now, with the name typed.
  EXPECT_EQ(wizard().chosen(), (std::vector<SourceChoice>{camera("video0", "Front again"),
                                                          camera("video8", "Balcony camera")}));
  EXPECT_EQ(wizard().names(), (std::vector<std::string>{"Front again", "Balcony"}));
  // The rows are numbered anew: the field that was .3 is now .2, and the text typed in it has
  // moved along.
  auto* last = shown<QLineEdit>("addsource.name.2");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->text(), "Balcony");

  // The front camera is freed; Add again saves the rest, and the hall camera only once.
  rig->inputs().removeSource(SourceID("camA"));
  settle();
  click("addsource.next");
  EXPECT_TRUE(dialog.isNull());
  // The front camera is gone from the head, the hall camera keeps its place from the first try,
  // and the remaining two follow in the order chosen.
  const std::vector<std::string> saved{"Side camera", "Sound desk", "Hall camera", "Front again",
                                       "Balcony"};
  EXPECT_EQ(savedNames(), saved);
  EXPECT_EQ(
      std::count(reports.begin(), reports.end(), Event::addSource(Step::added, SourceKind::camera)),
      1);
  const std::vector<std::string> layers = sourcesIn("worship");
  for (const char* added : {"Hall camera", "Front again", "Balcony"}) {
    EXPECT_EQ(std::count(layers.begin(), layers.end(), added), 1) << added;
  }

  // Read back as the next opening of the church finds them.
  endService();
  // The first rig has to be shut down and released before the same church is opened again, so that
  // the comparison reads stored data and not what was still in memory.
  rig->shutdown();
  rig.reset();
  open(std::nullopt);
  ASSERT_TRUE(eventually([&] { return rig->session().isReady(); }));
  EXPECT_EQ(savedNames(), saved);
  EXPECT_EQ(sourcesIn("worship"), layers);
}

TEST_F(SourcesAddSheetAddingTest, RemovingAChosenSourceFromTheListEndsItsTryOut) {
  openSheet({{}, {}, {}, Preset{AddKind::camera, {camera("video7", "Hall camera")}}});
  // A copy of the id, still usable for asking the engine after the wizard has dropped its trial.
  const std::optional<SourceID> tried = wizard().trial();
  ASSERT_TRUE(tried.has_value());
  ASSERT_TRUE(rig->engine().sources().entry(*tried).has_value());
  click("addsource.remove.Hall camera");
  EXPECT_TRUE(wizard().chosen().empty());
  EXPECT_EQ(wizard().trial(), std::nullopt);
  // Checks the engine as well as the wizard: forgetting the id alone would leave the tried camera
  // running.
  EXPECT_FALSE(rig->engine().sources().entry(*tried).has_value());
  auto* forward = shown<QAbstractButton>("addsource.next");
  ASSERT_NE(forward, nullptr);
  EXPECT_FALSE(forward->isEnabled());
}

TEST_F(SourcesAddSheetAddingTest, ALongNameWithLineBreaksStaysInItsFieldAndIsSaved) {
  // The text has 24 characters, so the loop stops after 417 rounds at 10,008 characters with as
  // many line breaks.
  std::string name;
  while (name.size() < 10'000) name += "Hall camera on the left\n";
  openSheet({{}, {}, {}, Preset{AddKind::camera, {camera("video7", name)}}});
  click("addsource.next");
  click("addsource.next");
  ASSERT_NE(shown<QLineEdit>("addsource.name"), nullptr);
  EXPECT_EQ(wizard().names(), std::vector<std::string>{name});
  EXPECT_EQ(host().size(), QSize(QovVovividir::AddSourceDialog::width, QovVovividir::AddSourceDialog::height));
  EXPECT_NE(shown("addsource.next"), nullptr) << "the Add button is not pushed out";
  ViewTests::saveGrab(host(), "AddSource", "name-long");
  click("addsource.next");
  EXPECT_TRUE(dialog.isNull());
  // Only the number of inputs is compared here: the church's own and one more.
  EXPECT_EQ(savedNames().size(), RigFixtures::churchInputs().size() + 1);
}

TEST_F(SourcesAddSheetAddingTest, ManyChosenSourcesShowARowEachInAListAtMost360High) {
  std::vector<SourceChoice> many;
  for (int at = 1; at <= 200; ++at) {
    many.push_back(camera("cam" + std::to_string(at), "Camera " + std::to_string(at)));
  }
  openSheet({{}, {}, {}, Preset{AddKind::camera, many}});
  click("addsource.next");
  click("addsource.next");
  auto* list = shown<QScrollArea>("addsource.names");
  ASSERT_NE(list, nullptr);
  EXPECT_LE(list->height(), 360);
  // Uses findChild and not shown(), because the rows only have to exist, scrolled into view or
  // not. The next line makes sure that there is no row too many.
  EXPECT_NE(host().findChild<QLineEdit*>("addsource.name.200"), nullptr);
  EXPECT_EQ(host().findChild<QLineEdit*>("addsource.name.201"), nullptr);
  EXPECT_EQ(host().size(), QSize(QovVovividir::AddSourceDialog::width, QovVovividir::AddSourceDialog::height));
  ViewTests::saveGrab(host(), "AddSource", "name-many");
}

}  // namespace
