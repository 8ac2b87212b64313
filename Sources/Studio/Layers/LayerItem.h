#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "StreamBase/Coding/CaseTexts.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"
#include "Studio/Layers/LayerRowKind.h"

namespace Studio {

// One row of a layer list: what the layer is and is called, where it sits, whether it is on
// air, and which of the buttons Queue, Show and Clear it offers. A value, identified by `id`.
struct LayerItem {
  // The row's badge.
  enum class State {
    onAir,   // on air now
    leaves,  // on air now, hidden in the scene waiting in Next: it goes at the next Take
    next,    // seen in the scene the next Take brings
    off,     // none of these
  };

  StreamBase::LayerID id;
  LayerRowKind kind;
  std::string name;
  // Where the layer sits, in words.
  std::string place;
  // The source of a picture layer.
  std::optional<StreamBase::SourceID> source;
  // That source's key letter, when the caller gave one.
  std::optional<std::string> letter;
  State state;
  // The layer is seen in the listed scene: the eye is open.
  bool eye;
  bool locked;
  bool canQueue;
  bool canShow;
  bool canClear;
  // A short line under the row saying what is missing.
  std::optional<std::string> note;

  bool operator==(const LayerItem&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(
        field("id", &LayerItem::id), field("kind", &LayerItem::kind),
        field("name", &LayerItem::name), field("place", &LayerItem::place),
        field("source", &LayerItem::source), field("letter", &LayerItem::letter),
        field("state", &LayerItem::state), field("eye", &LayerItem::eye),
        field("locked", &LayerItem::locked), field("canQueue", &LayerItem::canQueue),
        field("canShow", &LayerItem::canShow), field("canClear", &LayerItem::canClear),
        field("note", &LayerItem::note));
  }
};

// The badge's text: "ON AIR", "LEAVES", "NEXT", "Off".
std::string_view rawValue(LayerItem::State state);
std::optional<LayerItem::State> layerStateFromRawValue(std::string_view text);

}  // namespace Studio

template <>
inline constexpr auto StreamBase::caseTexts<Studio::LayerItem::State> =
    StreamBase::makeCaseTexts<Studio::LayerItem::State>(
        "LayerItem.State", {{Studio::LayerItem::State::onAir, "ON AIR"},
                            {Studio::LayerItem::State::leaves, "LEAVES"},
                            {Studio::LayerItem::State::next, "NEXT"},
                            {Studio::LayerItem::State::off, "Off"}});
