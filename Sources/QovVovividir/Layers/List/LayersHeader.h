#pragma once

#include <QWidget>

#include <optional>
#include <string>
#include <utility>

#include "QovVovividir/Live/Window/LiveModel.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

class Badge;
class ListSwitch;
class OneLineText;

// The layer list's header: "LAYERS" and, while the operator has no Live/Next choice, the
// listed scene's name; then the recording-only badge, the Live/Next switch, "Add layer" and
// "Clear all", whose key cap says that the window's Escape does the same. The rig and the
// model outlive the header.
class LayersHeader final : public QWidget {
 public:
  struct Shown {
    // The listed scene's name beside the title; none: no name there.
    std::optional<std::string> scene;
    std::optional<std::string> recordingOnly;
    // The names of the scene on air and of the one in Next; none: no switch.
    std::optional<std::pair<std::string, std::string>> choice;
    bool listsNext = false;

    bool operator==(const Shown&) const = default;
  };

  LayersHeader(Studio::Rig& rig, LiveModel& model, QWidget* parent = nullptr);

  void setShown(const Shown& shown);

 private:
  OneLineText* scene_ = nullptr;
  Badge* recordingOnly_;
  ListSwitch* switch_;
  std::optional<Shown> shown_;
};

}  // namespace QovVovividir
