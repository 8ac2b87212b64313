// The add-layer sheet over a church's real studio: the scene its wizard starts with for the
// live window and for a scene being edited, the content it hands on, and the live window's sheet
// closed by an existing camera picked as a new layer. The wizard itself is scripted: it notes
// what it is given and picks as the test says.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Time/Date.h"
#include "QovVovividir/Account/LiveParts.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Layers/List/AddLayerDialog.h"
#include "QovVovividir/Layers/List/AddLayerSheet.h"
#include "QovVovividir/Live/Sheets/LiveSheets.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::AddLayerSheet;
using QovVovividir::BrevaneContent;
using StreamBase::SceneID;
using Target = AddLayerSheet::Target;

// What the scripted wizard was made with.
struct Asked {
  // The scene the wizard was told to start with, which is separate from the scene the layer would
  // be added to.
  std::optional<SceneID> scene;
  std::optional<BrevaneContent> content;
  std::optional<SceneID> targetScene;  // none: the live target
  bool preset = false;
};

class AddLayerSheetTest : public SheetFixtures::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    // The show is saved before openReady() so that the studio opens with it.
    saveShow(LiveKeysFixtures::keyShow(3));
    openReady();
  }
  void TearDown() override {
    // Both were built over the rig, so they are dropped before the base fixture tears down.
    sheets.reset();
    sheet.reset();
    SheetTest::TearDown();
  }

  // Makes a wizard factory that stands in for the real one: each call appends an Asked, keeps the
  // closing callback in finish and returns an empty widget. It captures this, so it must not be
  // called after the fixture is gone.
  AddLayerSheet::Wizard scripted() {
    return [this](Studio::Rig&, const std::optional<SceneID>& scene,
                  const std::optional<BrevaneContent>& content,
                  const std::optional<Target>& layer,
                  const std::optional<AddLayerSheet::Preset>& preset, AddLayerSheet::Close done) {
      // The target scene starts as none and is filled in below only when the target holds a scene,
      // so none is what a live target leaves behind.
      Asked noted{scene, content, std::nullopt, preset.has_value()};
      EXPECT_TRUE(layer.has_value()) << "the sheet always adds a layer";
      if (layer) {
        if (const auto* edited = std::get_if<Target::Scene>(&layer->value)) {
          noted.targetScene = edited->id;
        }
      }
      asked.push_back(noted);
      // Only the latest wizard's callback is kept; calling finish() plays the part of that wizard
      // closing itself.
      finish = std::move(done);
      auto wizard = std::make_unique<QWidget>();
      wizard->setObjectName("wizard");
      return wizard;
    };
  }

  // The scene the sheet for that target starts its wizard with.
  std::optional<SceneID> startsWith(const Target& target,
                                    std::optional<BrevaneContent> content = std::nullopt) {
    // The sheet has to call the factory while it is being constructed, because the next line reads
    // the newest record without letting any events run.
    sheet = std::make_unique<AddLayerSheet>(*rig, target, std::nullopt, [] {}, content,
                                            scripted());
    return asked.back().scene;
  }

  // The names in the order of the rig's rows, so front() is the first row listed.
  std::vector<std::string> listedRows() const {
    std::vector<std::string> rows;
    for (const Studio::LayerItem& row : rig->rows()) rows.push_back(row.name);
    return rows;
  }

  std::vector<Asked> asked;
  AddLayerSheet::Close finish;
  std::unique_ptr<AddLayerSheet> sheet;
  // The model and the context are declared before the sheets built over them, so they also outlive
  // them.
  QovVovividir::LiveModel model;
  QovVovividir::LiveContext context;
  std::unique_ptr<QovVovividir::LiveSheets> sheets;
};

TEST_F(AddLayerSheetTest, TheLiveTargetStartsWithTheSceneTheLayerListShows) {
  // With nothing in Next there is no scene to list, which gives the case without a starting scene.
  rig->switcher().putInNext(std::nullopt);
  settle();
  ASSERT_EQ(rig->listing(), Studio::LayerListing::none());
  EXPECT_EQ(startsWith(Target::live()), std::nullopt);

  rig->switcher().putInNext(SceneID("worship"));
  settle();
  EXPECT_EQ(startsWith(Target::live()), SceneID("worship")) << "the scene in Next";

  // The cut takes worship from Next to Live, and sermon then fills Next. With two different scenes
  // in place, showList picks which one is listed: false for Live, true for Next.
  rig->switcher().cut();
  rig->switcher().putInNext(SceneID("sermon"));
  rig->layers().showList(false);
  settle();
  EXPECT_EQ(startsWith(Target::live()), SceneID("worship")) << "the scene on Live";
  rig->layers().showList(true);
  settle();
  EXPECT_EQ(startsWith(Target::live()), SceneID("sermon"));
  EXPECT_EQ(asked.back().targetScene, std::nullopt);
  EXPECT_FALSE(asked.back().preset);
}

