// The layer inspector over a church's real studio: the numbers it sends and loads, the spots,
// presets and fits, the lock, the note of a scene not in Next, cropping in the Holding slide,
// the order buttons, and the sections' open state shared between inspectors and launches.
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QTest>

#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Layers/Inspector/CollapsibleSection.h"
#include "QovVovividir/Layers/Inspector/InspectorFixture.h"
#include "QovVovividir/Layers/Inspector/SectionHeader.h"
#include "QovVovividir/Layers/Inspector/SpotPicker.h"
#include "QovVovividir/Support/Grabs.h"
#include "SceneCore/Scene/Editing/Refusal.h"

namespace {

using InspectorFixtures::LayerID;
using QovVovividir::CollapsibleSection;
using QovVovividir::QovButton;
using QovVovividir::QovButtonStyle;

// Helpers over the shared inspector fixture. The tests act through the widgets, by typing and
// clicking, and then compare three things: the layer's box in the rig, the text in the fields and
// the sentence the rig last said.
class LayerPropertiesTest : public InspectorFixtures::InspectorTest {
 protected:
  // Types the text over what the field shows, then Return. What no key of a US keyboard types
  // comes as an input method's commit, as the desktop's input method sends it.
  void enter(const char* name, const QString& text) {
    QLineEdit& edit = field(name);
    edit.setFocus();
    edit.selectAll();
    bool keyed = true;
    // Printable ASCII runs from 0x20 to 0x7e. A single character outside it sends the whole text
    // down the input method branch.
    for (const QChar each : text) keyed = keyed && each.unicode() >= 0x20 && each.unicode() < 0x7f;
    if (keyed) {
      QTest::keyClicks(&edit, text);
    } else {
      // A commit string replaces the selection just as typed keys do, so both branches leave the
      // field holding only the new text. sendEvent() delivers it before Return is pressed.
      QInputMethodEvent typed;
      typed.setCommitString(text);
      QApplication::sendEvent(&edit, &typed);
    }
    QTest::keyClick(&edit, Qt::Key_Return);
    settle();
  }

  // The first id is the frontmost layer: moving a layer up lowers its index by one.
  std::vector<std::string> order() const {
    std::vector<std::string> ids;
    for (const Studio::LayerItem& each : rig->rows()) ids.push_back(each.id.rawValue);
    return ids;
  }

  CollapsibleSection& section(const char* title) const {
    return part<CollapsibleSection>(CollapsibleSection::identifier(title));
  }

