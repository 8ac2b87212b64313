/*
 * Builds the row of steps twice, roomy and tight, and shows the one FirstThatFits picks. Each row
 * carries the size of its titles as a property, from which titleSize() learns which row is
 * showing. The layout insets the chooser and the size functions add the same inset back, so both
 * have to use the one constant.
 */
#include "QovVovividir/After/Clips/Welcome/WelcomeSteps.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/After/Parts/FirstThatFits.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

const QMargins inset(20, 16, 20, 16);

// A step's number (or tick) in a thin circle.
class StepMarker final : public QWidget {
 public:
  explicit StepMarker(QString text) : text_(std::move(text)) { setFixedSize(22, 22); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(Theme::font(12, Theme::Weight::bold));
    painter.setPen(Theme::text());
    painter.drawText(rect(), Qt::AlignCenter, text_);
    // The pen changes only after the text is drawn, so the ring is fainter than the number in it.
    painter.setPen(QPen(Theme::tertiaryText(), 1));
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }

 private:
  const QString text_;
};

QWidget* stepsRow(const std::vector<QString>& titles, int spacing, int size) {
  auto* made = new QWidget;
  // Kept on the row itself, so the size can be read back from whichever row is shown.
  made->setProperty("titleSize", size);
  auto* row = new QHBoxLayout(made);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  for (std::size_t at = 0; at < titles.size(); ++at) {
    // An arrow stands before each step but the first: four titles get three arrows, and an empty
    // list leaves only the closing stretch.
    if (at > 0) {
      auto* arrow = new AfterIcon("arrow.right", 11);
      QPalette colours = arrow->palette();
      colours.setColor(QPalette::WindowText, Theme::tertiaryText());
      arrow->setPalette(colours);
      row->addWidget(arrow, 0, Qt::AlignVCenter);
    }
    auto* step = new QHBoxLayout;
    step->setSpacing(8);
    // Four titles are marked 1, 2, 3 and a tick; a single title gets just the tick.
    step->addWidget(new StepMarker(at + 1 == titles.size() ? QStringLiteral("\u2713")
                                                           : QString::number(at + 1)));
    auto* title = new QLabel(titles[at]);
    title->setTextFormat(Qt::PlainText);
    title->setFont(Theme::font(size, Theme::Weight::regular));
    QPalette colours = title->palette();
    colours.setColor(QPalette::WindowText, Theme::text());
    title->setPalette(colours);
    // A title keeps its full width, so the row needs as much room as its words do and never cuts
    // them short.
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    step->addWidget(title);
    row->addLayout(step);
  }
  // Takes up the spare width, which would otherwise spread the steps apart.
  row->addStretch(1);
  return made;
}

}  // namespace

WelcomeSteps::WelcomeSteps(const std::vector<QString>& titles, QWidget* parent)
    : QWidget(parent),
      wide_(stepsRow(titles, 14, 15)),
      fits_(new FirstThatFits({wide_, stepsRow(titles, 8, 13)})) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(inset);
  layout->addWidget(fits_);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Gives 15 for the wide row and 13 for the tight one, by the property stepsRow() set.
int WelcomeSteps::titleSize() const {
  return static_cast<const FirstThatFits*>(fits_)->shown().property("titleSize").toInt();
}

// The chooser is asked about the width inside the inset: at 600 it gets 560, and 16 above and
// below add 32 to its answer.
int WelcomeSteps::heightForWidth(int width) const {
  return fits_->heightForWidth(width - inset.left() - inset.right()) + inset.top() + inset.bottom();
}
QSize WelcomeSteps::sizeHint() const { return fits_->sizeHint().grownBy(inset); }
QSize WelcomeSteps::minimumSizeHint() const { return fits_->minimumSizeHint().grownBy(inset); }

void WelcomeSteps::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), 10, Theme::panel(), Theme::hairline());
}

}  // namespace QovVovividir