TEST_F(AddLayerSheetTest, ASceneTargetStartsWithItsSceneWhateverTheLiveWindowShows) {
  // Worship is listed on purpose: a sheet that looked at the live window would start with it
  // instead of with notices.
  rig->switcher().putInNext(SceneID("worship"));
  settle();
  Studio::StackEditor& editor = rig->board().holding();
  EXPECT_EQ(startsWith(Target::scene(SceneID("notices"), editor)), SceneID("notices"));
  EXPECT_EQ(asked.back().targetScene, SceneID("notices"));
}

TEST_F(AddLayerSheetTest, TheContentIsHandedOnAsItIs) {
  bool signedIn = false;
  // The action only sets a flag, so the last check can tell that handing the content on never ran
  // it.
  const BrevaneContent signedOut{
      BrevaneContent::SignedOut{QovVovividir::SignInAction([&] { signedIn = true; })}};
  startsWith(Target::live(), signedOut);
  ASSERT_TRUE(asked.back().content.has_value());
  EXPECT_EQ(*asked.back().content, signedOut);
  // A second sheet without content, to show that nothing lingers from the first.
  startsWith(Target::live());
  EXPECT_EQ(asked.back().content, std::nullopt);
  EXPECT_FALSE(signedIn);
}

TEST_F(AddLayerSheetTest, AnExistingCameraPickedInTheLiveWindowIsAddedAndClosesTheSheet) {
  // The sermon, which shows only the side camera, in Next and listed.
  LiveKeysFixtures::noticesOnAirWorshipInNext(*rig);
  rig->switcher().putInNext(SceneID("sermon"));
  rig->layers().showList(true);
  // Replaces the function that makes the add-layer dialog, so the real LiveSheets opens a real
  // AddLayerDialog around the scripted wizard.
  QovVovividir::LiveSheets::Later later;
  later.addLayer = [this](Studio::Rig& studio, const QovVovividir::LiveContext& shown,
                          QovVovividir::LiveSheets::Close clearing, QWidget* parent) -> QDialog* {
    return new QovVovividir::AddLayerDialog(studio, Target::live(), shown.brevaneContent.get(),
                                            scripted(), std::move(clearing), parent);
  };
  sheets = std::make_unique<QovVovividir::LiveSheets>(
      window, main, *rig, model, context, QovVovividir::PINSheet::Forgot{},
      [] { return Platform::Date::now(); }, later);
  // The flag in the model is what opens the sheet: LiveSheets reacts to it once events have run.
  model.addLayer.set(true);
  settle();
  QDialog* shown = sheets->shown();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->objectName(), "addlayer");
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(asked.back().scene, SceneID("sermon"));

  // The wizard's pick of an existing camera, as the live target asks.
  const std::size_t before = listedRows().size();
  // The scripted wizard adds nothing itself, so the test adds the camera to the listed scene
  // directly.
  rig->inputs().add(StreamBase::SourceID("camA"), rig->listing());

  // The callback leads back to the clearing function LiveSheets passed in, so the flag is lowered
  // and the dialog goes. The pointer in shown must not be used after this.
  finish();
  settle();
  EXPECT_FALSE(model.addLayer.get());
  EXPECT_EQ(sheets->shown(), nullptr);
  EXPECT_EQ(listedRows().size(), before + 1);
  // The new layer is the first row of the list, above the ones already there.
  EXPECT_EQ(listedRows().front(), "Front camera");
}

TEST_F(AddLayerSheetTest, TheLiveWindowsSheetIsTheAddSourceWizardForALayer) {
  // Here the dialog comes from liveParts, so the real wizard is shown and not the scripted one.
  sheets = std::make_unique<QovVovividir::LiveSheets>(
      window, main, *rig, model, context, QovVovividir::PINSheet::Forgot{},
      [] { return Platform::Date::now(); }, QovVovividir::liveParts(main, *rig).sheets);
  model.addLayer.set(true);
  settle();
  QDialog* shown = sheets->shown();
  ASSERT_NE(shown, nullptr);
  // The title is looked up as a plain widget by its name and then cast, so the check below fails
  // both when it is absent and when it is of another type.
  auto* title = dynamic_cast<QovVovividir::WrappedText*>(
      shown->findChild<QWidget*>("addsource.title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Add layer");
  ViewTests::saveGrab(*shown, "Inspector", "add layer");
  QWidget* cancel = shown->findChild<QWidget*>("addsource.cancel");
  ASSERT_NE(cancel, nullptr);
  // Cancel must lower the same flag in the model as a finished pick does, or the sheet would stay
  // open.
  QTest::mouseClick(cancel, Qt::LeftButton, {}, cancel->rect().center());
  settle();
  EXPECT_FALSE(model.addLayer.get());
  EXPECT_EQ(sheets->shown(), nullptr);
}

}  // namespace
