/*
 * Checks how a layer is turned into a request for the content it shows. A picture layer asks for a
 * live input, identified through a resolver, together with its crop; other layers ask for the
 * graphic they draw, or for nothing. The resolver counts its calls, so the tests can also tell
 * that it is used for pictures alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SceneCore/EditorFixtures.h"
#include "SceneCore/Scene/Editing/LayerContentRequest.h"

namespace {

using namespace SceneCore;
using namespace ShowBuilders;
using namespace EditorFixtures;
using StreamBase::Crop;
using StreamBase::InputKey;
using StreamBase::LayerID;
using StreamBase::PixelSize;
using StreamBase::SourceID;

// Every source is in its third incarnation; counts how often it was asked.
struct Resolver {
  int calls = 0;
  // The returned function keeps a pointer to this Resolver, so the Resolver must outlive it and
  // must not be moved while it is in use.
  ResolveSource function() {
    return [this](const SourceID& source) {
      ++calls;
      return InputKey(source, 3);
    };
  }
};

TEST(LayerContentRequest, ItsShapeIsThePartOfTheSourceItShows) {
  const InputKey camera(SourceID("camera"), 0);
  // The crop leaves 1 - 0.1 - 0.1 = 0.8 of the width and 0.75 of the height, so 1920 x 1080
  // becomes 1536 x 810.
  EXPECT_EQ(LayerContentRequest(camera, Crop(0.1, 0, 0.1, 0.25)).shape({1920, 1080}),
            (PixelSize{1536, 810}));
  EXPECT_EQ(LayerContentRequest(camera, std::nullopt).shape({1920, 1080}), (PixelSize{1920, 1080}));
}

TEST(LayerContentRequest, APictureLayerAsksForItsInputWhetherSeenOrNot) {
  // Hidden and locked together show that neither flag suppresses the request.
  Layer camera = hidden(locked(picture("P", "camera")));
  camera.crop = Crop(0.1, 0, 0, 0);
  const SceneState state = editor({camera, picture("Q", "slides")});
  Resolver resolver;
  const auto request =
      contentRequest(state, LayerID("P"), sceneA, GraphicTiming(), resolver.function());
  // The 3 comes from the resolver, which shows that the input key is taken from it and not made up
  // from the source alone.
  EXPECT_EQ(request, LayerContentRequest(InputKey(SourceID("camera"), 3), Crop(0.1, 0, 0, 0)));
  EXPECT_EQ(resolver.calls, 1);
  EXPECT_EQ(contentRequest(state, LayerID("Q"), sceneA, GraphicTiming(), resolver.function()),
            LayerContentRequest(InputKey(SourceID("slides"), 3), std::nullopt));
}

TEST(LayerContentRequest, OtherLayersAskForTheGraphicTheyDraw) {
  GraphicContents contents;
  contents.lowerThird = LowerThird{"Anna", "Reader", std::nullopt};
  SceneState state =
      editor({graphic("T", GraphicKind::lowerThird), graphic("C", GraphicKind::countdown),
              group("G", {picture("inside", "camera")})},
             {words("W"), image("I"), slideshow("S")});
  // Only the lower third gets contents. The countdown layer "C" stays without any, which gives the
  // case of a graphic layer with nothing to draw.
  state.setup.scenes.edit([&](std::vector<Scene>& scenes) { scenes[0].graphics = contents; });
  const GraphicTiming timing;
  Resolver resolver;
  const auto requestOf = [&](const char* id, const StackID& stack) {
    return contentRequest(state, LayerID(id), stack, timing, resolver.function());
  };

  const Layer third = layerOf(state, "T");
  // The expected graphic is computed by the layer itself with the same contents and timing. This
  // checks that the request passes the right ones on, not what the graphic looks like.
  EXPECT_EQ(requestOf("T", sceneA),
            LayerContentRequest(*third.graphic(contents, timing), std::nullopt));
  for (const char* id : {"W", "I", "S"}) {
    const Layer layer = layerOf(state, id, holdingSlide);
    // Empty contents are enough here, because words, images and slideshows carry what they draw in
    // the layer.
    const auto drawn = layer.graphic(GraphicContents(), timing);
    ASSERT_TRUE(drawn) << id;
    EXPECT_EQ(requestOf(id, holdingSlide), LayerContentRequest(*drawn, std::nullopt)) << id;
  }
  // Nothing to draw: a graphic the scene has no contents for, a group, the Holding slide
  // layer; nothing there: a group's member, another stack's layer, a missing scene.
  EXPECT_FALSE(requestOf("C", sceneA));
  EXPECT_FALSE(requestOf("G", sceneA));
  EXPECT_FALSE(requestOf("A-hold", sceneA));
  EXPECT_FALSE(requestOf("inside", sceneA));
  EXPECT_FALSE(requestOf("W", sceneA));
  EXPECT_FALSE(requestOf("T", StackID::scene(StreamBase::SceneID("gone"))));
  // None of these lookups may ask for a source, not even the one for "inside", which is a picture
  // but sits within a group.
  EXPECT_EQ(resolver.calls, 0);
}

}  // namespace
