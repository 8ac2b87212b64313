/*
 * Draws the internet block from the Reading passed to display() and hands presses of the button to
 * the `check` callback. The only choice it keeps is the tick of the switch, which display() never
 * changes, so repeated refreshes leave the operator's choice alone until reset() takes it off.
 */
#include "QovVovividir/Live/Sheets/GoLiveQuality.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

GoLiveQuality::GoLiveQuality(std::function<void()> check, QWidget* parent)
    : QWidget(parent),
      sentence_(new WrappedText({}, Theme::body(), Theme::secondaryText(), this)),
      use_(new QCheckBox(this)),
      check_(new QovButton("Check your internet", {QovButtonStyle::Kind::secondary, 36, false},
                           this)) {
  setObjectName("golive.quality.block");
  sentence_->setObjectName("golive.quality");
  use_->setObjectName("golive.quality.use");
  use_->setFont(Theme::body());
  check_->setObjectName("golive.quality.check");
  check_->setSymbol("wifi", false);
  connect(check_, &QAbstractButton::clicked, this, std::move(check));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(sentence_);
  column->addWidget(use_);
  column->addWidget(check_, 0, Qt::AlignLeading);
}

void GoLiveQuality::display(const Reading& reading) {
  sentence_->setText(QString::fromStdString(reading.sentence));
  // Hiding the switch leaves its tick as it was, so an offer that goes away and comes back shows
  // the same choice.
  use_->setVisible(reading.above1080.has_value());
  if (reading.above1080) use_->setText(QString::fromStdString("Use " + *reading.above1080));
  // A running check wins over an earlier result: with both `checking` and `measured` true the
  // button reads "Checking your internet…", not "Check again".
  check_->setText(reading.checking   ? QString::fromUtf8("Checking your internet…")
                  : reading.measured ? QString("Check again")
                                     : QString("Check your internet"));
  check_->setEnabled(!reading.checking);
  check_->updateGeometry();
}

bool GoLiveQuality::usesAbove1080() const { return use_->isChecked(); }

void GoLiveQuality::reset() { use_->setChecked(false); }

}  // namespace QovVovividir
