/*
 * Builds a service's row once and then keeps it current. Whenever what it follows changes, read()
 * gathers a Look, present() applies the parts that differ from seen_, and renewStill() swaps the
 * picture if its key changed. A press does not light the row itself: it sets the board's choice,
 * and the light comes back through read() and present(). Painting, the accessors and assistive
 * technologies all take their answer from seen_, so they agree with one another.
 */
#include "QovVovividir/After/Recordings/RecordingRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

#include "Pellora/TrimRange.h"
#include "QovVovividir/After/Clips/Flow/Chip.h"
#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace QovVovividir {

namespace {

constexpr double radius = 8;
constexpr double stillRadius = 6;
const QSize stillSize(80, 45);

QAccessibleInterface* rowAccessible(RecordingRow& row) {
  return new AccessiblePress(
      &row, [&row] { row.click(); }, [&row] { return row.isSelected(); });
}

QString startOf(const Studio::RecordedService& service) {
  return QString::fromStdString(AfterWords::longDay(service.started) + " \u00B7 " +
                                AfterWords::time(service.started));
}

QWidget* chipFor(RecordingRow::Mark mark, QWidget* parent) {
  switch (mark) {
    case RecordingRow::Mark::recordingNow:
      return new Chip(QStringLiteral("Recording now"), "circle.fill", Theme::onRed(), Theme::red(),
                      parent);
    case RecordingRow::Mark::sent:
      return new Chip(QStringLiteral("Sent to Pellora"), "checkmark.circle", Theme::green(),
                      Chip::sentFill(), parent);
    case RecordingRow::Mark::none:
      break;
  }
  // Null means no chip, which present() takes as nothing to insert.
  return nullptr;
}

}  // namespace

RecordingRow::RecordingRow(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
                           Studio::RecordedService service, QWidget* parent)
    : HoverButton(parent), clips_(std::move(clips)), service_(std::move(service)) {
  provideAccessible<RecordingRow, rowAccessible>();
  const QString name = QString::fromStdString(service_.name);
  setObjectName(QStringLiteral("recordings.service.") + QString::fromStdString(service_.id));
  setAccessibleName(name);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);

  content_ = new QHBoxLayout(this);
  content_->setContentsMargins(8, 8, 8, 8);
  content_->setSpacing(12);
  still_ = ClipsFlowViews::picture(*clips_, service_, stillRadius, this);
  still_->setFixedSize(stillSize);
  content_->addWidget(still_, 0, Qt::AlignVCenter);

  auto* lines = new QVBoxLayout;
  lines->setSpacing(2);
  lines->addWidget(new OneLineText(name, Theme::controlTitle(), Theme::text(), 1, this));
  lines->addWidget(new OneLineText(startOf(service_), Theme::font(12, Theme::Weight::regular),
                                   Theme::secondaryText(), 1, this));
  third_ = new QHBoxLayout;
  third_->setSpacing(6);
  length_ = new OneLineText({}, Theme::font(12, Theme::Weight::regular), Theme::secondaryText(), 1,
                            this);
  third_->addWidget(length_, 0, Qt::AlignVCenter);
  // Keeps the line as tall as a chip, so that rows with and without one line up.
  third_->addStrut(Chip::fixedHeight);
  third_->addStretch(1);
  lines->addLayout(third_);
  content_->addLayout(lines, 1);

  // The row takes every press, on its still and words too.
  for (QWidget* child : findChildren<QWidget*>()) {
    // Reaches just the children that exist now, so present() and renewStill() set the same
    // attribute on each chip and still they make later.
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QObject::connect(this, &QAbstractButton::clicked, this,
                   [this] { clips_->board()->selected.set(service_.id); });

  // Shared by the two functions below: the first fills it and the second shows it.
  auto look = std::make_shared<Look>();
  observations_.follow(
      main, [this, look] { *look = read(); },
      [this, look] {
        present(*look);
        renewStill();
      });
}

QString RecordingRow::lengthText(bool recordingNow, std::optional<double> seconds) {
  if (recordingNow) return QStringLiteral("Being recorded");
  // Unknown is not the same as zero: it gives an empty text, for which present() hides the label,
  // while a length of 0 still goes through the clock.
  if (!seconds) return {};
  return QString::fromStdString(Pellora::TrimRange::clock(*seconds));
}

RecordingRow::Mark RecordingRow::markOf(bool recordingNow, bool sent) {
  if (recordingNow) return Mark::recordingNow;
  return sent ? Mark::sent : Mark::none;
}

RecordingRow::Look RecordingRow::read() const {
  // May be empty while the board shows no service; the row is then not selected.
  const auto shown = clips_->board()->service();
  const bool recording = service_.isRecordingNow();
  // The length reads the board's lengths, which also place the still: a change renews both.
  return {.selected = shown && shown->id == service_.id,
          .length = lengthText(recording, ClipsFlowViews::length(*clips_, service_)),
          .mark = markOf(recording, !clips_->sent(service_).empty())};
}

void RecordingRow::present(const Look& look) {
  // The first look must be applied even when it equals the default seen_, as for an unselected,
  // unsent service of unknown length. Without this flag the comparison would return early and the
  // empty length label would stay visible.
  const bool first = !presented_;
  if (!first && look == seen_) return;
  presented_ = true;
  // Replaced before the change is announced below, because assistive technologies may ask
  // isSelected() in answer, and that reads seen_.
  const Look was = std::exchange(seen_, look);
  if (first || was.selected != look.selected) {
    QAccessible::State changed;
    // In a state change event a set bit names the state that changed, not its new value, so this
    // is true when the row loses its selection too.
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    update();
  }
  length_->setText(look.length);
  length_->setVisible(!look.length.isEmpty());
  if (first || was.mark != look.mark) {
    // Deleting the old chip also takes it out of the layout; on the first pass chip_ is null and
    // this does nothing.
    delete chip_;
    chip_ = chipFor(look.mark, this);
    if (chip_ != nullptr) {
      chip_->setAttribute(Qt::WA_TransparentForMouseEvents);
      // Place 1 is right after the length, ahead of the strut and the stretch, so the chip stays
      // at the left even while the length is hidden.
      third_->insertWidget(1, chip_, 0, Qt::AlignVCenter);
    }
  }
}

// Runs after each read, even when present() found nothing new, as the still can change while the
// look stays equal. A picture has to be made to learn its key; if the key matches the one shown,
// the new picture is dropped and the old one stays.
void RecordingRow::renewStill() {
  FramePicture* fresh = ClipsFlowViews::picture(*clips_, service_, stillRadius, this);
  if (fresh->key() == still_->key()) {
    delete fresh;
    return;
  }
  fresh->setFixedSize(stillSize);
  fresh->setAttribute(Qt::WA_TransparentForMouseEvents);
  // replaceWidget() hands back the old layout item, which the caller owns, and leaves the old
  // widget alive, so each is deleted in turn.
  delete content_->replaceWidget(still_, fresh);
  delete still_;
  still_ = fresh;
}

// As wide as the list it is made for, whatever the length of its name.
QSize RecordingRow::sizeHint() const { return {360, HoverButton::sizeHint().height()}; }

void RecordingRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  paintRoundedBox(painter, box, radius, seen_.selected ? Theme::hover() : Theme::control());
  paintRoundedBorder(painter, box, radius, seen_.selected ? Theme::text() : Theme::hairline(),
                     seen_.selected ? 1.5 : 1);
}

}  // namespace QovVovividir