  // Makes a std::string of the refusal's wording, so tests name the refusal and need not repeat
  // its text.
  static std::string sentence(SceneCore::Refusal refusal) {
    return std::string(SceneCore::sentence(refusal));
  }
};

TEST_F(LayerPropertiesTest, ReturnSendsOnlyAWholeNumberAndAlwaysShowsTheLayersValueAfter) {
  inspect(row("corner"));
  EXPECT_EQ(field("x").text(), "1344");
  EXPECT_EQ(field("y").text(), "756");
  EXPECT_EQ(field("width").text(), "480");
  EXPECT_EQ(field("height").text(), "270");
  struct Case {
    QString typed;
    double x;
  };
  // The order matters: each rejected text expects the starting 1344, so the two accepted ones come
  // last, as they move the layer. The long number is one more than a signed 64-bit integer can
  // hold.
  const Case cases[] = {
      {"12.5", 1344},    {" 5", 1344},          {"abc", 1344},
      {"", 1344},        {"--3", 1344},         {"+", 1344},
      {"9223372036854775808", 1344},           {QString::fromUtf8("\xef\xbc\x95"), 1344},
      {QString::fromUtf8("\xd9\xa5"), 1344},   {"+30", 30},
      {"007", 7},
  };
  for (const Case& each : cases) {
    enter("x", each.typed);
    EXPECT_EQ(box("corner").x, each.x) << each.typed.toStdString();
    // The field shows the layer's value, not the typed characters: "+30" turns into 30 and "007"
    // into 7.
    EXPECT_EQ(field("x").text(), QString::number(each.x)) << each.typed.toStdString();
  }
  EXPECT_EQ(rig->said(), std::nullopt) << "what does not read is dropped without a word";

  // A pasted megabyte of digits, past the field's own limit.
  field("y").setText(QString(1 << 20, '9'));
  // Return is pressed directly, since enter() would first type over the text that setText() put
  // there.
  QTest::keyClick(&field("y"), Qt::Key_Return);
  settle();
  EXPECT_EQ(box("corner").y, 756);
  EXPECT_EQ(field("y").text(), "756");
}

TEST_F(LayerPropertiesTest, AnUntouchedValueIsNotSentAndTheModelsLimitShowsAtOnce) {
  inspect(row("corner"));
  // Return on a loaded value must be dropped by the inspector itself. If it were sent, the studio
  // would answer with a sentence.
  QTest::keyClick(&field("x"), Qt::Key_Return);
  settle();
  EXPECT_EQ(rig->said(), std::nullopt) << "no \"nothing to change\" for an untouched field";

  // 5000 is limited to the canvas width of 1920. A box that wide fits only at x 0, so one sent
  // number changes two fields: x goes from 1344 to 0.
  enter("width", "5000");
  EXPECT_EQ(box("corner").width, 1920);
  EXPECT_EQ(field("width").text(), "1920");
  EXPECT_EQ(field("x").text(), "0") << "kept on the canvas";
}

TEST_F(LayerPropertiesTest, TabWalksTheNumbersAndTypingWaitsForReturnOrTheNextChange) {
  inspect(row("corner"));
  field("x").setFocus();
  for (const char* next : {"y", "width", "height"}) {
    // Tab goes to whichever widget has the focus now, so each step starts where the last one ended
    // and the loop tests the chain rather than single fields.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &field(next)) << next;
  }

  field("y").selectAll();
  QTest::keyClicks(&field("y"), "99");
  // The change is made to a different layer on purpose: it updates the rig while "99" is still
  // unsent in this layer's field.
  rig->layers().setFit(StreamBase::Fit::fill, LayerID("full"));
  settle();
  EXPECT_EQ(field("y").text(), "99") << "another layer's change loads nothing";
  EXPECT_EQ(box("corner").y, 756) << "typing alone sends nothing";

  // Now the inspected layer itself moves. Its new place wins over the unsent "99", and both
  // numbers become the spot's margin of 48.
  rig->layers().place(SceneCore::Spot::topLeft, LayerID("corner"));
  settle();
  EXPECT_EQ(field("x").text(), "48");
  EXPECT_EQ(field("y").text(), "48") << "the layer's own move loads the numbers";
}

TEST_F(LayerPropertiesTest, TheSpotPickerMarksTheLayersSpotAndPlacesIt) {
  inspect(row("full"));
  auto& spots = part<QovVovividir::SpotPicker>("layers.selected.spot");
  EXPECT_EQ(spots.active(), std::nullopt) << "a layer filling the canvas is at no spot";

  inspect(row("corner"));
  // The picker is looked up again after the second inspect() rather than reusing the reference
  // from the first inspector.
  auto& cornerSpots = part<QovVovividir::SpotPicker>("layers.selected.spot");
  // The box ends at 1344 + 480 = 1824 and 756 + 270 = 1026, leaving 96 and 54 to the canvas edges,
  // while the spot needs 48 on both sides.
  EXPECT_EQ(cornerSpots.active(), std::nullopt) << "near a corner is not at it";
  click("layers.selected.spot.bottomRight");
  EXPECT_EQ(cornerSpots.active(), SceneCore::Spot::bottomRight);
  // 1920 - 48 - 480 = 1392, and 1080 - 48 - 270 = 762 for y.
  EXPECT_EQ(field("x").text(), "1392");
  EXPECT_EQ(field("y").text(), "762");

  click("layers.selected.third");
  // A third of the 1920 wide canvas is 640.
  EXPECT_EQ(box("corner").width, 640);
  EXPECT_EQ(field("width").text(), "640");
  click("layers.selected.fullscreen");
  EXPECT_EQ(cornerSpots.active(), std::nullopt);
  EXPECT_EQ(field("height").text(), "1080");
}

TEST_F(LayerPropertiesTest, TheCurrentFitIsThePrimaryButton) {
  inspect(row("corner"));
  const auto kind = [this](const char* fit) {
    return part<QovButton>(QStringLiteral("layers.selected.fit.") + fit).buttonStyle().kind;
  };
  EXPECT_EQ(kind("fit"), QovButtonStyle::Kind::primary);
  EXPECT_EQ(kind("fill"), QovButtonStyle::Kind::secondary);
  // No button is offered for this fit, so findChild() must return null.
  EXPECT_FALSE(inspector->findChild<QWidget*>("layers.selected.fit.actualSize"));
  click("layers.selected.fit.stretch");
  // The model is checked as well as the buttons, since the colours alone would not prove that the
  // fit was sent.
  EXPECT_EQ(rig->layers().placement(LayerID("corner"))->fit, StreamBase::Fit::stretch);
  EXPECT_EQ(kind("stretch"), QovButtonStyle::Kind::primary);
  EXPECT_EQ(kind("fit"), QovButtonStyle::Kind::secondary);
}

TEST_F(LayerPropertiesTest, AnotherLayerLoadsItsNumbersEvenWhenItsBoxIsTheSame) {
  inspect(row("corner"));
  // Leaves an unsent 5 in the field. The twin has the same box as this layer, so an inspector that
  // reloads only when the box changes would keep showing 5.
  field("x").setText("5");
  inspector->setItem(row("twin"));
  settle();
  EXPECT_EQ(field("x").text(), "1344");
  enter("x", "100");
  // The number must go to the layer shown now and leave the earlier one where it was.
  EXPECT_EQ(box("twin").x, 100);
  EXPECT_EQ(box("corner").x, 1344);
}

TEST_F(LayerPropertiesTest, ALockedLayerKeepsItsPlaceButStillTakesOrders) {
  inspect(row("pinned"));
  EXPECT_TRUE(shows("layers.selected.locked"));
  CollapsibleSection& place = section("PLACE ON NEXT");
  EXPECT_FALSE(place.isEnabled());
  QTest::mouseClick(place.header(), Qt::LeftButton);
  EXPECT_TRUE(place.isOpen()) << "its chevron is dead too";
  // The layer is locked, so a press that got through would be refused with a sentence. Silence
  // therefore shows that nothing was sent.
  click("layers.selected.fullscreen");
  EXPECT_EQ(rig->said(), std::nullopt) << "nothing is sent from a disabled section";
  EXPECT_FALSE(shows("layers.selected.crop"));
  ViewTests::saveGrab(window, "Inspector", "locked");

  click("layers.selected.up");
  // In contrast to the disabled section, this press does reach the studio, which refuses it
  // because of the lock.
  EXPECT_EQ(rig->said(), sentence(SceneCore::Refusal::locked)) << "the order buttons send";
  const std::size_t before = order().size();
  click("layers.selected.duplicate");
  // Copying leaves the locked layer where it is, so it is allowed and adds one row.
  EXPECT_EQ(order().size(), before + 1);
}

TEST_F(LayerPropertiesTest, TheInspectorFollowsTheListedRowOfItsLayer) {
  inspect(row("corner"));
  EXPECT_FALSE(shows("layers.selected.locked"));
  // The lock is set on the rig and no item is handed to the inspector, which has to pick up the
  // new row by itself.
  rig->layers().lock(LayerID("corner"), true);
  settle();
  EXPECT_TRUE(shows("layers.selected.locked"));
  EXPECT_FALSE(section("PLACE ON NEXT").isEnabled());
  EXPECT_TRUE(section("ORDER").isEnabled());
  rig->layers().rename(LayerID("corner"), "Pulpit");
  settle();
  EXPECT_EQ(inspector->item().name, "Pulpit");
}

TEST_F(LayerPropertiesTest, TheOrderButtonsMoveCopyAndAskTheHostToRemove) {
  inspect(row("full"));
  ViewTests::saveGrab(window, "Inspector", "picture");
  // The layer starts at index 2, then goes up to 1, to the front at 0, down to 1 and to the back
  // as the last.
  EXPECT_EQ(order()[2], "full");
  click("layers.selected.up");
  EXPECT_EQ(order()[1], "full");
  click("layers.selected.front");
  EXPECT_EQ(order()[0], "full");
  click("layers.selected.down");
  EXPECT_EQ(order()[1], "full");
  click("layers.selected.back");
  EXPECT_EQ(order().back(), "full");
  const std::size_t before = order().size();
  click("layers.selected.duplicate");
  EXPECT_EQ(order().size(), before + 1);
  click("layers.selected.remove");
  // The button only reports the layer to the host's callback. The row count below must stay the
  // same, because the inspector removes nothing itself.
  EXPECT_EQ(removals, std::vector<LayerID>{LayerID("full")});
  EXPECT_EQ(order().size(), before + 1) << "removing is the host's";

  // Selects the layer first, so that the deselect button has something to undo.
  rig->layers().select(LayerID("full"));
  settle();
  click("layers.selected.deselect");
  EXPECT_EQ(rig->layers().selected(), std::nullopt);
}

TEST_F(LayerPropertiesTest, TheHoldingSlideRowCannotBeRemovedNorPlaced) {
  inspect(row("service-hold"));
  EXPECT_FALSE(shows("layers.selected.remove"));
  EXPECT_TRUE(shows("layers.selected.duplicate"));
  click("layers.selected.third");
  // Unlike a locked layer, this row keeps its placing buttons enabled: the press is sent, and the
  // studio is the one to refuse it.
  EXPECT_EQ(rig->said(), sentence(SceneCore::Refusal::holdingSlideIsFixed));
}

TEST_F(LayerPropertiesTest, AListedSceneNotInNextIsOnlyNotedForPlacing) {
  rig->switcher().cut();
  rig->switcher().putInNext(StreamBase::SceneID("other"));
  // After the cut another scene takes Next, and this lists the scene that still has the corner
  // layer. Its row can then be inspected while its scene is not in Next.
  rig->layers().showList(false);
  settle();
  inspect(row("corner"));
  EXPECT_TRUE(shows("layers.selected.putinnext"));
  EXPECT_FALSE(shows(CollapsibleSection::identifier("PLACE ON NEXT")));
  EXPECT_TRUE(shows("layers.selected.up"));
  ViewTests::saveGrab(window, "Inspector", "put-in-Next");

  // The inspector stays open while its scene returns to Next; the note and the placing section
  // must change places without a new inspect().
  rig->switcher().putInNext(StreamBase::SceneID("service"));
  settle();
  EXPECT_FALSE(shows("layers.selected.putinnext"));
  EXPECT_TRUE(shows(CollapsibleSection::identifier("PLACE ON NEXT")));
}

TEST_F(LayerPropertiesTest, ALayerGoneFromItsSceneLeavesOnlyTheOrderButtons) {
  inspect(row("corner"));
  // Removed behind the open inspector's back. It has no box left to place and its scene is still
  // in Next, so neither the section nor the note applies.
  rig->layers().remove(LayerID("corner"));
  settle();
  EXPECT_FALSE(shows(CollapsibleSection::identifier("PLACE ON NEXT")));
  EXPECT_FALSE(shows("layers.selected.putinnext"));
  EXPECT_TRUE(shows("layers.selected.up"));
}

TEST_F(LayerPropertiesTest, CropModeMovesToTheLayerWhoseCropIsPressed) {
  Studio::StackEditor& holding = rig->board().holding();
  inspect(holdingRow("welcome"), &holding);
  // With an editor passed in, the section has a different title, since the layer is placed in that
  // editor and not on Next.
  EXPECT_TRUE(shows(CollapsibleSection::identifier("PLACE")));
  EXPECT_FALSE(shows("layers.selected.seethrough")) << "a picture file is no NDI sender";
  EXPECT_EQ(part("layers.selected.crop").toolTip(), "Crop (C, or double-click the picture)");
  click("layers.selected.crop");
  // Crop mode is kept in the editor, not in the inspector, which is why it outlives the change of
  // layer below.
  EXPECT_EQ(holding.cropping(), LayerID("welcome"));
  EXPECT_TRUE(shows("layers.selected.crop.done"));
  EXPECT_FALSE(shows("layers.selected.crop"));
  ViewTests::saveGrab(window, "Inspector", "cropping");

  // The first layer is still in crop mode here. This inspector must offer Crop rather than Done,
  // and pressing it moves the mode over, as only one layer can have it.
  inspect(holdingRow("notice"), &holding);
  EXPECT_TRUE(shows("layers.selected.crop")) << "another layer is in crop mode";
  click("layers.selected.crop");
  EXPECT_EQ(holding.cropping(), LayerID("notice"));
  click("layers.selected.crop.done");
  EXPECT_EQ(holding.cropping(), std::nullopt);
  EXPECT_TRUE(shows("layers.selected.crop"));
}

TEST_F(LayerPropertiesTest, ClosingOrderClosesItInEveryInspectorAndForTheNextLaunch) {
  inspect(row("corner"));
  // A second inspector on the same rig, for a layer of the Holding slide, stands beside the first
  // so that closing a section in one can be seen in the other.
  auto holdingInspector = std::make_unique<QovVovividir::LayerProperties>(
      *rig, holdingRow("welcome"), [](const Studio::LayerItem&) {}, &rig->board().holding());
  // The layout makes the window its parent, but the unique_ptr still owns it, so it must be reset
  // before the window is destroyed.
  window.layout()->addWidget(holdingInspector.get());
  settle();
  auto& otherOrder = dynamic_cast<CollapsibleSection&>(*holdingInspector->findChild<QWidget*>(
      CollapsibleSection::identifier("ORDER")));
  QTest::mouseClick(section("ORDER").header(), Qt::LeftButton);
  EXPECT_FALSE(otherOrder.isOpen());
  EXPECT_FALSE(shows("layers.selected.up"));
  EXPECT_TRUE(section("PLACE ON NEXT").isOpen()) << "each section has its own state";
  // Both inspectors were built on this rig, so they go before it is shut down and released.
  holdingInspector.reset();
  inspector.reset();

  rig->shutdown();
  rig.reset();
  // Reads the same file through a new object, so the closed state can only have come back from
  // what was saved there.
  SetupStore::Defaults relaunched(folder / "defaults.json");
  rig = Studio::Rig::open(account, church, folders, lock, RigFixtures::churchInputs(),
                          [this](std::shared_ptr<SoundKit::SoundEngine>) { return maker; },
                          relaunched, Studio::SecretStore::memory(), false,
                          StreamBase::CanvasSize::hd, main, [](const auto&) {});
  // The new rig has to become ready before a scene can be put in Next, hence the wait.
  ASSERT_TRUE(eventually([&] { return rig->session().isReady(); }));
  rig->switcher().putInNext(StreamBase::SceneID("service"));
  settle();
  inspect(row("corner"));
  EXPECT_FALSE(section("ORDER").isOpen());
  EXPECT_TRUE(section("PLACE ON NEXT").isOpen());
  // The inspector goes before its rig. The rig was given the local defaults object, so it is taken
  // down here, before that object leaves scope.
  inspector.reset();
  rig->shutdown();
  rig.reset();
}

TEST_F(LayerPropertiesTest, TheControlsOfTheLayersKindComeFirst) {
  inspect(row("name"));
  QLineEdit& name = part<QLineEdit>("layers.selected.lowerthird.name");
  EXPECT_EQ(name.text(), "Anna Berg");
  name.setFocus();
  // Puts the cursor at the end without selecting, so the typed letter is appended and does not
  // replace the name.
  name.end(false);
  QTest::keyClicks(&name, "s");
  settle();
  EXPECT_EQ(rig->layers().lowerThird()->name, "Anna Bergs");
  EXPECT_TRUE(shows(CollapsibleSection::identifier("PLACE ON NEXT"))) << "a graphic is placed too";
}

TEST_F(LayerPropertiesTest, LabelsShrinkBeforeTheyAreCut) {
  // Narrowed before the inspector is made, so its labels are laid out for too little room from the
  // start.
  window.resize(200, 900);
  inspect(row("corner"));
  auto& reset = part<QovButton>("layers.selected.reset");
  // Below 1 the label has shrunk; 0.6 is the smallest scale accepted here.
  EXPECT_LT(reset.faceScale(), 1);
  EXPECT_GE(reset.faceScale(), 0.6);
}

}  // namespace
