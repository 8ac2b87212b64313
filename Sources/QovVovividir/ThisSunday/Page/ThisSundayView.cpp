/*
 * Runs the whole screen: it owns the model, keeps the header in place and swaps the page beneath
 * it. A press on the mode switch or a step button changes the model, the change is observed, and
 * present() rebuilds just the part that no longer matches. Showing the screen picks the step to
 * start on and records it, and a resize passes the width on to the margins and the one-page
 * layout. The child widgets hold references to the model, so they have to be destroyed before it.
 */
#include "QovVovividir/ThisSunday/Page/ThisSundayView.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QResizeEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "QovVovividir/ThisSunday/Page/CheckAgainButton.h"
#include "QovVovividir/ThisSunday/Page/StepStrip.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayEverything.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayFooter.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayHeader.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayStepBody.h"
#include "QovVovividir/ThisSunday/Ready/SundayGlancePrint.h"
#include "QovVovividir/ThisSunday/Sheets/SundaySheets.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

namespace {

using Mode = ThisSundayModel::Mode;

constexpr int rowSpacing = 16;
constexpr int stepSpacing = 12;
constexpr int top = 24;
constexpr int bottom = 16;
constexpr double titleSize = 20;
constexpr double helpSize = 13;

QString fromView(std::string_view text) {
  // The length is passed along because a string_view need not end in a null character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ThisSundayView::ThisSundayView(Studio::Rig& rig, std::string church, std::function<void()> openLive,
                               WorkspaceModels* workspace, ThisSundayContext context,
                               QWidget* parent)
    : QWidget(parent),
      rig_(rig),
      church_(std::move(church)),
      openLive_(std::move(openLive)),
      workspace_(workspace),
      context_(std::move(context)),
      model_(std::make_unique<ThisSundayModel>(rig.defaults())),
      outer_(new QHBoxLayout(this)),
      column_(new QVBoxLayout) {
  setObjectName(QStringLiteral("sunday"));
  header_ = new ThisSundayHeader(
      rig_, *model_, [this] { print(); }, this);
  column_->setSpacing(rowSpacing);
  column_->addWidget(header_);
  auto* holder = new QWidget(this);
  holder->setMaximumWidth(widest);
  // column_ was made without a parent; from here the holder owns it, and the cap on the holder's
  // width limits the header and the page alike.
  holder->setLayout(column_);
  column_->setContentsMargins(0, 0, 0, 0);
  // Sets margins from the present width, before the first resize event brings another.
  placeContent(width());
  outer_->addWidget(holder, 1);

  auto* printKey = new QShortcut(QKeySequence::Print, this);
  QObject::connect(printKey, &QShortcut::activated, this, [this] { print(); });

  sheets_ = new SundaySheets(rig_, *model_, *this, context_.live.signInAgain);
  // The first function only reads the mode and the step, which names the values to follow; the
  // second does the work when either changes.
  observations_.follow(
      rig_.main(), [this] { (void)model_->mode().get(), (void)model_->step.get(); },
      [this] { present(); });
}

// Everything that reads the model goes before it.
ThisSundayView::~ThisSundayView() {
  // Ended first, so that nothing during the teardown can call present() and build pages again.
  observations_.endAll();
  delete sheets_;
  // Left to itself, QWidget would delete its children after this class's members, the model among
  // them, were gone. findChildren() returns a finished list, so deleting the children doesn't
  // disturb the loop.
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
}

void ThisSundayView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the screen's own showing lands: the window system's, as a minimised window comes
  // back, leaves the operator on the step they were at.
  if (event->spontaneous()) return;
  model_->workspace.set(workspace_);
  model_->land(rig_);
  // land() records nothing, so the visit is recorded here, and after it, since land() chooses by
  // the visits so far. With the first two steps opened this week, this showing lands on the third
  // and records it, and the next one lands on the fourth.
  rig_.sunday().visit(number(model_->step.get()), model_->now());
}

void ThisSundayView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeContent(event->size().width());
  // Null while the steps are shown; present() gives a newly made page its width itself.
  if (everything_ != nullptr) everything_->setScreenWidth(event->size().width());
}

