/*
 * A card that holds the rig and the removal callback, looks rows up by position and words a count
 * of layers.
 */
#include "QovVovividir/Prepare/ScenesList.h"

#include <utility>

#include "QovVovividir/Components/EditableRow.h"
#include "QovVovividir/Components/TextSheet.h"
#include "QovVovividir/Prepare/AddSceneSheet.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

ScenesList::ScenesList(Studio::Rig& rig, Remove remove, QWidget* parent)
    : PrepareCard(8, parent), rig_(rig), remove_(std::move(remove)) {}

ScenesList::~ScenesList() = default;

void ScenesList::refresh() {}  // FRAME: the list helper builds the rows

std::string ScenesList::layerCount(std::size_t count) {
  // Only 1 takes the singular: 0 gives "0 layers" and 3 gives "3 layers".
  return count == 1 ? "1 layer" : std::to_string(count) + " layers";
}

EditableRow* ScenesList::row(int position) const {
  // Checked before the cast, as -1 would turn into a huge index.
  if (position < 0 || position >= rowCount()) return nullptr;
  return rows_[static_cast<std::size_t>(position)];
}

void ScenesList::rename(const SceneCore::Scene&) {}

void ScenesList::addScene() {}

}  // namespace QovVovividir
