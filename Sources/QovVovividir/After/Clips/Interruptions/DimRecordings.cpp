/*
 * Builds the dimmed recordings once, from the services given, as one or two candidate rows.
 * FirstThatFits chooses between them by width, with the row of all services offered first.
 * shownCount later tells which was chosen by comparing the shown widget with allInRow_. Nothing
 * here follows the flow, so a changed list of services needs a new widget.
 */
#include "QovVovividir/After/Clips/Interruptions/DimRecordings.h"

#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "QovVovividir/After/Parts/CapsLabel.h"
#include "QovVovividir/After/Parts/FirstThatFits.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/PlainLabel.h"

namespace QovVovividir {

namespace {

constexpr std::size_t narrowCount = 2;

// One line `width` wide, cut at its end when longer.
QWidget* line(const std::string& text, const QFont& font, const QColor& colour, int width) {
  // The text is cut to the same width the label is fixed to; the tooltip still carries it whole.
  const QString elided =
      QFontMetrics(font).elidedText(QString::fromStdString(text), Qt::ElideRight, width);
  auto* label = plainLabel(elided, font, colour);
  label->setFixedWidth(width);
  label->setToolTip(QString::fromStdString(text));
  return label;
}

QWidget* recording(const Studio::ClipsFlow& flow, const Studio::RecordedService& service,
                   int width) {
  auto* made = new QWidget;
  made->setObjectName(QStringLiteral("clips.dim.") + QString::fromStdString(service.id));
  made->setFixedWidth(width);
  auto* column = new QVBoxLayout(made);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  FramePicture* picture = ClipsFlowViews::picture(flow, service, 6, made);
  // The height follows from the width by the picture's own rule, so stills in a row are equally
  // wide.
  picture->setFixedSize(width, picture->heightForWidth(width));
  column->addWidget(picture);
  column->addWidget(
      line(service.name, Theme::font(13, Theme::Weight::semibold), Theme::text(), width));
  column->addWidget(
      line(AfterWords::longDay(service.started) + " · " + AfterWords::time(service.started),
           Theme::font(12, Theme::Weight::regular), Theme::secondaryText(), width));
  return made;
}

QWidget* row(const Studio::ClipsFlow& flow, const std::vector<Studio::RecordedService>& services,
             std::size_t count, int width) {
  auto* made = new QWidget;
  auto* layout = new QHBoxLayout(made);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  for (std::size_t index = 0; index < count; ++index) {
    // The index is not checked, so count must not exceed the number of services. Both callers keep
    // to this: one passes the size itself, the other passes 2 only when there are more than 2.
    layout->addWidget(recording(flow, services[index], width), 0, Qt::AlignTop);
  }
  // Takes up the spare width, so the recordings stay together at the left.
  layout->addStretch(1);
  return made;
}

}  // namespace

DimRecordings::DimRecordings(const Studio::ClipsFlow& flow, const QString& label,
                             const std::vector<Studio::RecordedService>& services, int width,
                             QWidget* parent)
    : QWidget(parent), count_(static_cast<int>(services.size())) {
  setObjectName(QStringLiteral("clips.dimmed"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  // An explicit hide also keeps the widget hidden when its parent is shown. Returning here leaves
  // fits_ null, which shownCount relies on to answer 0.
  if (services.empty()) {
    hide();
    return;
  }
  column->addWidget(new CapsLabel(label, Theme::secondaryText()));
  allInRow_ = row(flow, services, services.size(), width);
  std::vector<QWidget*> rows{allInRow_};
  // The short row is made only for three services or more; with one or two it would have nothing
  // to leave out. It gets widgets of its own for the first two services, because a widget can have
  // only one parent.
  if (services.size() > narrowCount) rows.push_back(row(flow, services, narrowCount, width));
  fits_ = new FirstThatFits(rows);
  column->addWidget(fits_);
  // Set on the whole widget, so label, stills and words are dimmed together.
  auto* dimmed = new QGraphicsOpacityEffect(this);
  dimmed->setOpacity(opacity);
  setGraphicsEffect(dimmed);
}

int DimRecordings::shownCount() const {
  if (fits_ == nullptr) return 0;
  // With five services this gives 5 while the full row is shown and 2 otherwise. With one or two
  // there is only the full row, so the answer is their number.
  return &fits_->shown() == allInRow_ ? count_ : static_cast<int>(narrowCount);
}

}  // namespace QovVovividir
