/*
 * Works out the scene to start with, has the given factory make the wizard and fills itself with
 * the result, handing on the target, preset, content and close function.
 */
#include "QovVovividir/Layers/List/AddLayerSheet.h"

#include <QVBoxLayout>

#include <utility>

#include "Studio/Session/Rig.h"

namespace QovVovividir {

AddLayerSheet::AddLayerSheet(Studio::Rig& rig, Target target, std::optional<Preset> preset,
                             Close close, std::optional<BrevaneContent> content,
                             const Wizard& wizard, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The scene is read as the content is made: the wizard takes it only when first shown.
  const std::optional<StreamBase::SceneID> scene = startingScene(rig, target);
  std::unique_ptr<QWidget> made =
      wizard(rig, scene, content, std::optional<Target>(std::move(target)), preset,
             std::move(close));
  // Ownership passes from the pointer to Qt: adding the widget to this sheet's layout makes it the
  // sheet's child, deleted with it.
  wizard_ = made.release();
  column->addWidget(wizard_);
}

std::optional<StreamBase::SceneID> AddLayerSheet::startingScene(const Studio::Rig& rig,
                                                                const Target& target) {
  if (const auto* scene = std::get_if<Target::Scene>(&target.value)) return scene->id;
  return rig.listing().scene();
}

}  // namespace QovVovividir
