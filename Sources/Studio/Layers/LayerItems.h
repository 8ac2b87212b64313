#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "SceneCore/Program/CoreState.h"
#include "SceneCore/Scene/Model/Layer.h"
#include "StreamBase/SourceID.h"
#include "Studio/Layers/LayerItem.h"
#include "Studio/Layers/LayerListing.h"
#include "Studio/Layers/LayerRowKind.h"

namespace Studio {

// Which scene the live window's layer list shows, and the rows of a layer list. Pure: they read
// the program state and the lookups they are given, and change and keep nothing.
namespace LayerItems {

// Each source's name, the sources that are cameras, and the key letters of picture sources.
using Names = std::unordered_map<StreamBase::SourceID, std::string>;
using Cameras = std::unordered_set<StreamBase::SourceID>;
using Letters = std::unordered_map<StreamBase::SourceID, std::string>;

// The scene Live shows, or the scene in Next when `wantsNext` and Next holds another one; the
// scene in Next when Live shows no scene of the show; otherwise none.
LayerListing listing(const SceneCore::CoreState& state, bool wantsNext);

// One row for each top-level layer of the listed scene, front first; none when the listing
// names no scene of the show.
std::vector<LayerItem> rows(const SceneCore::CoreState& state, const LayerListing& listing,
                            const Names& names, const Cameras& cameras, const Letters& letters);

// Where the layer sits, in words: "Over all when held", a graphic's title, "Full screen", or
// its width ("A third wide" or "35 % wide") and its side (", left" or ", right").
std::string place(const SceneCore::Layer& layer, LayerRowKind kind);

// The rows of the Holding slide's layers: pictures all, seen ones "NEXT", none on air.
std::vector<LayerItem> holdingRows(const StreamBase::SharedList<SceneCore::Layer>& layers);

// The notes of rows whose graphic has nothing to show yet.
inline constexpr std::string_view noNameYet = "No name yet: type one to show it";
inline constexpr std::string_view noWordsYet = "No words yet: type them to show it";

}  // namespace LayerItems

}  // namespace Studio
