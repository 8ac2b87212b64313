/*
 * Turns a scene into lines of plain words, one for each layer that layerLine can describe, in
 * layer order, and a last one for sound. The constructor does all the reading of the scene;
 * onScreen and firstPicture then work from the finished lines alone. Wording that depends on
 * graphic contents, picture names or audible sources is made by the helpers below, each with its
 * own words for when nothing is set.
 */
#include "Studio/Setup/PartSummary.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <utility>

#include "SceneCore/Scene/Model/UnicodeText.h"
#include "SupportKit/Words.h"

namespace Studio {

namespace {

using SceneCore::GraphicKind;
using SceneCore::Layer;
using SceneCore::LayerContent;
using Kind = PartSummary::Kind;

const char* const always = "Always";
const char* const hidden = "Hidden";
const char* const onPress = "When you press it";

// The kind, title and detail of a layer's line; none for a layer that gets no line.
struct Said {
  Kind kind;
  std::string title;
  std::string detail;
};

// A name and a title are joined by a dot; either one alone stands without it, and a missing strip
// reads the same as an empty one.
std::string nameAndTitle(const std::optional<SceneCore::LowerThird>& strip) {
  std::vector<std::string> parts;
  if (strip && !strip->name.empty()) parts.push_back(strip->name);
  if (strip && !strip->title.empty()) parts.push_back(strip->title);
  if (parts.empty()) return "No name yet";
  return parts.size() == 1 ? parts[0] : parts[0] + " · " + parts[1];
}

std::string slideCount(const std::optional<SceneCore::SermonSlides>& slides) {
  if (!slides || slides->files.empty()) return "None chosen";
  const std::size_t count = slides->files.size();
  return std::to_string(count) + (count == 1 ? " slide" : " slides");
}

// The contents belong to the scene and not to the layer, so two layers of the same kind get the
// same detail.
std::optional<Said> graphicLine(GraphicKind kind, const SceneCore::GraphicContents& graphics) {
  switch (kind) {
    case GraphicKind::lowerThird:
      return Said{Kind::name, "Name on screen", nameAndTitle(graphics.lowerThird)};
    case GraphicKind::countdown:
      return Said{Kind::countdown, "Countdown",
                  PartSummary::countdown(
                      graphics.countdown ? std::optional(graphics.countdown->ends) : std::nullopt)};
    case GraphicKind::message:
      return Said{Kind::message, "Message",
                  graphics.message && !graphics.message->heading.empty()
                      ? graphics.message->heading
                      : std::string("No words yet")};
    case GraphicKind::seriesBar:
      return Said{Kind::bar, "Series bar", "Along the bottom"};
    case GraphicKind::sermonSlides:
      return Said{Kind::slides, "Sermon slides", slideCount(graphics.sermonSlides)};
  }
  // Reached only by a value outside the kinds above; such a layer gets no line.
  return std::nullopt;
}

std::optional<Said> layerLine(const Layer& layer, const SceneCore::Scene& scene,
                              const PartSummary::Names& names, std::size_t pictureLayers) {
  if (const auto* picture = layer.content.as<LayerContent::PictureCase>()) {
    const auto named = names.find(picture->source);
    // A scene's only picture reads as filling the screen whatever its box is. From two on, hidden
    // ones included, the layer's own box decides.
    const bool fills = pictureLayers == 1 || layer.box == SceneCore::Box::full;
    return Said{Kind::picture, named != names.end() ? named->second : std::string("A picture"),
                fills ? "fills the screen" : "in a smaller box"};
  }
  if (const auto* graphic = layer.content.as<LayerContent::GraphicCase>()) {
    return graphicLine(graphic->kind, scene.graphics);
  }
  // Unlike pictures and graphics, which keep their line while hidden, a holding slide has one only
  // while it is visible.
  if (layer.isHoldingSlide() && layer.visible) {
    return Said{Kind::holding, "Holding slide", "Shown in place of the pictures"};
  }
  return std::nullopt;
}

// Whether the scene lets the source be heard: its first entry for the source decides when it
// says on or off; otherwise the source's own default does.
bool heard(const SceneCore::Scene& scene, const StreamBase::SourceID& source,
           const std::unordered_set<StreamBase::SourceID>& soundOn) {
  const auto entry =
      std::find_if(scene.sound.begin(), scene.sound.end(),
                   [&](const SceneCore::SourceSound& sound) { return sound.source == source; });
  if (entry != scene.sound.end() && entry->on) return *entry->on;
  return soundOn.contains(source);
}

std::string soundDetail(const SceneCore::Scene& scene, const PartSummary::Names& sounds,
                        const std::unordered_set<StreamBase::SourceID>& soundOn) {
  // Comes before any source is looked at, so it wins even over sources the scene turns on.
  if (scene.silentOnPurpose) return "Silent, on purpose";
  // Sorted by the canonical composition, so a name typed with a combining accent sorts where
  // the same name typed with a precomposed letter does, and the order never depends on the map.
  std::vector<std::pair<std::string, std::string>> heardNames;
  // Only sources with a name in the map can be listed. The composed form is the first of each pair
  // and the name as typed the second, so sorting follows the former and the line shows the latter.
  for (const auto& [source, name] : sounds) {
    if (heard(scene, source, soundOn)) {
      heardNames.emplace_back(SceneCore::canonicalComposition(name), name);
    }
  }
  if (heardNames.empty()) return "Nothing";
  std::sort(heardNames.begin(), heardNames.end());
  std::vector<std::string> names;
  names.reserve(heardNames.size());
  for (auto& [composed, name] : heardNames) names.push_back(std::move(name));
  return SupportKit::Words::list(names);
}

}  // namespace

PartSummary::PartSummary(const SceneCore::Scene& scene, const Names& names, const Names& sounds,
                         const std::unordered_set<StreamBase::SourceID>& soundOn) {
  // Counted ahead of the loop, because the wording of the first picture already depends on how
  // many there are.
  const std::size_t pictureLayers = static_cast<std::size_t>(
      std::count_if(scene.layers.begin(), scene.layers.end(),
                    [](const Layer& layer) { return layer.content.isPicture(); }));
  for (const Layer& layer : scene.layers) {
    std::optional<Said> said = layerLine(layer, scene, names, pictureLayers);
    if (!said) continue;
    // A layer that is off reads "Hidden" when it is a picture and "When you press it" when it is a
    // graphic.
    const char* when = layer.visible ? always : layer.content.isPicture() ? hidden : onPress;
    lines.push_back(Line{layer.id.rawValue, said->kind, std::move(said->title),
                         std::move(said->detail), when, layer.id, layer.visible});
  }
  // Added for every scene, even one without layers, so the list is never empty. It has no layer
  // behind it, hence the fixed id and the absent layer id.
  lines.push_back(Line{"sound", Kind::sound, "Sound", soundDetail(scene, sounds, soundOn), always,
                       std::nullopt, true});
}

// The sound line is marked as shown, so it has to be left out by kind. Two visible pictures, a
// hidden countdown and the sound line give 2.
std::int64_t PartSummary::onScreen() const {
  return std::count_if(lines.begin(), lines.end(), [](const Line& line) {
    return line.shown && line.kind != Kind::holding && line.kind != Kind::sound;
  });
}

// Hidden pictures are passed over. The result is the line's title, so a picture missing from the
// names gives "A picture" and not none.
std::optional<std::string> PartSummary::firstPicture() const {
  const auto first = std::find_if(lines.begin(), lines.end(), [](const Line& line) {
    return line.kind == Kind::picture && line.shown;
  });
  if (first == lines.end()) return std::nullopt;
  return first->title;
}

// Only a picture uses the line's own title, as several pictures can stand in one scene; the other
// kinds have fixed words.
std::string PartSummary::showTitle(const Line& line) {
  switch (line.kind) {
    case Kind::picture:
      return "Show " + line.title;
    case Kind::name:
      return "Show the name on screen";
    case Kind::slides:
      return "Show the sermon slides";
    case Kind::countdown:
      return "Show the countdown";
    case Kind::message:
      return "Show the message";
    case Kind::bar:
      return "Show the series bar";
    case Kind::holding:
      return "Show the Holding slide";
    case Kind::sound:
      return "Sound";
  }
  return "Sound";
}

std::string PartSummary::countdown(const std::optional<SceneCore::CountdownEnd>& ends) {
  if (!ends) return "No time yet";
  if (const auto* at = std::get_if<SceneCore::CountdownEnd::At>(&ends->value)) {
    // Two 64-bit numbers of up to 20 characters each, the colon and the closing zero need 42
    // bytes, so even odd values fit.
    char clock[48];
    // The minute is padded to two digits and the hour is not: hour 9 and minute 5 give "9:05".
    std::snprintf(clock, sizeof clock, "%" PRId64 ":%02" PRId64, at->hour, at->minute);
    return std::string("Reaches zero at ") + clock;
  }
  // std::get throws when the value holds anything but After, so a further kind of end needs its
  // own branch before this line.
  const auto& after = std::get<SceneCore::CountdownEnd::After>(ends->value);
  return std::to_string(after.seconds / 60) + " minutes from when it is shown";
}

}  // namespace Studio
