#pragma once

#include <QWidget>

#include <optional>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "StreamBase/SourceID.h"
#include "Studio/Inputs/Choices/SourceChoice.h"

class QVBoxLayout;

namespace Studio {
class Rig;
}

namespace QovVovividir {

// The choose step's look at what is chosen: the live look of the wizard's try-out above
// "Check it is the right one." while something is chosen, else "Choose one to see it here." in
// a dark box. It follows the wizard's chosen list and try-out itself, so a try-out started
// after a pick reaches the look without the page being built again. Main queue only; the rig
// and both values outlive it.
class ChooseLookPanel final : public QWidget {
 public:
  ChooseLookPanel(Studio::Rig& rig,
                  const Platform::Observable<std::vector<Studio::SourceChoice>>& chosen,
                  const Platform::Observable<std::optional<StreamBase::SourceID>>& trial,
                  Platform::MainQueue& main, QWidget* parent = nullptr);
  ~ChooseLookPanel() override;

  static constexpr double lookWidth = 456;

 private:
  void showLook(bool anyChosen, std::optional<StreamBase::SourceID> trial);

  Studio::Rig& rig_;
  QVBoxLayout* stack_;
  QWidget* shown_ = nullptr;
  // What is shown, so that a change of the chosen source alone keeps the running look.
  std::optional<std::optional<StreamBase::SourceID>> shownTrial_;
  Observations observations_;
};

}  // namespace QovVovividir
