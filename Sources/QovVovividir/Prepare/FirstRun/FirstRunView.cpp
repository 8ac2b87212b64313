/*
 * Runs a three-step wizard inside one scroll area whose content is replaced at each step. goTo is
 * the single way to change step: it builds the new content, updates the counter and the footer,
 * then calls refresh. The answers live in the rig's setup, not here; the view watches them and
 * enables Next through answered. Skip and the last step's button both end in the `done` callback,
 * and the step number is kept only in this widget.
 */
#include "QovVovividir/Prepare/FirstRun/FirstRunView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Prepare/FirstRun/ScenesReview.h"
#include "QovVovividir/Prepare/FirstRun/SetupQuestions.h"

namespace QovVovividir {

namespace {

constexpr int buttonHeight = 44;
constexpr int wideButton = 200;

// The button is made without a parent and gets one when the footer's layout is installed. A
// `least` of 0 leaves the minimum width to the button itself.
QovButton* footerButton(const char* title, QovButtonStyle::Kind kind, const char* identifier,
                        int least = 0) {
  auto* button = new QovButton(title, {kind, buttonHeight, false});
  button->setObjectName(identifier);
  if (least > 0) button->setMinimumWidth(least);
  return button;
}

}  // namespace

FirstRunView::FirstRunView(Studio::Rig& rig, std::function<void()> done, QWidget* parent)
    : QWidget(parent), rig_(rig), done_(std::move(done)) {
  setObjectName("firstrun");

  auto* wizard = new QWidget;
  wizard->setMaximumWidth(widest);
  auto* column = new QVBoxLayout(wizard);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(24);

  auto* header = new QVBoxLayout;
  header->setSpacing(4);
  QLabel* welcome = sheetText(Theme::font(30, Theme::Weight::bold), Theme::text());
  welcome->setText("Welcome. Three steps to your first stream.");
  header->addWidget(welcome);
  QLabel* promise = sheetText(Theme::font(14, Theme::Weight::regular), Theme::secondaryText());
  promise->setText("Nothing goes public until you press Go live.");
  header->addWidget(promise);
  column->addLayout(header);

  scroll_ = new QScrollArea;
  scroll_->setObjectName("firstrun.step");
  scroll_->setFrameShape(QFrame::NoFrame);
  // The content follows the viewport's width, so with the horizontal bar off long text has to wrap
  // and only the height scrolls.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  column->addWidget(scroll_, 1);

  auto* footer = new QHBoxLayout;
  footer->setSpacing(12);
  counter_ = sheetText(Theme::body(), Theme::secondaryText());
  counter_->setObjectName("firstrun.counter");
  footer->addWidget(counter_, 0, Qt::AlignVCenter);
  footer->addStretch(1);
  back_ = footerButton("Back", QovButtonStyle::Kind::secondary, "firstrun.back");
  skip_ = footerButton("Skip for now", QovButtonStyle::Kind::secondary, "firstrun.skip");
  next_ = footerButton("Next", QovButtonStyle::Kind::primary, "firstrun.next", wideButton);
  finish_ =
      footerButton("Open This Sunday", QovButtonStyle::Kind::primary, "firstrun.done", wideButton);
  for (QovButton* button : {back_, skip_, next_, finish_}) {
    footer->addWidget(button, 0, Qt::AlignVCenter);
  }
  column->addLayout(footer);
  connect(back_, &QAbstractButton::clicked, this, [this] { goTo(step_ - 1); });
  connect(next_, &QAbstractButton::clicked, this, [this] {
    // Asks again at the moment of the click instead of relying on the enabled state, which is only
    // as recent as the last refresh.
    if (answered()) goTo(step_ + 1);
  });
  connect(skip_, &QAbstractButton::clicked, this, [this] { done_(); });
  connect(finish_, &QAbstractButton::clicked, this, [this] { done_(); });

  // Centred in the width it is given, at most `widest` wide.
  auto* outer = new QHBoxLayout(this);
  // In a window 2000 wide, 1840 remain between the margins; the wizard takes its 1760 and the
  // stretches get the other 80.
  outer->setContentsMargins(80, 48, 80, 48);
  outer->addStretch(0);
  outer->addWidget(wizard, 1);
  outer->addStretch(0);

  // The first step is built before the answers are followed, so the widgets refresh uses are
  // already in place and Next starts out in the right state.
  goTo(1);
  observations_.follow(
      rig_.main(), [this] { (void)rig_.setup().answers(); }, [this] { refresh(); });
}

QWidget* FirstRunView::content() const { return scroll_->widget(); }

void FirstRunView::goTo(int step) {
  // Steps run from 1 to `steps`; a request for 0 or 4 changes nothing.
  if (step < 1 || step > steps) return;
  step_ = step;
  // The cast gives both branches of the conditional one type, as the two widget classes are
  // unrelated pointers otherwise. The raw pointer is owned by the holder from addWidget on.
  QWidget* made = step == steps ? static_cast<QWidget*>(new ScenesReview(rig_))
                                : new SetupQuestions(rig_, step, true);
  auto* holder = new QWidget;
  auto* stack = new QVBoxLayout(holder);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(16);
  stack->addWidget(made);
  stack->addStretch(1);
  // The questions of the step before go with their holder.
  scroll_->setWidget(holder);
  counter_->setText(QStringLiteral("Step %1 of %2").arg(step).arg(steps));
  // Step 1 shows Skip and Next, step 2 adds Back, and step 3 shows Back and the finishing button.
  back_->setVisible(step > 1);
  skip_->setVisible(step < steps);
  next_->setVisible(step < steps);
  finish_->setVisible(step == steps);
  // Needed even if no answer changed, because the new step asks for a different one.
  refresh();
}

void FirstRunView::refresh() { next_->setEnabled(answered()); }

// Step 1 is satisfied by having answers at all, while step 2 also needs the sender. The last step
// asks nothing, so it falls to the default.
bool FirstRunView::answered() const {
  const std::optional<Studio::SetupAnswers>& answers = rig_.setup().answers();
  switch (step_) {
    case 1:
      return answers.has_value();
    case 2:
      return answers.has_value() && answers->sender.has_value();
    default:
      return true;
  }
}

void FirstRunView::keyPressEvent(QKeyEvent* event) {
  // Key_Return is the main key and Key_Enter the one on the keypad. The event arrives here when
  // the focused child has not accepted it.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    for (QovButton* button : {back_, skip_, next_, finish_}) {
      if (button->hasFocus() && button->isVisible() && button->isEnabled()) {
        button->click();
        // Leaving at once matters: the click may have changed the step and hidden the button, and
        // the focus could then move to a later one in this list, which the loop would press too.
        return;
      }
    }
  }
  QWidget::keyPressEvent(event);
}

}  // namespace QovVovividir
