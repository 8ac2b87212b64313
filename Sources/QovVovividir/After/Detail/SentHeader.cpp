/*
 * Sets a service's still beside a column of its name, times and file buttons, all built once from
 * the values given. The still has a fixed size and the facts have the row's stretch, so only they
 * change with the width.
 */
#include "QovVovividir/After/Detail/SentHeader.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <utility>

#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Detail/ServiceFiles.h"
#include "QovVovividir/After/Detail/ServiceWords.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

SentHeader::SentHeader(Studio::ClipsFlow& clips, const Studio::RecordedService& service,
                       std::shared_ptr<DesktopActions> desktop, QWidget* parent)
    : QWidget(parent) {
  FramePicture* still = ClipsFlowViews::picture(clips, service, 6, this);
  // 240 by 135 is 16:9.
  still->setFixedSize(240, 135);

  std::string when = ServiceWords::when(service.started);
  // The dot is added together with the length, so an unknown length leaves the start time alone,
  // with no separator after it.
  if (const std::optional<double> length = ClipsFlowViews::length(clips, service)) {
    when += " \u00b7 " + AfterWords::length(*length, false);
  }
  auto* facts = new QVBoxLayout;
  facts->setSpacing(4);
  facts->addWidget(new WrappedText(QString::fromStdString(service.name),
                                   Theme::font(20, Theme::Weight::bold), Theme::text()));
  facts->addWidget(new WrappedText(QString::fromStdString(when), QFont(), Theme::secondaryText()));
  // Comes on top of the spacing of 4, so the buttons stand 12 below the line of times.
  facts->addSpacing(8);
  // This is the last use of `desktop`, so it can be moved.
  facts->addWidget(new ServiceFiles(service, std::move(desktop)));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(20);
  row->addWidget(still, 0, Qt::AlignVCenter);
  row->addLayout(facts, 1);
}

}  // namespace QovVovividir
