#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Components/Observations.h"
#include "Studio/After/ClipsFlow.h"

class QLabel;

namespace QovVovividir {

class AfterButton;
class FlowPage;

// Step 1 of sending a sermon: the services recorded on this computer as cards, newest first,
// and a tile for a video from elsewhere; the parts of the chosen service when it has several;
// "Cancel" and "Next: Mark the sermon" under the choice's summary. Every press is one call on
// the flow; the page is drawn again whenever what it reads changes. Main queue only.
class ChooseScreen final : public QWidget {
 public:
  ChooseScreen(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
               std::function<void()> otherFolder, QWidget* parent = nullptr);

  const FlowPage& page() const { return *page_; }

 private:
  void fill();
  QWidget* partsRow();

  const std::shared_ptr<Studio::ClipsFlow> clips_;
  const std::function<void()> otherFolder_;
  QWidget* body_;
  QLabel* summary_;
  AfterButton* next_;
  FlowPage* page_;
  Observations observations_;
};

}  // namespace QovVovividir
