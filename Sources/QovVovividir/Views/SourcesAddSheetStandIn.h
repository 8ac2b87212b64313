#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "QovVovividir/Views/AddLayerSheet.h"

namespace QovVovividir {

// Stands in for the add-a-source wizard until it exists: the sheet's title and a Cancel button
// that closes it, so the live window's add button opens and closes a sheet as it will then. It
// takes the wizard's arguments and uses none but `close`.
std::unique_ptr<QWidget> sourcesAddSheetStandIn(Studio::Rig& rig,
                                                const std::optional<StreamBase::SceneID>& scene,
                                                const std::optional<BrevaneContent>& content,
                                                const std::optional<AddLayerSheet::Target>& layer,
                                                const std::optional<AddLayerSheet::Preset>& preset,
                                                AddLayerSheet::Close close);

}  // namespace QovVovividir
