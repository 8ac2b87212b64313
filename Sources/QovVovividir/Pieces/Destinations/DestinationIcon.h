#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

#include "Studio/Session/DestinationStatus.h"
#include "Studio/Session/SavedDestination.h"

namespace QovVovividir {

class PlatformMark;
class StatusDot;

// The colour of a destination's status light: green while sending, amber while reconnecting,
// red when it failed, the quiet text colour when ready.
QColor destinationLightColour(Studio::DestinationStatus::Light light);

// A destination's platform mark at 18 pt in a fixed 28 pt square, with its status light at the
// bottom-right corner when there is one. The square is the same with or without a light, so
// rows of destinations line up either way. Hidden from accessibility (the row speaks for it).
class DestinationIcon : public QWidget {
 public:
  DestinationIcon(Studio::SavedDestination::Kind kind,
                  std::optional<Studio::DestinationStatus::Light> light,
                  QWidget* parent = nullptr);

  void setKind(Studio::SavedDestination::Kind kind);
  void setLight(std::optional<Studio::DestinationStatus::Light> light);
  std::optional<Studio::DestinationStatus::Light> light() const { return light_; }

 private:
  PlatformMark* mark_;
  StatusDot* dot_;
  std::optional<Studio::DestinationStatus::Light> light_;
};

}  // namespace QovVovividir
