#pragma once

#include <QWidget>

#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Session/SavedDestination.h"

class QVBoxLayout;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class DestinationLine;

// Where the service goes: a header ("Destinations"), one line per saved destination in saved
// order with its status light and word, and last the recording on this computer ("Recording"
// or "Ready"). The compact form stands its lines closer and lower, beside a layer's inspector.
// The saved list is followed; the statuses are a snapshot nothing announces, so the owner calls
// `refresh` on its schedule. The rig outlives the block. Main queue only.
class DestinationsBlock final : public QWidget {
 public:
  DestinationsBlock(Platform::MainQueue& main, Studio::Rig& rig, bool compact,
                    QWidget* parent = nullptr);

  // Reads every status and the recording again.
  void refresh();

  static constexpr int compactHeight = 28;
  static constexpr int regularHeight = 40;

 private:
  // Makes the lines again when the saved list differs from the one shown.
  void rebuild();

  Studio::Rig& rig_;
  const bool compact_;
  QVBoxLayout* lines_;
  std::vector<Studio::SavedDestination> saved_;
  std::vector<Studio::SavedDestination> shown_;
  std::vector<DestinationLine*> rows_;
  DestinationLine* record_;
  Observations observations_;
};

}  // namespace QovVovividir
