/*
 * Asks the flow which sermons were sent from the service and builds one of two pages: a header
 * with a way to make clips when there are none, else a card for each sermon. The choice is made
 * once, so a new sending shows only when the detail is built again.
 */
#include "QovVovividir/After/Detail/ServiceDetail.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "QovVovividir/After/Detail/SentCard.h"
#include "QovVovividir/After/Detail/SentHeader.h"
#include "QovVovividir/After/Detail/ServiceLogCard.h"
#include "QovVovividir/After/Detail/UnsentHeader.h"
#include "QovVovividir/After/Detail/WhatYouGet.h"

namespace QovVovividir {

ServiceDetail::ServiceDetail(Studio::ClipsFlow& clips, const Studio::RecordedService& service,
                             std::function<void()> makeClips,
                             std::shared_ptr<DesktopActions> desktop, QWidget* parent)
    : QWidget(parent) {
  auto* sections = new QWidget;
  sections->setMaximumWidth(widest);
  auto* column = new QVBoxLayout(sections);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(16);
  const std::vector<Pellora::SentSermon> sent = clips.sent(service);
  if (sent.empty()) {
    // `makeClips` is used in this branch only and can be moved; `desktop` is copied, since the log
    // card needs it too.
    column->addWidget(new UnsentHeader(clips, service, std::move(makeClips), desktop));
    column->addWidget(new ServiceLogCard(*clips.board(), service, desktop));
    column->addWidget(new WhatYouGet);
  } else {
    column->addWidget(new SentHeader(clips, service, desktop));
    for (const auto& sermon : sent) {
      // Only the first sermon's card carries the example pictures, so they aren't repeated down
      // the page. The test is by video ID, not by position.
      const bool art = sermon.sermonVideoID == sent.front().sermonVideoID;
      column->addWidget(new SentCard(clips, sermon, service, art, desktop));
    }
    column->addWidget(new ServiceLogCard(*clips.board(), service, desktop));
  }
  column->addStretch(1);

  // What is left beside the widest column stays empty, on its trailing side.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // With stretch 1 against 0, the sections take all the width up to their maximum, and only then
  // does the empty side grow.
  row->addWidget(sections, 1);
  row->addStretch(0);
}

}  // namespace QovVovividir
