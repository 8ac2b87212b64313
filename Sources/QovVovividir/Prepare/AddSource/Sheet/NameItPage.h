#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/SourceID.h"
#include "Studio/Inputs/Choices/SourceChoice.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

// The wizard's name page: one chosen source's preview over its name field ("addsource.name"),
// or a scrolling list (at most 360 pt high) of a row per chosen source with its name field
// ("addsource.name." + the 1-based place), a file's thumbnail beside it; then where the
// sources go ("addsource.addedto") and what adding does. The names are the wizard's: every
// edit is handed back with its place.
class NameItPage final : public QWidget {
 public:
  struct Inputs {
    std::optional<AddKind> kind;
    std::vector<Studio::SourceChoice> chosen;
    std::vector<std::string> names;
    std::unordered_set<StreamBase::SceneID> scenes;
    std::optional<StreamBase::SourceID> trial;
  };
  using Renamed = std::function<void(std::size_t place, const std::string& name)>;

  NameItPage(Studio::Rig& rig, const Inputs& inputs, Renamed renamed, QWidget* parent = nullptr);

  // "Added to: " and the chosen scenes' names in the show's order, or "Added to no scene".
  static QString addedTo(const Studio::Rig& rig,
                         const std::unordered_set<StreamBase::SceneID>& scenes);

  static constexpr int listHeight = 360;
  static constexpr double rowThumbnail = 96;
};

}  // namespace QovVovividir
