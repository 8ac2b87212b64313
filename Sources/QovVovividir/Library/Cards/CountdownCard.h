#pragma once

#include <QWidget>

#include <memory>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Library/CountdownShelf.h"

namespace QovVovividir {

class CountdownPreview;

// The card of one countdown design in the gallery: its drawn preview (asked of the shelf each
// time the card comes on screen), its name and that it is on this computer. It only shows: it
// has no action. One accessible element, "library.card.countdown-" and the design's id. The
// shelf draws the preview away from the main queue. Main queue only.
class CountdownCard final : public QWidget {
 public:
  CountdownCard(Platform::MainQueue& main, std::shared_ptr<Studio::CountdownShelf> shelf,
                Studio::CountdownShelf::Choice choice, QWidget* parent = nullptr);

  const CountdownPreview& preview() const { return *preview_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  CountdownPreview* preview_;
  QWidget* edge_;
  Platform::Image::Ref drawn_;
  Observations observations_;
};

}  // namespace QovVovividir
