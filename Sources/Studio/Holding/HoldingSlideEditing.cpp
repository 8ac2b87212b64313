/*
 * Turns the slide editor's requests into scene operations. Picture files first pass through keep
 * or keepAll, which decide the path the scene will refer to, and new layers get a fresh UUID.
 * Changes to an existing layer follow one pattern: take a copy of its content, alter the copy, and
 * send the whole content back under the same layer id. The stack itself is not written here, and a
 * layer that is gone or of another kind ends the edit quietly.
 */
#include <string>
#include <utility>

#include "Platform/Random/Uuid.h"
#include "Studio/Holding/KeptPicture.h"
#include "Studio/Holding/PictureFileSize.h"
#include "Studio/Layers/StackEditor.h"

// The Holding slide's own contents, made and changed by its editor. These edits always act on
// the Holding slide; those that read a layer first read it from the editor's own stack.
namespace Studio {

using SceneCore::LayerContent;
using SceneCore::SceneOperation;
using StreamBase::LayerID;

std::optional<LayerContent> StackEditor::content(const LayerID& layer) const {
  const std::optional<SceneCore::Layer> found = layerIn(stack_, layer);
  if (!found) return std::nullopt;
  return found->content;
}

// Gives a copy, so callers may change it freely before sending it. None means that the layer is
// missing or holds something other than a slideshow.
std::optional<SceneCore::Slideshow> StackEditor::slideshow(const LayerID& layer) const {
  const std::optional<LayerContent> found = content(layer);
  if (!found) return std::nullopt;
  const auto* show = found->as<LayerContent::SlideshowCase>();
  if (show == nullptr) return std::nullopt;
  return show->show;
}

std::optional<std::filesystem::path> StackEditor::keep(const std::filesystem::path& file) {
  // Without a library folder nothing is copied, and the scene will refer to the file where it
  // lies.
  if (!library_) return file;
  const Platform::Expected<std::filesystem::path> kept = keepPicture(file, *library_, files_);
  if (!kept) {
    say_(notCopied(file));
    return std::nullopt;
  }
  return *kept;
}

// One failed copy does not stop the rest, and the order of the files is kept. With three files of
// which the second fails, two addresses come back and lastNotKept names the second. With copies
// false every file is used in place and lastNotKept stays untouched.
std::vector<Platform::Url> StackEditor::keepAll(const std::vector<std::filesystem::path>& files,
                                                bool copies,
                                                std::optional<std::string>& lastNotKept) {
  std::vector<Platform::Url> kept;
  for (const std::filesystem::path& file : files) {
    const std::optional<std::filesystem::path> used = copies ? keep(file) : file;
    if (used) {
      kept.push_back(Platform::Url::fromFilePath(*used));
    } else {
      lastNotKept = notCopied(file);
    }
  }
  return kept;
}

// The edit goes first and the sentence about a left-out picture second, since the other order
// would lose it. When the edit is refused, that sentence is not said, so it does not cover the
// refusal.
void StackEditor::sendKeeping(SceneOperation operation,
                              const std::optional<std::string>& lastNotKept) {
  const std::optional<SceneCore::Refusal> refused = sendScene(std::move(operation));
  // A done edit clears the studio's message; the pictures left out must still be told.
  if (!refused && lastNotKept) say_(*lastNotKept);
}

void StackEditor::addSlideshow(const std::vector<std::filesystem::path>& files, bool copies) {
  std::optional<std::string> lastNotKept;
  std::vector<Platform::Url> pictures = keepAll(files, copies, lastNotKept);
  // After failed copies the last one's sentence stays the message.
  if (pictures.empty()) return;
  // A new slideshow starts with 10 seconds a picture and fades on; setTiming changes both later.
  sendKeeping({SceneOperation::AddToHoldingSlideCase{
                  LayerContent::slideshow({std::move(pictures), 10, true}),
                  LayerID(Platform::newUuidText())}},
              lastNotKept);
}

void StackEditor::addPicture(const std::filesystem::path& file) {
  const std::optional<std::filesystem::path> kept = keep(file);
  // The size is read from the kept file, the same one the layer will refer to, and only when there
  // is one.
  const std::optional<PictureFileSize> size = kept ? pictureFileSize(*kept) : std::nullopt;
  if (!size) {
    say_(std::string(unreadablePicture));
    return;
  }
  sendScene({SceneOperation::AddToHoldingSlideCase{
      LayerContent::image({Platform::Url::fromFilePath(*kept), size->width, size->height}),
      LayerID(Platform::newUuidText())}});
}

void StackEditor::addWords() {
  const WordColourRGB white = rgb(WordColour::white);
  sendScene({SceneOperation::AddToHoldingSlideCase{
      LayerContent::words({std::string(newWordsText), white.red, white.green, white.blue,
                           rawValue(WordSize::medium)}),
      LayerID(Platform::newUuidText())}});
}

void StackEditor::addPictures(const std::vector<std::filesystem::path>& files,
                              const LayerID& layer, bool copies) {
  std::optional<SceneCore::Slideshow> show = slideshow(layer);
  if (!show) return;
  std::optional<std::string> lastNotKept;
  const std::vector<Platform::Url> added = keepAll(files, copies, lastNotKept);
  // With nothing to add, no operation is sent and the slideshow stays as it was.
  if (added.empty()) return;
  // The new pictures go after the present ones, so the order already chosen is not disturbed.
  show->pictures.edit([&added](std::vector<Platform::Url>& pictures) {
    pictures.insert(pictures.end(), added.begin(), added.end());
  });
  sendKeeping(
      {SceneOperation::SetHoldingContentCase{LayerContent::slideshow(std::move(*show)), layer}},
      lastNotKept);
}

void StackEditor::removePicture(std::int64_t index, const LayerID& layer) {
  std::optional<SceneCore::Slideshow> show = slideshow(layer);
  if (!show) return;
  const auto count = static_cast<std::int64_t>(show->pictures.size());
  // A slideshow keeps at least one picture. With three pictures the indexes 0 to 2 are accepted;
  // with one, even index 0 is ignored. The range check must come before the erase, which is
  // undefined for a position outside the list.
  if (index < 0 || index >= count || count < 2) return;
  show->pictures.edit([index](std::vector<Platform::Url>& pictures) {
    pictures.erase(pictures.begin() + index);
  });
  sendScene({SceneOperation::SetHoldingContentCase{LayerContent::slideshow(std::move(*show)),
                                                   layer}});
}

void StackEditor::setTiming(const LayerID& layer, std::int64_t seconds, bool fades) {
  std::optional<SceneCore::Slideshow> show = slideshow(layer);
  if (!show) return;
  // Only these two values change; the pictures travel back unchanged because the operation carries
  // the whole content.
  show->seconds = seconds;
  show->fades = fades;
  sendScene({SceneOperation::SetHoldingContentCase{LayerContent::slideshow(std::move(*show)),
                                                   layer}});
}

void StackEditor::setWords(const LayerID& layer, const std::string& text, WordColour colour,
                           WordSize size) {
  const std::optional<LayerContent> found = content(layer);
  // Without the check for words, this edit would replace a picture or a slideshow with text.
  if (!found || !found->is<LayerContent::WordsCase>()) return;
  const WordColourRGB parts = rgb(colour);
  sendScene({SceneOperation::SetHoldingContentCase{
      LayerContent::words({text, parts.red, parts.green, parts.blue, rawValue(size)}), layer}});
}

void StackEditor::resetToPlain() { sendScene({SceneOperation::ResetHoldingSlideCase{}}); }

}  // namespace Studio
