#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

class QLabel;

namespace QovVovividir {

class AfterButton;
class CardGrid;
class FlowPage;

// Step 1 of sending a sermon: the services recorded on this computer as cards, newest first,
// and a tile for a video from elsewhere; the parts of the chosen service when it has several;
// "Cancel" and "Next: Mark the sermon" under the choice's summary. Every press is one call on
// the flow. Whenever what it reads changes the page shows it again: the cards made stay while
// the board lists the same services and only show the change, so a new choice reads no still
// again; other services make the cards anew. Main queue only.
class ChooseScreen final : public QWidget {
 public:
  ChooseScreen(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
               std::function<void()> otherFolder, QWidget* parent = nullptr);

  const FlowPage& page() const { return *page_; }

 private:
  void fill();
  void listCards(std::vector<Studio::RecordedService> services);
  QWidget* partsRow(const Studio::RecordedService& chosen);

  const std::shared_ptr<Studio::ClipsFlow> clips_;
  const std::function<void()> otherFolder_;
  QWidget* body_;
  // The services the cards were made for, and the one of them chosen.
  std::vector<Studio::RecordedService> listed_;
  std::optional<std::string> chosen_;
  CardGrid* grid_ = nullptr;
  QWidget* parts_ = nullptr;
  QLabel* summary_;
  AfterButton* next_;
  FlowPage* page_;
  Observations observations_;
};

}  // namespace QovVovividir
