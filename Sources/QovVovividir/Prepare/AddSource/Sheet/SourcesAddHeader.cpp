/*
 * Shows where the wizard stands: setPlace rewrites the icon, title, step line and bars together
 * from one kind and page, so they cannot disagree.
 */
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddHeader.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Pieces/SourceMarks/SourceIcon.h"
#include "QovVovividir/Prepare/AddSource/Sheet/StepBars.h"

namespace QovVovividir {

SourcesAddHeader::SourcesAddHeader(QWidget* parent)
    : QWidget(parent),
      row_(new QHBoxLayout(this)),
      title_(new WrappedText(QString(), Theme::panelTitle(), Theme::text(), this)),
      step_(new WrappedText(QString(), Theme::body(), Theme::secondaryText(), this)),
      bars_(new StepBars(this)) {
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(8);
  title_->setObjectName(QStringLiteral("addsource.title"));
  step_->setObjectName(QStringLiteral("addsource.step"));
  bars_->setObjectName(QStringLiteral("addsource.bars"));
  auto* words = new QVBoxLayout;
  words->setSpacing(0);
  words->addWidget(title_);
  words->addWidget(step_);
  row_->addLayout(words, 1);
  row_->addWidget(bars_, 0, Qt::AlignVCenter);
}

// The icon is rebuilt on every call, as the kind may have changed or gone. Deleting a widget also
// takes it out of its layout, and the null keeps the next delete harmless when no kind is set. The
// new icon goes in at place 0, ahead of the words.
void SourcesAddHeader::setPlace(std::optional<AddKind> kind, bool layer, SourcesAddPage page) {
  delete icon_;
  icon_ = nullptr;
  if (kind) {
    icon_ = new SourceIcon(AddKinds::mark(*kind), iconSize, this);
    row_->insertWidget(0, icon_, 0, Qt::AlignVCenter);
  }
  title_->setText(SourcesAddPages::title(kind, layer));
  step_->setText(SourcesAddPages::stepLine(page, kind));
  // Uses the same step and page count as the step line: a sound kind on its name page gives 3 of
  // 3.
  bars_->setStep(SourcesAddPages::step(page, kind),
                 static_cast<int>(SourcesAddPages::pages(kind).size()));
}

}  // namespace QovVovividir
