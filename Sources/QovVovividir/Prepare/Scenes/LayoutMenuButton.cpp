/*
 * Builds a menu button whose four entries each ask the editor it was given for one fixed
 * arrangement of the stack.
 */
#include "QovVovividir/Prepare/Scenes/LayoutMenuButton.h"

#include <optional>

#include "Studio/Layers/StackEditor.h"

namespace QovVovividir {

LayoutMenuButton::LayoutMenuButton(Studio::StackEditor& editor, QWidget* parent)
    : BorderlessMenuButton(QStringLiteral("Layout"), "rectangle.split.2x1", parent) {
  using SceneCore::Layout;
  // The inner closure copies the layout, since the parameter is gone by the time an entry runs,
  // but refers to the editor.
  const auto arrange = [&editor](Layout layout) {
    return [&editor, layout] { editor.layout(layout); };
  };
  setEntries({{"Full screen", std::nullopt, arrange(Layout::fullScreen)},
              {"Picture in picture", std::nullopt, arrange(Layout::pictureInPicture)},
              {"Side by side", std::nullopt, arrange(Layout::sideBySide)},
              {"Speaker with slides", std::nullopt, arrange(Layout::speakerWithSlides)}});
}

}  // namespace QovVovividir
