#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "SceneCore/Scene/Model/GraphicContents.h"
#include "SceneCore/Scene/Model/Layer.h"
#include "SceneCore/Scene/Model/SourceSound.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"
#include "StreamBase/Values/UnorderedHash.h"

namespace SceneCore {

// What one side of the program shows: the layers as shown, which may differ from the saved
// scene they came from (layers shown, cleared or reordered on Live, carried graphics), with the
// graphics, sound settings and Holding slide that go with them, and the revision at which each
// of its sources is drawn.
struct Composition {
  // The saved scene it came from; absent for a side that only shows the Holding slide.
  std::optional<StreamBase::SceneID> scene;
  // Front first.
  StreamBase::SharedList<Layer> layers;
  GraphicContents graphics;
  std::vector<SourceSound> sound;
  // The Holding slide's layers as this side shows them, copied when the side was made.
  StreamBase::SharedList<Layer> holdingSlide;
  // A source without an entry is drawn at revision 0.
  std::map<StreamBase::SourceID, std::int64_t> revisions;

  // The composition that shows nothing but the given Holding slide, through one visible
  // Holding slide layer "holding-slide" over the whole canvas.
  static Composition holdingSlideOnly(StreamBase::SharedList<Layer> holdingSlideLayers);

  // A visible top-level graphic layer of that kind; groups are not searched.
  bool shows(GraphicKind kind) const;
  // A visible top-level Holding slide layer, which covers everything behind it.
  bool showsHoldingSlideLayer() const;

  // The revision at which the source is drawn.
  std::int64_t revision(const StreamBase::SourceID& source) const;

  // The sources whose pictures are drawn, front first, repeats kept: none while a visible
  // top-level Holding slide layer covers the side, and only pictures within the four drawn.
  std::vector<StreamBase::SourceID> drawnSources() const;

  bool operator==(const Composition&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("scene", &Composition::scene), field("layers", &Composition::layers),
        field("graphics", &Composition::graphics), field("sound", &Composition::sound),
        field("holdingSlide", &Composition::holdingSlide),
        field("revisions", &Composition::revisions));
  }
};

}  // namespace SceneCore
