#pragma once

#include <vector>

#include <QWidget>

#include "Studio/Session/ServiceSession.h"

class QHBoxLayout;

namespace QovVovividir {

class DestinationIcon;
class StatusDot;

// One light for each saved destination, in saved order, its mark and the colour of how its
// stream stands, then the mark of this computer's recording, red while it records. Each names
// itself to the pointer and to accessibility ("Main, Sending"). The stream's status is a
// snapshot nothing announces: the toolbar reads it anew each time it redraws.
class DestinationLights : public QWidget {
 public:
  explicit DestinationLights(QWidget* parent = nullptr);

  void setLights(const Studio::ServiceSession& session);

 private:
  struct Light {
    QWidget* box;
    DestinationIcon* icon;
  };

  QHBoxLayout* row_;
  std::vector<Light> lights_;
  StatusDot* recording_;
};

}  // namespace QovVovividir
