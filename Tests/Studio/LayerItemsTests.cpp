/*
 * Checks how program state is turned into the rows of the layer list, with no engine running.
 * States are built by taking a scene to Live, editing its saved copy and performing operations;
 * LayerItems::listing then chooses the scene and LayerItems::rows describes its layers. Most cases
 * rest on the difference between what went on air at the take and what the saved scene says now,
 * since badges and buttons compare the two. The holding slide's own layers go through holdingRows,
 * which needs neither Live nor Next.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "SceneCore/Program/ProgramFixtures.h"
#include "Studio/Layers/LayerItems.h"

namespace {

using namespace ProgramFixtures;
using Studio::LayerItem;
using Studio::LayerListing;
using Studio::LayerRowKind;
namespace LayerItems = Studio::LayerItems;
using State = LayerItem::State;

// Worship on air: its lower third, camera A and its Holding slide layer. Then, in the saved
// scene only: camera A hidden, and two layers that are not on air, "fresh" seen and "spare"
// hidden.
CoreState worshipEditedAfterTheTake(bool withSermonInNext) {
  CoreState state = withLive("worship");
  // Only the saved scene changes. What is on air keeps the layers as they were at the take, and
  // the badges come from that gap.
  editSaved(state, "worship", [](std::vector<Layer>& layers) {
    // This has to come before the insertions, while the camera is still at index 1. Afterwards the
    // order is spare, fresh, lower third, camera, Holding slide layer.
    layers[1].visible = false;
    layers.insert(layers.begin(), picture("fresh", "camB"));
    layers.insert(layers.begin(), hidden(picture("spare", "camB")));
  });
  // With the sermon in Next, worship's saved edits no longer say what the next take will bring, so
  // its rows lose the badges LEAVES and NEXT.
  if (withSermonInNext) state = after(state, putInNext("sermon"), 2);
  return state;
}

// The defaults name no source and count none as a camera, so a picture layer gets the kind picture
// unless a test passes its source in cameras.
std::vector<LayerItem> rowsOf(const CoreState& state, const LayerListing& listing,
                              const LayerItems::Names& names = {},
                              const LayerItems::Cameras& cameras = {},
                              const LayerItems::Letters& letters = {}) {
  return LayerItems::rows(state, listing, names, cameras, letters);
}

// Finds a row by id and returns a reference into rows, so the vector must outlive the result.
const LayerItem& row(const std::vector<LayerItem>& rows, const std::string& id) {
  for (const LayerItem& each : rows) {
    if (each.id.rawValue == id) return each;
  }
  // This marks the test as failed without stopping it, so some row still has to be returned. The
  // list must therefore hold at least one.
  ADD_FAILURE() << "no row " << id;
  return rows.front();
}

TEST(LayerListing, FollowsLiveAndNext) {
  const CoreState liveAnextB = after(withLive("worship"), putInNext("sermon"), 2);
  const CoreState liveAnextA = withLive("worship");
  // Nothing was taken to Live here, so even the list that asks for Live has to fall back to Next.
  const CoreState nothingLiveNextB = after(startOf(churchShow()), putInNext("sermon"), 0);
  // Worship was live when it was deleted. A scene that no longer exists cannot be listed, so this
  // ends up like the case with nothing on Live.
  const CoreState liveDeletedNextB = after(
      liveAnextB, sceneEdit({SceneOperation::RemoveSceneCase{SceneID("worship")}}), 3);
  const CoreState nothing = startOf(churchShow());
  struct Case {
    const char* name;
    // A reference to one of the states above, which live until the end of the test.
    const CoreState& state;
    LayerListing forLive;
    LayerListing forNext;
  };
  // Two rules meet here. The list for Next is named next only when Next holds another scene than
  // Live; with worship in both, either request gives live. When Live has no scene to list, either
  // request gives next, and with neither there is none.
  const Case cases[] = {
      {"Live A, Next B", liveAnextB, LayerListing::live(SceneID("worship")),
       LayerListing::next(SceneID("sermon"))},
      {"Live A, Next A", liveAnextA, LayerListing::live(SceneID("worship")),
       LayerListing::live(SceneID("worship"))},
      {"only the Holding slide on Live", nothingLiveNextB, LayerListing::next(SceneID("sermon")),
       LayerListing::next(SceneID("sermon"))},
      {"Live's scene deleted", liveDeletedNextB, LayerListing::next(SceneID("sermon")),
       LayerListing::next(SceneID("sermon"))},
      {"nothing anywhere", nothing, LayerListing::none(), LayerListing::none()},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    // The second argument tells whether the list was asked to show Next.
    EXPECT_EQ(LayerItems::listing(each.state, false), each.forLive);
    EXPECT_EQ(LayerItems::listing(each.state, true), each.forNext);
  }
  EXPECT_TRUE(rowsOf(nothing, LayerListing::none()).empty());
  // A listing can name a scene that has been deleted since; it gives no rows instead of failing.
  EXPECT_TRUE(rowsOf(liveDeletedNextB, LayerListing::live(SceneID("worship"))).empty());
}

TEST(LayerRows, BadgesAndButtonsFollowLiveAndNext) {
  // What one row should show. The eye is the saved scene's, so it can be shut while the layer is
  // still on air.
  struct Expected {
    const char* layer;
    State state;
    bool eye;
    bool canQueue;
    bool canShow;
    bool canClear;
  };
  struct Case {
    const char* name;
    CoreState state;
    LayerListing listing;
    std::vector<Expected> rows;
  };
  const LayerListing liveWorship = LayerListing::live(SceneID("worship"));
  // With worship in Next, the hidden camera LEAVES at the next take and fresh comes in as NEXT.
  // With the sermon in Next the camera is simply ON AIR and fresh is Off. On the live list, queue
  // is offered for the layers whose eye is shut, show for those not on air and clear for those on
  // air. The list of Next offers none of the three.
  const Case cases[] = {
      {"live(A) with A in Next",
       worshipEditedAfterTheTake(false),
       liveWorship,
       {{"worship-name", State::onAir, true, false, false, true},
        {"worship-cam", State::leaves, false, true, false, true},
        {"fresh", State::next, true, false, true, false},
        {"spare", State::off, false, true, true, false}}},
      {"live(A) with B in Next",
       worshipEditedAfterTheTake(true),
       liveWorship,
       {{"worship-name", State::onAir, true, false, false, true},
        {"worship-cam", State::onAir, false, true, false, true},
        {"fresh", State::off, true, false, true, false},
        {"spare", State::off, false, true, true, false}}},
      {"next(B)",
       worshipEditedAfterTheTake(true),
       LayerListing::next(SceneID("sermon")),
       {{"sermon-slides", State::next, true, false, false, false},
        {"sermon-cam", State::next, true, false, false, false},
        {"sermon-hold", State::off, false, false, false, false}}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const std::vector<LayerItem> rows = rowsOf(each.state, each.listing);
    // Only the rows named in the case are looked at; worship's Holding slide layer has a row too
    // and is not checked here.
    for (const Expected& expected : each.rows) {
      SCOPED_TRACE(expected.layer);
      const LayerItem& got = row(rows, expected.layer);
      // Compared as badge texts, so a failure prints words and not an enum's number.
      EXPECT_EQ(Studio::rawValue(got.state), Studio::rawValue(expected.state));
      EXPECT_EQ(got.eye, expected.eye);
      EXPECT_EQ(got.canQueue, expected.canQueue);
      EXPECT_EQ(got.canShow, expected.canShow);
      EXPECT_EQ(got.canClear, expected.canClear);
    }
  }
}

TEST(LayerRows, OneRowPerTopLevelLayerFrontFirst) {
  CoreState state = withLive("worship");
  editSaved(state, "worship", [](std::vector<Layer>& layers) {
    // A group counts as one top-level layer: band gets a row, while left and right inside it get
    // none.
    layers.insert(layers.begin(), group("band", {picture("left", "camA"), picture("right", "camB")}));
  });
  const std::vector<LayerItem> rows = rowsOf(state, LayerListing::live(SceneID("worship")));
  std::vector<std::string> ids;
  for (const LayerItem& each : rows) ids.push_back(each.id.rawValue);
  EXPECT_EQ(ids, (std::vector<std::string>{"band", "worship-name", "worship-cam", "worship-hold"}));
  // Rows and listings are values: equal ones hash alike.
  const std::unordered_set<LayerItem> distinct(rows.begin(), rows.end());
  EXPECT_EQ(distinct.size(), rows.size());
  // The row is worked out a second time, so finding it shows that hash and equality go by content
  // and not by identity.
  EXPECT_TRUE(distinct.contains(rowsOf(state, LayerListing::live(SceneID("worship")))[1]));
  const std::unordered_set<LayerListing> listings{LayerListing::live(SceneID("worship")),
                                                  LayerListing::next(SceneID("worship")),
                                                  LayerListing::none(), LayerListing::none()};
  // Four go in and three remain: the two none listings are equal, while live and next of the same
  // scene are not.
  EXPECT_EQ(listings.size(), 3U);
}

TEST(LayerRows, TheHeldHoldingSlideRowIsOnAirAndOffersClear) {
  CoreState state = withLive("worship");
  // The Holding slide layer is the last of worship's layers. Its eye is opened in the saved scene
  // before the program is held.
  editSaved(state, "worship", [](std::vector<Layer>& layers) { layers.back().visible = true; });
  state = after(state, hold(), 2);
  const std::vector<LayerItem> rows = rowsOf(state, LayerListing::live(SceneID("worship")));
  const LayerItem& held = row(rows, "worship-hold");
  EXPECT_EQ(held.kind, LayerRowKind::holdingSlide);
  EXPECT_EQ(held.state, State::onAir);
  EXPECT_EQ(held.place, "Over all when held");
  // Clear is what takes a held slide off. It is already on air, so show is not offered, and its
  // eye is open, so queue is not either.
  EXPECT_TRUE(held.canClear);
  EXPECT_FALSE(held.canShow);
  EXPECT_FALSE(held.canQueue);
}

TEST(LayerRows, GraphicsWithNothingToShowSayWhatIsMissing) {
  struct Case {
    const char* name;
    std::optional<LowerThird> lowerThird;
    std::optional<Message> message;
    std::optional<std::string> lowerThirdNote;
    std::optional<std::string> messageNote;
  };
  const std::string noName(LayerItems::noNameYet);
  const std::string noWords(LayerItems::noWordsYet);
  // The note depends on the main text alone: a role without a name, or a second line without
  // words, still counts as nothing to show. Only a truly empty text counts as missing, so a single
  // space gives no note.
  const Case cases[] = {
      {"none of either", std::nullopt, std::nullopt, noName, noWords},
      {"empty texts", LowerThird{"", "Pastor", std::nullopt}, Message{"", "line", std::nullopt},
       noName, noWords},
      {"spaces count as texts", LowerThird{" ", "", std::nullopt}, Message{" ", "", std::nullopt},
       std::nullopt, std::nullopt},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    SceneSetup show = churchShow();
    show.scenes.edit([&](std::vector<Scene>& scenes) {
      scenes[0].layers.edit([](std::vector<Layer>& layers) {
        layers.insert(layers.begin(), graphic("worship-message", GraphicKind::message));
      });
      // The texts belong to the scene's graphics and not to the layers, so they are set beside the
      // layer list. They are in place before the take below.
      scenes[0].graphics.lowerThird = each.lowerThird;
      scenes[0].graphics.message = each.message;
    });
    CoreState state = withLive("worship", show);
    editSaved(state, "worship", [](std::vector<Layer>& layers) {
      // Queue is offered for layers whose eye is shut. Shutting them all leaves the missing text
      // as the one thing that can withhold it.
      for (Layer& layer : layers) layer.visible = false;
    });
    const std::vector<LayerItem> rows = rowsOf(state, LayerListing::live(SceneID("worship")));
    const LayerItem& lowerThird = row(rows, "worship-name");
    const LayerItem& message = row(rows, "worship-message");
    EXPECT_EQ(lowerThird.note, each.lowerThirdNote);
    EXPECT_EQ(message.note, each.messageNote);
    // A note and the queue button exclude each other: a graphic with nothing to show cannot be
    // queued.
    EXPECT_EQ(lowerThird.canQueue, !each.lowerThirdNote);
    EXPECT_EQ(message.canQueue, !each.messageNote);
    EXPECT_FALSE(message.canShow);
    // A camera layer has no text to miss, so it has no note in any of the cases.
    EXPECT_EQ(row(rows, "worship-cam").note, std::nullopt);
  }
}

TEST(LayerRows, NamesComeFromTheLayerThenTheSourceThenTheKind) {
  CoreState state = withLive("worship");
  editSaved(state, "worship", [](std::vector<Layer>& layers) {
    // Its source has no entry in the names and is not among the cameras. The layer's own name is
    // used even so, and the kind is picture.
    Layer named = picture("named", "camB");
    named.name = "Pulpit";
    layers.insert(layers.begin(), named);
    layers.insert(layers.begin(), picture("unknown-camera", "camC"));
    layers.insert(layers.begin(), picture("unknown-picture", "slide"));
  });
  // The arguments after the listing are the names by source, the sources that are cameras, and the
  // letters by source. camC is a camera without a name and slide is neither, so their rows fall
  // back to the titles of their kinds, Camera and Picture.
  const std::vector<LayerItem> rows =
      rowsOf(state, LayerListing::live(SceneID("worship")), {{SourceID("camA"), "Front"}},
             {SourceID("camA"), SourceID("camC")}, {{SourceID("camA"), "A"}});
  EXPECT_EQ(row(rows, "named").name, "Pulpit");
  EXPECT_EQ(row(rows, "named").kind, LayerRowKind::picture);
  EXPECT_EQ(row(rows, "worship-cam").name, "Front");
  EXPECT_EQ(row(rows, "worship-cam").kind, LayerRowKind::camera);
  EXPECT_EQ(row(rows, "worship-cam").letter, "A");
  EXPECT_EQ(row(rows, "worship-cam").source, SourceID("camA"));
  EXPECT_EQ(row(rows, "unknown-camera").name, "Camera");
  EXPECT_EQ(row(rows, "unknown-picture").name, "Picture");
  EXPECT_EQ(row(rows, "unknown-picture").letter, std::nullopt);
  EXPECT_EQ(row(rows, "worship-name").name, "Lower third");
  // Only a layer that shows a source has one to report; a graphic has none.
  EXPECT_EQ(row(rows, "worship-name").source, std::nullopt);
  EXPECT_EQ(row(rows, "worship-hold").name, "Holding slide");
}

TEST(LayerRows, PlacesInWords) {
  struct Case {
    Layer layer;
    LayerRowKind kind;
    std::string place;
  };
  // The side goes by the middle of the box: 0.245 + 0.25 is 0.495, left, while 0.25 + 0.25 is
  // exactly 0.5 and counts as right. A width of 0.34 reads as a third but 0.35 as a percentage,
  // and 12.5 is rounded up to 13. Graphics and the Holding slide ignore their box, so the small
  // boxes given to them must not show in the words.
  const Case cases[] = {
      {boxed(picture("a", "camA"), Box(0.6, 0.1, 0.35, 0.35)), LayerRowKind::camera,
       "35 % wide, right"},
      {boxed(picture("b", "camA"), Box(0, 0, 0.34, 0.5)), LayerRowKind::camera,
       "A third wide, left"},
      {boxed(picture("c", "camA"), Box(0.245, 0, 0.5, 1)), LayerRowKind::picture,
       "50 % wide, left"},
      {boxed(picture("d", "camA"), Box(0.25, 0, 0.5, 1)), LayerRowKind::picture,
       "50 % wide, right"},
      {boxed(picture("e", "camA"), Box(0, 0, 0.125, 1)), LayerRowKind::picture,
       "13 % wide, left"},
      {picture("f", "camA"), LayerRowKind::camera, "Full screen"},
      {boxed(graphic("g", GraphicKind::countdown), Box(0.1, 0.1, 0.2, 0.2)),
       LayerRowKind::countdown, "Countdown"},
      {boxed(holding("h"), Box(0.1, 0.1, 0.2, 0.2)), LayerRowKind::holdingSlide,
       "Over all when held"},
  };
  for (const Case& each : cases) {
    // The kind is passed in, because the layer alone does not tell a camera from another picture.
    EXPECT_EQ(LayerItems::place(each.layer, each.kind), each.place) << each.layer.id.rawValue;
  }
}

TEST(LayerRows, KindsTitlesAndBadges) {
  struct Case {
    LayerContent content;
    bool isCamera;
    LayerRowKind kind;
    const char* title;
    bool graphic;
  };
  // The camera flag matters only for picture content: words stay a picture even with the flag set.
  // Words, slideshows and images all share the kind picture, and of the kinds only those made from
  // graphic content count as graphics.
  const Case cases[] = {
      {LayerContent::picture(SourceID("camA")), true, LayerRowKind::camera, "Camera", false},
      {LayerContent::picture(SourceID("camA")), false, LayerRowKind::picture, "Picture", false},
      {LayerContent::graphic(GraphicKind::lowerThird), false, LayerRowKind::lowerThird,
       "Lower third", true},
      {LayerContent::graphic(GraphicKind::countdown), false, LayerRowKind::countdown, "Countdown",
       true},
      {LayerContent::graphic(GraphicKind::message), false, LayerRowKind::message, "Message", true},
      {LayerContent::graphic(GraphicKind::seriesBar), false, LayerRowKind::seriesBar, "Series bar",
       true},
      {LayerContent::graphic(GraphicKind::sermonSlides), false, LayerRowKind::sermonSlides,
       "Sermon slides", true},
      {LayerContent::holdingSlide(), false, LayerRowKind::holdingSlide, "Holding slide", false},
      {LayerContent::group({}), false, LayerRowKind::group, "Group", false},
      {words("w").content, true, LayerRowKind::picture, "Picture", false},
      {slideshow("s").content, false, LayerRowKind::picture, "Picture", false},
      {image("i").content, false, LayerRowKind::picture, "Picture", false},
  };
  for (const Case& each : cases) {
    const LayerRowKind kind = Studio::layerRowKind(each.content, each.isCamera);
    EXPECT_EQ(kind, each.kind) << each.title;
    EXPECT_EQ(Studio::title(kind), each.title);
    EXPECT_EQ(Studio::isGraphic(kind), each.graphic) << each.title;
    // Raw values must read back to the same kind, so changing one on one side alone fails here.
    EXPECT_EQ(Studio::layerRowKindFromRawValue(Studio::rawValue(kind)), kind);
  }
  EXPECT_EQ(Studio::rawValue(LayerRowKind::lowerThird), "lowerThird");
  // The count and the two ends pin the list, so a kind added to it has to be added here as well.
  EXPECT_EQ(Studio::allLayerRowKinds.size(), 9U);
  EXPECT_EQ(Studio::allLayerRowKinds.front(), LayerRowKind::camera);
  EXPECT_EQ(Studio::allLayerRowKinds.back(), LayerRowKind::group);

  EXPECT_EQ(Studio::rawValue(State::onAir), "ON AIR");
  EXPECT_EQ(Studio::rawValue(State::leaves), "LEAVES");
  EXPECT_EQ(Studio::rawValue(State::next), "NEXT");
  EXPECT_EQ(Studio::rawValue(State::off), "Off");
  // Reading a state back is exact about case: the badge is written Off, so OFF is not a state.
  EXPECT_EQ(Studio::layerStateFromRawValue("OFF"), std::nullopt);
}

TEST(HoldingRows, NameTheLayersByWhatTheyShow) {
  Layer named = words("named");
  named.name = "Welcome words";
  Layer one = slideshow("one");
  // A slideshow with one picture is named like a single picture; the three-picture one below is
  // named as a slideshow.
  one.content = LayerContent::slideshow({{Platform::Url("file:///slides/a.png")}, 10, true});
  Layer three = slideshow("three");
  three.content = LayerContent::slideshow({{Platform::Url("file:///slides/a.png"),
                                            Platform::Url("file:///slides/b.png"),
                                            Platform::Url("file:///slides/c.png")},
                                           10,
                                           true});
  Layer empty = words("empty");
  // With no text to use as a name, the row falls back to Words. The layer called said has text,
  // and that text becomes its name.
  empty.content = LayerContent::words({"", 1, 1, 1, 96});
  Layer sunset = image("sunset");
  // An image takes its name from the file, without folder or extension: sunset.png gives sunset.
  sunset.content = LayerContent::image({Platform::Url("file:///slides/sunset.png"), 10, 10});
  // The rows keep this order, and the expected table is matched to it by index. Sunset is the one
  // hidden layer, so its state is Off and the others are NEXT.
  const StreamBase::SharedList<Layer> layers{named,        one,  three, empty, hidden(sunset),
                                             words("said")};
  struct Expected {
    const char* id;
    const char* name;
    State state;
  };
  const Expected expected[] = {
      {"named", "Welcome words", State::next},    {"one", "Picture", State::next},
      {"three", "Pictures (slideshow)", State::next}, {"empty", "Words", State::next},
      {"sunset", "sunset", State::off},           {"said", "Welcome", State::next},
  };
  const std::vector<LayerItem> rows = LayerItems::holdingRows(layers);
  // Stops the test when the counts differ, since the loop indexes both lists.
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t index = 0; index < rows.size(); ++index) {
    SCOPED_TRACE(expected[index].id);
    EXPECT_EQ(rows[index].id.rawValue, expected[index].id);
    EXPECT_EQ(rows[index].name, expected[index].name);
    EXPECT_EQ(rows[index].state, expected[index].state);
    EXPECT_EQ(rows[index].kind, LayerRowKind::picture);
    EXPECT_EQ(rows[index].place, "Full screen");
    // These layers belong to the holding slide and not to a scene on Live, so no button is
    // offered.
    EXPECT_FALSE(rows[index].canQueue || rows[index].canShow || rows[index].canClear);
  }
  // Index 4 is sunset, the hidden one.
  EXPECT_FALSE(rows[4].eye);
}

}  // namespace
