/*
 * Shows one step of sending as a mark beside a title and a note. The four marks are made once and
 * stacked, and setStage() picks one by index and recolours the title, while setNote() changes the
 * words alone. The constructor ends by going through setStage() too, so the first state and later
 * ones are set in one place.
 */
#include "QovVovividir/After/SendingStage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "QovVovividir/After/AfterIcon.h"
#include "QovVovividir/Components/ActivitySpinner.h"
#include "QovVovividir/Components/Theme.h"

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
    // The pen is 2 wide and centred on the outline, so insetting by 1 makes an ellipse of 18 whose
    // ring just fills the square of 20.
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
};

AfterIcon* tinted(const char* name, const QColor& colour) {
  auto* icon = new AfterIcon(name, side);
  QPalette colours = icon->palette();
  colours.setColor(QPalette::WindowText, colour);
  icon->setPalette(colours);
  return icon;
}

QLabel* plain(const QString& text, const QFont& font) {
  auto* label = new QLabel(text);
  // Keeps any markup in the text from being interpreted.
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  label->setWordWrap(true);
  return label;
}

void colour(QLabel& label, const QColor& colour_) {
  QPalette colours = label.palette();
  colours.setColor(QPalette::WindowText, colour_);
  label.setPalette(colours);
}

}  // namespace

SendingStage::SendingStage(Platform::MainQueue& main, Stage stage, const QString& title,
                           const QString& note, QWidget* parent)
    : QWidget(parent),
      stage_(stage),
      title_(plain(title, Theme::controlTitle())),
      note_(plain(note, QFont())) {
  setAccessibleName(title);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  auto* markBox = new QWidget;
  markBox->setFixedSize(side, side);
  marks_ = new QStackedLayout(markBox);
  // setStage() uses the Stage value as the page index, so the marks must be added in that enum's
  // order: tick 0, spinner 1, warning 2, empty circle 3.
  marks_->addWidget(tinted("checkmark.circle", Theme::green()));
  auto* spinner = new ActivitySpinner(main, Theme::text());
  marks_->addWidget(spinner);
  marks_->addWidget(tinted("exclamationmark.triangle", Theme::amber()));
  marks_->addWidget(new UpcomingMark);
  row->addWidget(markBox, 0, Qt::AlignTop);
  auto* words = new QVBoxLayout;
  words->setContentsMargins(0, 0, 0, 0);
  words->setSpacing(2);
  words->addWidget(title_);
  colour(*note_, Theme::secondaryText());
  words->addWidget(note_);
  row->addLayout(words, 1);
  // setStage() returns early for the stage already held, so stage_ is first given a different one:
  // upcoming when ticked is wanted, ticked for the rest. Otherwise the mark and title colour would
  // not be set.
  stage_ = stage == Stage::ticked ? Stage::upcoming : Stage::ticked;
  setStage(stage);
}

void SendingStage::setStage(Stage stage) {
  if (stage == stage_) return;
  stage_ = stage;
  marks_->setCurrentIndex(static_cast<int>(stage));
  colour(*title_, stage == Stage::upcoming ? Theme::secondaryText() : Theme::text());
}

QString SendingStage::note() const { return note_->text(); }

void SendingStage::setNote(const QString& note) {
  if (note != note_->text()) note_->setText(note);
}

}  // namespace QovVovividir
