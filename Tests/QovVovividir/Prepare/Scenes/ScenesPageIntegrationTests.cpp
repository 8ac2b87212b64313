// The Scenes page over a church's real studio: its columns and their widths, the picture's
// room, which inspector stands beside the centre, "Add layer", the preview given up when the
// page is left, and pages of odd sizes, long and strange names and large shows.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include <string>
#include <vector>

#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Pieces/SourceMarks/KindCard.h"
#include "QovVovividir/Layers/Inspector/PropertiesRegion.h"
#include "QovVovividir/Kit/Sheets/TextSheet.h"
#include "QovVovividir/Prepare/Scenes/AddSceneSheet.h"
#include "QovVovividir/Prepare/Scenes/ScenesAddLayer.h"
#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "QovVovividir/Prepare/Scenes/ScenesInspector.h"
#include "QovVovividir/Prepare/Scenes/ScenesPageFixture.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddSheet.h"
#include "QovVovividir/Layers/Placement/StackPicture.h"
#include "QovVovividir/Layers/List/StackRows.h"
#include "QovVovividir/Layers/Inspector/LayerProperties.h"
#include "SceneCore/ShowBuilders.h"

namespace {

using SceneCore::Layer;
using ScenesFixtures::namedScene;
using ShowBuilders::graphic;
using ShowBuilders::hidden;
using ShowBuilders::picture;
using StreamBase::LayerID;
using StreamBase::SceneID;

// The order of service of a small church: a welcome on the front camera, the sermon on the
// side camera with a lower third, and the prayers on the wide camera that no other scene uses.
std::vector<SceneCore::Scene> sundayScenes() {
  // The tests pick, select and rename by these ids. With nothing picked, the first scene,
  // "welcome", is the one shown.
  return {
      namedScene("welcome", "Welcome", "Welcome", {picture("front", "camA")}),
      namedScene("sermon", "Sermon", "Sermon",
                 {graphic("name", SceneCore::GraphicKind::lowerThird), picture("side", "camB")}),
      namedScene("prayers", "Prayers", "Prayers", {picture("wide", "camC")})};
}

// Adds lookups for the centre and the inspectors to the shared fixture of the same name. They give
// null, false or an empty string when a part is absent, so tests can check absence as well as
// presence.
class ScenesPageTest : public ScenesPageFixtures::ScenesPageTest {
 protected:
  QWidget* emptyLine() const { return named<QWidget>("scenes.empty"); }
  QovVovividir::OneLineText* titleLine() const {
    return named<QovVovividir::OneLineText>("scenes.title");
  }
  std::string title() const {
    return titleLine() != nullptr ? titleLine()->text().toStdString() : std::string();
  }
  // Null when the page has no region and also when the region holds another kind of inspector, so
  // null means that no layer's settings stand there.
  QovVovividir::LayerProperties* layerInspector() const {
    QovVovividir::PropertiesRegion* region = page->region();
    return region != nullptr ? dynamic_cast<QovVovividir::LayerProperties*>(region->inspector())
                             : nullptr;
  }
  // The inspector may exist and yet be hidden behind a layer's, so both existence and visibility
  // within the page are asked.
  bool sceneInspectorShown() const {
    return page->inspector() != nullptr && page->inspector()->isVisibleTo(page.get());
  }
  // Takes a source the engine knows, such as "camC", since the entry is used without a check.
  StreamBase::InputKey keyOf(const std::string& source) const {
    return rig->engine().sources().entry(StreamBase::SourceID(source))->key();
  }
};

TEST_F(ScenesPageTest, WithoutScenesTheListStandsBesideAnInvitationAndNothingElse) {
  openScenes({namedScene("only", "Only", "Welcome")});
  makePage();
  // The scene goes after the page is made, so the page has to take down a centre it had already
  // built.
  rig->board().remove(SceneID("only"));
  settleAll();
  ASSERT_TRUE(rig->scenes().empty());

  ASSERT_TRUE(visible("scenes.empty"));
  auto* invitation = named<QLabel>("scenes.empty");
  EXPECT_EQ(invitation->text().toStdString(), "No scenes yet. Add a scene.");
  // Plain text, so the words are shown as written and never read as markup.
  EXPECT_EQ(invitation->textFormat(), Qt::PlainText);
  EXPECT_TRUE(page->list().isVisibleTo(page.get()));
  // The centre's parts must be gone, not just hidden, so the accessors are expected to give null.
  EXPECT_EQ(page->picture(), nullptr);
  EXPECT_EQ(page->inspector(), nullptr);
  EXPECT_EQ(page->rows(), nullptr);
  EXPECT_EQ(named<QWidget>("scenes.picture"), nullptr);
  EXPECT_FALSE(visible("scene.inspector"));
  // The invitation takes all the room right of the list.
  const QRect list = placeOf(page->list());
  const QRect rest = placeOf(*emptyLine());
  // QRect::right() is the last pixel inside, hence the 1. On the 1440 page the list covers 32 to
  // 251, and after a gap of 16 the invitation starts at 268.
  EXPECT_EQ(rest.left(), list.right() + 1 + 16);
  // The right margin is 32, so the last pixel is 1440 - 32 - 1 = 1407.
  EXPECT_EQ(rest.right(), page->width() - 32 - 1);
  grab("empty");

  // A scene added brings the centre and the scene's settings.
  rig->board().addScene("Sermon");
  settleAll();
  EXPECT_FALSE(visible("scenes.empty"));
  ASSERT_NE(page->picture(), nullptr);
  EXPECT_TRUE(sceneInspectorShown());
}

// A page width with the list and inspector widths expected on it.
struct Widths {
  int page;
  int list;
  int inspector;
};

TEST_F(ScenesPageTest, TheSideColumnsWidenOnAPageOf1600OrMore) {
  openScenes(sundayScenes());
  // 1599 and 1600 stand on either side of the step; the other two are a common narrow page and a
  // wide one.
  for (const Widths& widths : {Widths{1599, 220, 300}, Widths{1600, 260, 340},
                               Widths{1440, 220, 300}, Widths{2560, 260, 340}}) {
    makePage({widths.page, 900});
    ASSERT_EQ(page->width(), widths.page);
    EXPECT_EQ(page->list().width(), widths.list) << widths.page;
    ASSERT_NE(page->inspector(), nullptr);
    EXPECT_EQ(page->inspector()->width(), widths.inspector) << widths.page;
    // The inspector stands at the right margin; the centre fills what is between.
    const QRect inspector = placeOf(*page->inspector());
    // On a page of 1600 the inspector's last pixel is 1567, which leaves the margin of 32.
    EXPECT_EQ(inspector.right(), widths.page - 32 - 1) << widths.page;
    EXPECT_EQ(placeOf(page->list()).topLeft(), QPoint(32, 32));
    if (widths.page == 1440 || widths.page == 1600) {
      grab("scene-" + std::to_string(widths.page));
    }
  }
  // The widths follow the page as it is resized.
  page->resize(1599, 900);
  settleAll();
  EXPECT_EQ(page->list().width(), 220);
  EXPECT_EQ(page->inspector()->width(), 300);
}

TEST_F(ScenesPageTest, ThePictureKeepsTheCanvasShapeWithinItsRoomCentredInTheColumn) {
  openScenes(sundayScenes());
  makePage({1440, 1000});
  ASSERT_NE(page->picture(), nullptr);
  // The reference is held through the resizes below, which relies on the page keeping this same
  // picture.
  QovVovividir::StackPicture& picture = *page->picture();
  // 1440 less the margins, the list, the inspector and their gaps leaves 824 pt; 0.45 of the
  // height is 450, which holds a picture of 800.
  EXPECT_EQ(picture.size(), QSize(800, 450));
  // The layer rows fill the centre column, so their middle serves as the column's middle.
  EXPECT_EQ(placeOf(picture).center().x(), placeOf(*named<QWidget>("scene.layers")).center().x());

  // 0.45 of 1400 would allow a height of 630 and so a width of 1120. The limit of 960 decides
  // instead, and the height follows as 540.
  page->resize(2400, 1400);
  settleAll();
  EXPECT_EQ(picture.size(), QSize(960, 540)) << "never wider than 960";

  // A smaller page: the picture's height holds nothing up.
  page->resize(1440, 700);
  settleAll();
  ASSERT_EQ(page->height(), 700);
  // 0.45 of 700 is 315: the picture shrinks with the page and does not hold it at its former
  // height.
  EXPECT_EQ(picture.height(), 315);
  EXPECT_LE(picture.width(), 960);
  EXPECT_EQ(&picture, page->picture()) << "a resize keeps the picture";
}

TEST_F(ScenesPageTest, TheCentreFollowsTheShownSceneAndKeepsItsPartsWhileTheSceneStays) {
  std::vector<SceneCore::Scene> scenes = sundayScenes();
  scenes.push_back(namedScene("nameless", "", "Offering"));
  openScenes(scenes);
  makePage();
  // Nothing is picked yet, so the first scene is shown.
  EXPECT_EQ(title(), "What Welcome looks like");
  ASSERT_NE(page->rows(), nullptr);
  EXPECT_EQ(page->rows()->rows().size(), 2u) << "the camera and the Holding slide";
  QovVovividir::StackPicture* picture = page->picture();

  // An edit of the shown scene changes the rows in place.
  editor().rename(LayerID("front"), "Pulpit");
  settleAll();
  EXPECT_EQ(page->picture(), picture);
  EXPECT_EQ(page->rows()->rows().front().name, "Pulpit");

  rig->board().pick(SceneID("sermon"));
  settleAll();
  EXPECT_EQ(title(), "What Sermon looks like");
  // The lower third, the side camera and the Holding slide.
  EXPECT_EQ(page->rows()->rows().size(), 3u);
  // The picture must edit the sermon's layers as well, or dragging in it would change the scene
  // shown before.
  EXPECT_EQ(page->picture()->editor().stack(), SceneCore::StackID::scene(SceneID("sermon")));

  // A scene without a name is shown by its type.
  rig->board().pick(SceneID("nameless"));
  settleAll();
  EXPECT_EQ(title(), "What Offering looks like");
}

TEST_F(ScenesPageTest, AScenesAddedOrRenamedInTheListIsWhatTheCentreShows) {
  openScenes(sundayScenes());
  makePage();
  click("scenes.add");
  QovVovividir::AddSceneSheet* adding = page->list().addSceneSheet();
  ASSERT_NE(adding, nullptr);
  ViewTests::saveGrab(*adding, "Scenes", "add-scene-sheet");
  QWidget* card = adding->card("Baptism");
  ASSERT_NE(card, nullptr);
  QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
  settleAll();
  ASSERT_EQ(rig->scenes().size(), 4u);
  // Welcome is shown at index 0, so the new scene comes in at index 1 and becomes the shown one.
  EXPECT_EQ(rig->scenes()[1].type, "Baptism") << "just after the shown scene";
  EXPECT_EQ(shown().id, rig->scenes()[1].id);
  EXPECT_EQ(title(), "What Baptism looks like");
  EXPECT_EQ(page->rows()->rows().size(), 1u) << "its Holding slide layer alone";

  // Row positions count from 1, so this is the Baptism scene just added.
  chooseRowMenu(2, "Rename");
  QovVovividir::TextSheet* renaming = page->list().renameSheet();
  ASSERT_NE(renaming, nullptr);
  // The field opens with the present name. Selecting it all makes the typed name replace it
  // instead of adding to it.
  renaming->field().selectAll();
  QTest::keyClicks(&renaming->field(), "Baptism of Ada");
  ViewTests::saveGrab(*renaming, "Scenes", "rename-sheet");
  QTest::mouseClick(&renaming->confirm(), Qt::LeftButton, {}, renaming->confirm().rect().center());
  settleAll();
  EXPECT_EQ(title(), "What Baptism of Ada looks like");
}

TEST_F(ScenesPageTest, ASelectedRowBringsItsInspectorInPlaceOfTheScenesSettings) {
  openScenes(sundayScenes());
  rig->board().pick(SceneID("sermon"));
  makePage({1600, 900});
  EXPECT_TRUE(sceneInspectorShown());
  EXPECT_EQ(layerInspector(), nullptr);

  // editor() belongs to the scene shown at that moment, so the sermon has to be picked before one
  // of its layers can be selected.
  editor().select(LayerID("side"));
  settleAll();
  ASSERT_NE(layerInspector(), nullptr);
  EXPECT_EQ(layerInspector()->item().id, LayerID("side"));
  EXPECT_FALSE(sceneInspectorShown());
  grab("layer-selected");

  // Another row: the same inspector, told the new row.
  QovVovividir::LayerProperties* inspector = layerInspector();
  editor().select(LayerID("name"));
  settleAll();
  EXPECT_EQ(layerInspector(), inspector);
  EXPECT_EQ(layerInspector()->item().id, LayerID("name"));

  // Another scene: its own centre and no layer inspector until one of its rows is selected.
  rig->board().pick(SceneID("welcome"));
  settleAll();
  EXPECT_EQ(layerInspector(), nullptr);
  EXPECT_TRUE(sceneInspectorShown());

  // Each scene keeps its own selection, so the layer's inspector returns without a new select.
  rig->board().pick(SceneID("sermon"));
  settleAll();
  ASSERT_NE(layerInspector(), nullptr) << "the sermon's selection is its own";
  click("layers.selected.deselect");
  EXPECT_EQ(layerInspector(), nullptr);
  EXPECT_TRUE(sceneInspectorShown());
}

TEST_F(ScenesPageTest, AddLayerOpensTheSheetForTheShownSceneAndEscapeClosesIt) {
  openScenes(sundayScenes());
  rig->board().pick(SceneID("welcome"));
  makePage();
  click("scene.addlayer");
  QovVovividir::AddLayerDialog* sheet = page->addLayer()->sheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  // The cast checks that the sheet carries the add-source wizard, whose only target must be the
  // shown scene.
  auto* wizard = dynamic_cast<QovVovividir::SourcesAddSheet*>(sheet->sheet()->wizard());
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(wizard->scenes(), QovVovividir::SourcesAddSheet::Scenes{SceneID("welcome")});
  grab("add-layer");

  // What the sheet adds goes into the shown scene, through its editor.
  clickIn(*sheet, "addsource.kind.graphics");
  clickIn(*sheet, "addsource.graphic.lowerThird");
  EXPECT_EQ(page->addLayer()->sheet(), nullptr) << "the sheet closes itself";
  // The front camera, the Holding slide and the new lower third.
  EXPECT_EQ(shown().layers.size(), 3u);
  EXPECT_EQ(page->rows()->rows().size(), 3u);

  click("scene.addlayer");
  sheet = page->addLayer()->sheet();
  ASSERT_NE(sheet, nullptr);
  QTest::keyClick(sheet, Qt::Key_Escape);
  settleAll();
  EXPECT_EQ(page->addLayer()->sheet(), nullptr);
  // Still three: closing by Escape added nothing.
  EXPECT_EQ(shown().layers.size(), 3u);
}

TEST_F(ScenesPageTest, LeavingThePageGivesUpThePreviewAndComingBackDrawsItAgain) {
  openScenes(sundayScenes());
  rig->board().pick(SceneID("prayers"));
  makePage();
  // The engine may take up the camera only after some events, so this waits. No other scene uses
  // camC, so its key stands for the prayers' preview alone.
  ASSERT_TRUE(eventually([&] { return rig->engine().needed().contains(keyOf("camC")); }))
      << "the prayers' preview draws the wide camera";

  // Only hidden, not destroyed: the page must let go of the camera by itself and take it up again
  // when shown.
  page->hide();
  settleAll();
  EXPECT_FALSE(rig->engine().needed().contains(keyOf("camC")));

  page->show();
  settleAll();
  EXPECT_TRUE(eventually([&] { return rig->engine().needed().contains(keyOf("camC")); }));

  // Another scene's centre gives up the prayers' preview as well.
  rig->board().pick(SceneID("welcome"));
  settleAll();
  EXPECT_FALSE(rig->engine().needed().contains(keyOf("camC")));
}

// --- Bad input ---------------------------------------------------------------------------------

TEST_F(ScenesPageTest, PagesTooSmallOrHugeLayOutTheirColumnsApart) {
  openScenes(sundayScenes());
  // 200 is less than the list alone takes, so the checks below measure against the page's actual
  // rectangle and not the size asked for.
  for (const QSize size : {QSize(200, 200), QSize(8000, 5000)}) {
    makePage(size);
    ASSERT_NE(page->picture(), nullptr);
    const QRect whole = page->rect();
    const QRect list = placeOf(page->list());
    // The rows and the picture together make up the centre, so their common rectangle is what must
    // keep clear of both side columns.
    const QRect centre = placeOf(*named<QWidget>("scene.layers")).united(placeOf(*page->picture()));
    const QRect inspector = placeOf(*page->inspector());
    for (const QRect& part : {list, centre, inspector}) {
      EXPECT_TRUE(whole.contains(part)) << size.width();
    }
    EXPECT_FALSE(list.intersects(centre)) << size.width();
    EXPECT_FALSE(centre.intersects(inspector)) << size.width();
    EXPECT_LE(page->picture()->width(), 960);
  }
}

TEST_F(ScenesPageTest, LongBrokenAndRightToLeftNamesStayOnOneLine) {
  const std::string tenKilobytes(10 * 1024, 'W');
  openScenes(
      {namedScene("long", tenKilobytes, "Welcome", {picture("front", "camA")}),
       namedScene("broken", "Morning\nprayer\r\nand\tpraise", "Prayer"),
       namedScene("rtl", "\u05ea\u05e4\u05d9\u05dc\u05ea \u05d1\u05d5\u05e7\u05e8", "Prayer")});
  // The names cover one far too long, one with line breaks and a tab, and one written from right
  // to left.
  for (const char* id : {"long", "broken", "rtl"}) {
    rig->board().pick(SceneID(id));
    makePage();
    QovVovividir::OneLineText* line = titleLine();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->drawnText().contains(QLatin1Char('\n'))) << id;
    EXPECT_LE(line->sizeHint().height(), 40) << id;
    // The title has to end before the layout menu beside it, however long the name is.
    EXPECT_LE(placeOf(*line).right(), placeOf(*page->layoutMenu()).left()) << id;
    EXPECT_EQ(page->width(), 1440) << "the name widens nothing";
    grab(std::string("name-") + id);
  }
}

