#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "SceneCore/Scene/Model/GraphicKind.h"

namespace QovVovividir {

// The choose page of the graphics kind: a card per graphic the scene does not hold yet
// ("addsource.graphic." + the kind's name), five to a row; a click adds that graphic. With none
// left: "This scene already has every graphic."
class GraphicsPage final : public QWidget {
 public:
  GraphicsPage(const std::vector<SceneCore::GraphicKind>& offered,
               std::function<void(SceneCore::GraphicKind)> add, QWidget* parent = nullptr);

  static constexpr int columns = 5;
  static constexpr int spacing = 8;
};

}  // namespace QovVovividir
