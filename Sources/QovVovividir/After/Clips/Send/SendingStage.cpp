/*
 * Builds one row of the sending page: a mark beside a title and its note. All four marks are made
 * up front and stacked in one fixed box, so a change of stage turns to another page of the stack
 * and recolours the title without rebuilding or moving anything. The constructor finishes through
 * setStage, so the first stage and later ones take the same path.
 */
#include "QovVovividir/After/Clips/Send/SendingStage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ActivitySpinner.h"
#include "QovVovividir/Kit/Text/PlainLabel.h"

namespace QovVovividir {

namespace {

constexpr int side = 20;

// The empty circle of a stage still to come.
class UpcomingMark final : public QWidget {
 public:
  UpcomingMark() { setFixedSize(side, side); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Theme::tertiaryText(), 2));
    painter.setBrush(Qt::NoBrush);
    // The outline is 2 wide and centred on its path, so the circle is drawn 1 inside the box on
    // each side; on the full rectangle its outer half would be cut off.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
};

QLabel* wrapping(const QString& text, const QFont& font, const QColor& colour) {
  QLabel* label = plainLabel(text, font, colour);
  label->setWordWrap(true);
  return label;
}

}  // namespace

SendingStage::SendingStage(Platform::MainQueue& main, Stage stage, const QString& title,
                           const QString& note, QWidget* parent)
    : QWidget(parent),
      stage_(stage),
      title_(wrapping(title, Theme::controlTitle(), Theme::text())),
      note_(wrapping(note, QFont(), Theme::secondaryText())) {
  setAccessibleName(title);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* markBox = new QWidget;
  markBox->setFixedSize(side, side);
  // The pages are added in the order of the Stage values, because setStage uses the value as the
  // page's index: ticked is 0, spinning 1, warning 2, upcoming 3. A new stage needs its page at
  // the same place.
  marks_ = new QStackedLayout(markBox);
  marks_->addWidget(AfterIcon::tinted("checkmark.circle", side, Theme::green()));
  auto* spinner = new ActivitySpinner(main, Theme::text());
  marks_->addWidget(spinner);
  marks_->addWidget(AfterIcon::tinted("exclamationmark.triangle", side, Theme::amber()));
  marks_->addWidget(new UpcomingMark);
  row->addWidget(markBox, 0, Qt::AlignTop);
  auto* words = new QVBoxLayout;
  words->setContentsMargins(0, 0, 0, 0);
  words->setSpacing(2);
  words->addWidget(title_);
  words->addWidget(note_);
  row->addLayout(words, 1);
  // setStage does nothing for the stage already held, so a different one is stored first. For
  // ticked, upcoming is stored and the call then shows page 0; for the other stages, ticked is
  // stored.
  stage_ = stage == Stage::ticked ? Stage::upcoming : Stage::ticked;
  setStage(stage);
}

void SendingStage::setStage(Stage stage) {
  if (stage == stage_) return;
  stage_ = stage;
  marks_->setCurrentIndex(static_cast<int>(stage));
  setTextColour(*title_, stage == Stage::upcoming ? Theme::secondaryText() : Theme::text());
}

QString SendingStage::note() const { return note_->text(); }

void SendingStage::setNote(const QString& note) {
  if (note != note_->text()) note_->setText(note);
}

}  // namespace QovVovividir