TEST_F(ScenesPageTest, AShowOfTwoHundredScenesOfFortyLayersOpensAndPicks) {
  std::vector<SceneCore::Scene> scenes;
  for (int each = 0; each < 200; ++each) {
    std::vector<Layer> layers;
    for (int at = 0; at < 40; ++at) {
      const std::string id = "s" + std::to_string(each) + "l" + std::to_string(at);
      // Only the first two layers are visible, on camA and camB. The other 38 are hidden and
      // alternate between camA and camC, so they load the rows more than the picture.
      layers.push_back(at < 2 ? picture(id, at == 0 ? "camA" : "camB")
                              : hidden(picture(id, at % 2 == 0 ? "camA" : "camC")));
    }
    scenes.push_back(
        namedScene("s" + std::to_string(each), "Part " + std::to_string(each), "Welcome", layers));
  }
  openScenes(scenes);
  makePage();
  ASSERT_NE(page->rows(), nullptr);
  // Forty layers and the Holding slide.
  EXPECT_EQ(page->rows()->rows().size(), 41u);
  rig->board().pick(SceneID("s150"));
  settleAll();
  EXPECT_EQ(title(), "What Part 150 looks like");
  EXPECT_EQ(page->rows()->rows().size(), 41u);
  // The first row is the picked scene's own first layer, so no row of the scene shown before is
  // left at the top.
  EXPECT_EQ(page->rows()->rows().front().id, LayerID("s150l0"));
}

}  // namespace
