#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "QovVovividir/Layers/List/AddLayerSheet.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

class WorkspaceModels;

// The pages of the Prepare screen that other parts of the program bring, each made afresh
// every time its page is shown, for the screen to own. A page whose maker is not given shows
// its title on a plain page in its place.
struct PrepareChildren {
  // Takes the operator to the Live screen.
  using OpenLive = std::function<void()>;
  // Opens the add-a-source sheet.
  using AddSource = std::function<void()>;
  // The church's content library and the maker's web address; none without the church's models.
  using Library = std::optional<BrevaneContent::SignedIn>;

  std::function<QWidget*(Studio::Rig&, const std::string& church, WorkspaceModels*, OpenLive)>
      thisSunday;
  std::function<QWidget*(Studio::Rig&, const Library&)> scenes;
  std::function<QWidget*(Studio::Rig&, const Library&)> holdingSlide;
  std::function<QWidget*(Studio::Rig&, AddSource)> sound;
  std::function<QWidget*(Studio::Rig&, const Library&)> sources;
  // Asked only with the church's models; without them the page says it is not open.
  std::function<QWidget*(Studio::Rig&, WorkspaceModels&)> library;
  // The add-a-source wizard the Sound page opens, inside a sheet of the screen's own.
  AddLayerSheet::Wizard addSource;
};

}  // namespace QovVovividir
