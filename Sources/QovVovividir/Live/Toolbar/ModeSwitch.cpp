/*
 * Fills the strip with a plain label for the current layout and one real button beside it. A click
 * on the button goes either to the lock or to the model's setPIN flag.
 */
#include "QovVovividir/Live/Toolbar/ModeSwitch.h"

#include <QHBoxLayout>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/FilledLabel.h"
#include "QovVovividir/Live/Toolbar/SegmentButton.h"

namespace QovVovividir {

ModeSwitch::ModeSwitch(Studio::VolunteerLock& lock, LiveModel& model, QWidget* parent)
    : SegmentStrip(parent),
      volunteer_(new SegmentButton(QStringLiteral("Volunteer"), Theme::body())) {
  auto* full = new FilledLabel(
      QStringLiteral("Full"),
      {Theme::body(), Theme::text(), Theme::hover(), 12, QSize(0, SegmentButton::height), 5});
  full->setObjectName(QStringLiteral("toolbar.full"));
  full->setFixedHeight(SegmentButton::height);
  row()->addWidget(full);

  volunteer_->setObjectName(QStringLiteral("toolbar.volunteer"));
  volunteer_->setSymbol("person", false);
  // The PIN is looked up at the click, not when the button is built, so one chosen in the meantime
  // counts. The lambda holds both objects by reference.
  connect(volunteer_, &QAbstractButton::clicked, this, [&lock, &model] {
    if (lock.hasPIN()) {
      lock.lock();
    } else {
      model.setPIN.set(true);
    }
  });
  row()->addWidget(volunteer_);
}

void ModeSwitch::setCompact(bool compact) { volunteer_->setSymbol("person", compact); }

}  // namespace QovVovividir
