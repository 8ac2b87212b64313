/*
 * Builds the rows for the Holding slide's layers, in the order of the given list. A layer's own
 * name wins; without one, its content supplies the name.
 */
#include <filesystem>

#include "StreamBase/Values/Overloaded.h"
#include "Studio/Layers/LayerItems.h"

namespace Studio::LayerItems {

namespace {

using SceneCore::LayerContent;

// A Holding slide layer without a name of its own is called by what it shows.
std::string nameByContent(const LayerContent& content) {
  // The overloads for exact types win over the generic last one, which names the remaining
  // contents "Layer".
  return std::visit(
      StreamBase::Overloaded{
          [](const LayerContent::ImageCase& image) {
            // Drops the folder and the last extension: "welcome.png" gives "welcome".
            return std::filesystem::path(image.image.file.lastPathComponent()).stem().string();
          },
          [](const LayerContent::WordsCase& words) {
            return words.words.text.empty() ? std::string("Words") : words.words.text;
          },
          [](const LayerContent::SlideshowCase& slideshow) {
            return std::string(slideshow.show.pictures.size() == 1 ? "Picture"
                                                                   : "Pictures (slideshow)");
          },
          [](const auto&) { return std::string("Layer"); },
      },
      content.value);
}

}  // namespace

std::vector<LayerItem> holdingRows(const StreamBase::SharedList<SceneCore::Layer>& layers) {
  std::vector<LayerItem> made;
  made.reserve(layers.size());
  for (const SceneCore::Layer& layer : layers) {
    // The fixed picture kind makes `place` describe the layer's box. The three false values in a
    // row are canQueue, canShow and canClear, so these rows offer no on-air buttons.
    made.push_back(LayerItem{layer.id, LayerRowKind::picture,
                             layer.name ? *layer.name : nameByContent(layer.content),
                             place(layer, LayerRowKind::picture), std::nullopt, std::nullopt,
                             layer.visible ? LayerItem::State::next : LayerItem::State::off,
                             layer.visible, layer.locked, false, false, false, std::nullopt});
  }
  return made;
}

}  // namespace Studio::LayerItems
