/*
 * Shows a section title and swaps in a freshly built one when the state word or the warning
 * differs from the last call.
 */
#include "QovVovividir/Layers/Media/MediaHeading.h"

#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Text/SectionTitle.h"

namespace QovVovividir {

MediaHeading::MediaHeading(QString title, QWidget* parent)
    : QWidget(parent), title_(std::move(title)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  shown_ = new SectionTitle(title_, std::nullopt, false, this);
  column->addWidget(shown_);
}

void MediaHeading::set(const std::optional<QString>& state, bool warn) {
  // The constructor's title matches no state and no warning, so a first call with those changes
  // nothing.
  if (state == state_ && warn == warn_) return;
  state_ = state;
  warn_ = warn;
  auto* made = new SectionTitle(title_, state_, warn_, this);
  // `replaceWidget` hands back the old layout item, which the caller owns, but leaves the old
  // widget alive; each needs its own delete.
  delete layout()->replaceWidget(shown_, made);
  delete shown_;
  shown_ = made;
}

}  // namespace QovVovividir
