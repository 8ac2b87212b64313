#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Media/PixelBuffer.h"
#include "Platform/Observe/Observable.h"
#include "SceneCore/Scene/Editing/Layout.h"
#include "SceneCore/Scene/Model/GraphicKind.h"
#include "SceneCore/Scene/Model/LayerContent.h"
#include "StreamBase/RenderPlan.h"
#include "StreamBase/RenderTarget.h"
#include "StreamBase/SourceID.h"
#include "Studio/Holding/WordColour.h"
#include "Studio/Holding/WordSize.h"
#include "Studio/Layers/LayerItem.h"
#include "Studio/Layers/LayerItems.h"
#include "Studio/Layers/StackPlacing.h"

namespace Studio {

// Edits one stack of layers outside the live window: one scene's (the scene editor) or the
// Holding slide's (the Holding slide page). It keeps no copy of the show: every answer comes
// from the program controller's state, every change is one scene operation handed to the
// studio's send, and the scene reducer refuses, selects and keeps the undo history per stack,
// which the live window's edits of the same scene share. Its own state is the width its picture
// is drawn at.
//
// The Holding slide's editor also makes and changes the contents only the Holding slide holds
// (slideshows, words, picture files); the pictures the operator picks are first copied into its
// `library` folder, when it has one, through `files`.
//
// Main queue only, file copies and picture headers included. `controller`, `engine` and
// `files` outlive the object.
class StackEditor final : public StackPlacing {
 public:
  using Thumbnail = std::function<void(Platform::PixelBuffer::Ref)>;

  StackEditor(SceneCore::StackID stack, StreamEngine::ProgramController& controller,
              StreamEngine::StreamEngine& engine, Send send, Say say,
              std::optional<std::filesystem::path> library,
              Platform::FileSystem& files = Platform::PosixFileSystem::shared());

  // --- Reading the stack ----------------------------------------------------------------------
  const SceneCore::StackID& stack() const { return stack_; }
  const std::optional<std::filesystem::path>& library() const { return library_; }
  // The stack's layers now; none when the scene is gone.
  StreamBase::SharedList<SceneCore::Layer> layers() const;
  // A scene's rows as a Next list shows them; the Holding slide's own rows.
  std::vector<LayerItem> rows(const LayerItems::Names& names, const LayerItems::Cameras& cameras,
                              const LayerItems::Letters& letters) const;
  bool canUndo() const;
  bool canRedo() const;
  // The layer's own crop; none when it has none or is missing.
  std::optional<StreamBase::Crop> crop(const StreamBase::LayerID& layer) const;

  // --- PlacingLayers, as an editor of its own stack --------------------------------------------
  void eye(const StreamBase::LayerID& layer, bool seen) override;
  bool canPlace() const override { return true; }
  std::string placeTitle() const override { return "PLACE"; }
  std::vector<EditedBox> editedBoxes() const override;

  // --- Changing the stack -------------------------------------------------------------------------
  void undo();
  void redo();
  void layout(SceneCore::Layout layout);
  // Scenes only: the source at the front, seen, filling its box when it is a camera and fitted
  // otherwise; added hidden when the scene already shows as many pictures as it may.
  void addPicture(const StreamBase::SourceID& source, bool isCamera);
  // Scenes only.
  void addGraphic(SceneCore::GraphicKind kind);

  // --- The editor's picture -------------------------------------------------------------------
  // The name the engine keeps the editor's picture under: "editing <scene id>" or "prepare
  // holding slide".
  StreamBase::RenderTarget target() const;
  // What the picture shows: a scene as it would be taken; the Holding slide as the first scene
  // would fall back to it, the scene's own graphics left out; nothing without scenes.
  StreamBase::RenderPlan plan() const;
  // The width the picture is drawn at; none until the picture view tells its size.
  std::optional<int> pictureWidth() const { return pictureWidth_.get(); }
  [[nodiscard]] Platform::Observation observePictureWidth(
      std::function<void(const std::optional<int>&)> observer) {
    return pictureWidth_.observe(std::move(observer));
  }
  // The engine keeps drawing the plan as a moving preview under `target`, at `pictureWidth`.
  void show(StreamBase::RenderPlan plan);
  // The width becomes points × scale, rounded (halves away from zero), and `plan` is shown
  // again. A product that is not a finite number above 0, or beyond `int`, is ignored.
  void setPictureWidth(double points, double scale);
  // The engine drops the editor's picture.
  void forget();
  // The layer alone, drawn at that size; `done` gets the picture or none, on the renderer's
  // queue, or at once when the layer draws nothing. `done` must be callable from any thread.
  void thumbnail(const StreamBase::LayerID& layer, std::int64_t width, std::int64_t height,
                 Thumbnail done) const;

  // --- The Holding slide's contents -----------------------------------------------------------
  // The seconds a picture of a slideshow is shown, as the page offers them.
  static constexpr std::array<int, 5> slideshowSeconds{5, 8, 10, 15, 30};
  static constexpr std::string_view newWordsText = "We'll be right back";
  static constexpr std::string_view unreadablePicture = "That picture could not be read.";

  // The content of that layer of the editor's stack; none when it is missing.
  std::optional<SceneCore::LayerContent> content(const StreamBase::LayerID& layer) const;
  // A slideshow of those pictures, 10 seconds each, fading; with `copies` each is first kept in
  // the library, and those that cannot be are left out.
  void addSlideshow(const std::vector<std::filesystem::path>& files, bool copies);
  // One picture file, kept in the library first, at the size its header declares.
  void addPicture(const std::filesystem::path& file);
  void addWords();
  // Appends pictures to a slideshow layer; nothing for any other layer.
  void addPictures(const std::vector<std::filesystem::path>& files,
                   const StreamBase::LayerID& slideshow, bool copies);
  // A slideshow keeps at least one picture: nothing for an index outside it or a single picture.
  void removePicture(std::int64_t index, const StreamBase::LayerID& slideshow);
  void setTiming(const StreamBase::LayerID& slideshow, std::int64_t seconds, bool fades);
  void setWords(const StreamBase::LayerID& layer, const std::string& text, WordColour colour,
                WordSize size);
  // Removes the Holding slide's unlocked pictures and slideshows; words and locked layers stay.
  void resetToPlain();

 protected:
  std::optional<SceneCore::StackID> editedStack() const override { return stack_; }
  std::optional<SceneCore::StackID> placingStack() const override { return stack_; }

 private:
  // The scene of a scene's editor; none for the Holding slide's.
  const StreamBase::SceneID* sceneID() const;
  std::optional<SceneCore::Refusal> sendScene(SceneCore::SceneOperation operation);
  // The file as the show will use it: copied into the library when there is one; none, with
  // the copy's sentence said, when that fails.
  std::optional<std::filesystem::path> keep(const std::filesystem::path& file);
  // Every file kept in turn, those that could not be left out; `lastNotKept` gets the copy's
  // sentence of the last one left out.
  std::vector<Platform::Url> keepAll(const std::vector<std::filesystem::path>& files, bool copies,
                                     std::optional<std::string>& lastNotKept);
  // Sends the edit of the pictures kept and, when it is done, says again why one was left out.
  void sendKeeping(SceneCore::SceneOperation operation,
                   const std::optional<std::string>& lastNotKept);
  // The slideshow of that layer of the stack; none for any other content.
  std::optional<SceneCore::Slideshow> slideshow(const StreamBase::LayerID& layer) const;

  const SceneCore::StackID stack_;
  const std::optional<std::filesystem::path> library_;
  Platform::FileSystem& files_;
  Platform::Observable<std::optional<int>> pictureWidth_{std::nullopt};
};

}  // namespace Studio