// Centred: the wider side of the padding and of half what is left beside the widest content.
void ThisSundayView::placeContent(int screenWidth) {
  // On a screen narrower than the widest content the half is negative and the padding decides; 400
  // pt above it the half is 200 pt a side, which counts once it exceeds the padding.
  const int side = std::max(sidePadding(screenWidth), (screenWidth - widest) / 2);
  outer_->setContentsMargins(side, top, side, bottom);
}

void ThisSundayView::present() {
  const Mode mode = model_->mode().get();
  if (shownMode_ != mode) {
    shownMode_ = mode;
    // Forgetting the step makes the steps layout build its page again. Going from one step to
    // everything and back leaves the step unchanged, and the comparison further down would
    // otherwise return with no step page under the strip.
    shownStep_.reset();
    // This also destroys the widgets and layouts inside the page, so the pointers to them are
    // cleared before anything below, or a resize, uses them.
    delete page_;
    everything_ = nullptr;
    stepPage_ = nullptr;
    stepsColumn_ = nullptr;
    if (mode == Mode::everything) {
      everything_ = new ThisSundayEverything(rig_, *model_, context_, openLive_);
      // A change of mode need not bring a resize, so the new page gets the width now; without it a
      // wide screen would stay at two columns.
      everything_->setScreenWidth(width());
      page_ = everything_;
    } else {
      page_ = makeSteps();
    }
    column_->addWidget(page_, 1);
  }
  // With everything on one page a change of step has nothing to rebuild.
  if (mode != Mode::steps) return;
  const SundayStep step = model_->step.get();
  if (shownStep_ == step) return;
  shownStep_ = step;
  // Only the part under the step strip is replaced; the strip stays. On the first pass after a
  // change of mode the pointer is null and the delete does nothing.
  delete stepPage_;
  stepPage_ = makeStepPage(step);
  stepsColumn_->addWidget(stepPage_, 1);
}

// Makes the frame of the steps layout with the strip alone; present() adds the step's page below
// it through stepsColumn_.
QWidget* ThisSundayView::makeSteps() {
  auto* steps = new QWidget;
  steps->setObjectName(QStringLiteral("sunday.steps.layout"));
  stepsColumn_ = new QVBoxLayout(steps);
  stepsColumn_->setContentsMargins(0, 0, 0, 0);
  stepsColumn_->setSpacing(stepSpacing);
  stepsColumn_->addWidget(new StepStrip(rig_, *model_, steps));
  return steps;
}

QWidget* ThisSundayView::makeStepPage(SundayStep step) {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(stepSpacing);
  column->addWidget(makeTitleLine(step));
  // The body has the only stretch in this column, so it takes the height that the title line and
  // the footer leave.
  column->addWidget(new ThisSundayStepBody(rig_, *model_, context_, step, page), 1);
  // The footer takes its callback by value, so each page gets a copy and openLive_ stays whole for
  // the next one.
  column->addWidget(new ThisSundayFooter(rig_, *model_, step, openLive_, page));
  return page;
}

QWidget* ThisSundayView::makeTitleLine(SundayStep step) {
  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(stepSpacing);
  const SundayStepWords& stepWords = words(step);
  auto* title =
      new OneLineText(step == SundayStep::content ? QStringLiteral("Sunday's slides and content")
                                                  : fromView(stepWords.title),
                      Theme::font(titleSize, Theme::Weight::bold), Theme::text(), 1, line);
  title->setObjectName(QStringLiteral("sunday.step.title"));
  // The title keeps its width; the help gives way.
  title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  auto* help =
      new OneLineText(fromView(stepWords.help), Theme::font(helpSize, Theme::Weight::regular),
                      Theme::secondaryText(), 1, line);
  row->addWidget(title, 0, Qt::AlignBaseline);
  row->addWidget(help, 1, Qt::AlignBaseline);
  if (step == SundayStep::check) {
    // The lambda holds a plain pointer to the model, which is enough because the destructor
    // deletes the child widgets before the model goes.
    row->addWidget(new CheckAgainButton(rig_, [model = model_.get()] { return model->now(); }), 0,
                   Qt::AlignVCenter);
  }
  return line;
}

// Serves both the header's button and the print shortcut. The glance is made at the moment of
// printing, so it carries the plan as it stands then.
void ThisSundayView::print() {
  SundayGlancePrint::print(rig_.sunday().glance(church_, model_->now()), window(),
                           *context_.printer);
}

}  // namespace QovVovividir
