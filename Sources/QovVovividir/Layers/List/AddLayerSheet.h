#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "StreamBase/SceneID.h"
#include "Studio/Inputs/Choices/SourceChoice.h"

namespace Studio {
class Rig;
class StackEditor;
}  // namespace Studio

namespace QovVovividir {

// The sheet through which a layer is added to a scene: the add-a-source wizard opened to add
// layers, told which scene it starts with and where what the operator picks goes. It keeps
// nothing of its own and adds no frame; it closes only through `close`, which the wizard calls
// when it is done or cancelled. Main queue only; the rig and a scene target's editor outlive it.
class AddLayerSheet final : public QWidget {
 public:
  // Where an added layer goes: a scene being edited, through that scene's editor, or the scene
  // the live window's layer list shows, through the rig's inputs.
  struct Target {
    struct Live {};
    struct Scene {
      StreamBase::SceneID id;
      Studio::StackEditor* editor;
    };
    std::variant<Live, Scene> value;

    static Target live() { return {Live{}}; }
    static Target scene(StreamBase::SceneID id, Studio::StackEditor& editor) {
      return {Scene{std::move(id), &editor}};
    }
  };
  // A kind and choices for the wizard to start with.
  struct Preset {
    AddKind kind;
    std::vector<Studio::SourceChoice> chosen;
  };
  using Close = std::function<void()>;
  // Makes the add-a-source wizard with the studio, the scene it starts with (none: no scene
  // chosen), the maker's content as the live window offers it, the target of the layers it adds
  // (none: it only adds sources), the preset and how it closes.
  using Wizard = std::function<std::unique_ptr<QWidget>(
      Studio::Rig& rig, const std::optional<StreamBase::SceneID>& scene,
      const std::optional<BrevaneContent>& content, const std::optional<Target>& layer,
      const std::optional<Preset>& preset, Close close)>;

  AddLayerSheet(Studio::Rig& rig, Target target, std::optional<Preset> preset, Close close,
                std::optional<BrevaneContent> content, const Wizard& wizard,
                QWidget* parent = nullptr);

  // The scene the wizard starts with: a scene target's own; for the live target the scene the
  // layer list shows now, Live or Next, or none.
  static std::optional<StreamBase::SceneID> startingScene(const Studio::Rig& rig,
                                                          const Target& target);

  QWidget* wizard() const { return wizard_; }

 private:
  QWidget* wizard_ = nullptr;
};

}  // namespace QovVovividir
