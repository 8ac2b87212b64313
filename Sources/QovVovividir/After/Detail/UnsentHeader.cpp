/*
 * Places a still and the facts by hand, without a Qt layout. `placesFor` computes both rectangles
 * from a width alone; `heightForWidth` measures them and `resizeEvent` applies them, so the height
 * asked for matches what is then laid out.
 */
#include "QovVovividir/After/Detail/UnsentHeader.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Detail/ServiceFacts.h"
#include "QovVovividir/Kit/Layout/HeightForWidth.h"

namespace QovVovividir {

UnsentHeader::UnsentHeader(Studio::ClipsFlow& clips, const Studio::RecordedService& service,
                           std::function<void()> makeClips, std::shared_ptr<DesktopActions> desktop,
                           QWidget* parent)
    : QWidget(parent),
      still_(ClipsFlowViews::picture(clips, service, 6, this)),
      facts_(new ServiceFacts(clips, service, std::move(makeClips), std::move(desktop), this)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

UnsentHeader::Places UnsentHeader::placesFor(int width) const {
  // At exactly 700 the facts start at 420 and get 280.
  if (width >= wideFrom) {
    const int factsLeft = stillWidth + wideGap;
    const int factsWide = width - factsLeft;
    return {{0, 0, stillWidth, stillHeight},
            {factsLeft, 0, factsWide, heightAtWidth(*facts_, factsWide)}};
  }
  // At 699 the still is 400 by 225 and the facts start at 237; at 320 it is 320 by 180 and they
  // start at 192. The clamp also turns a negative width into an empty still.
  const int wide = std::clamp(width, 0, stillWidth);
  const int high = static_cast<int>(std::lround(wide * 9.0 / 16.0));
  return {{0, 0, wide, high}, {0, high + narrowGap, width, heightAtWidth(*facts_, width)}};
}

int UnsentHeader::heightForWidth(int width) const {
  const Places places = placesFor(width);
  // `QRect::bottom()` is top + height - 1, so the 1 is added back to get a height.
  return std::max(places.still.bottom(), places.facts.bottom()) + 1;
}

QSize UnsentHeader::sizeHint() const { return {wideFrom, heightForWidth(wideFrom)}; }

QSize UnsentHeader::minimumSizeHint() const { return {facts_->minimumSizeHint().width(), 0}; }

void UnsentHeader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const Places places = placesFor(width());
  still_->setGeometry(places.still);
  facts_->setGeometry(places.facts);
}

}  // namespace QovVovividir
