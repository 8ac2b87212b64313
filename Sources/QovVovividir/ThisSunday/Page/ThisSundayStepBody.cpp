/*
 * Makes the view for one step and the wrapping that suits it. The constructor stores the step and
 * puts whatever make() returns into its layout. make() does two things at once: it sets view_ to
 * the step's own view and returns the outermost widget, which is either that view or a holder or
 * scroll area around it.
 */
#include "QovVovividir/ThisSunday/Page/ThisSundayStepBody.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "QovVovividir/ThisSunday/Checks/CheckEverything.h"
#include "QovVovividir/ThisSunday/Content/ContentSections.h"
#include "QovVovividir/ThisSunday/Order/OrderOfServiceStep.h"
#include "QovVovividir/ThisSunday/People/WhatPeopleSee.h"
#include "QovVovividir/ThisSunday/Ready/ReadyStep.h"
#include "QovVovividir/ThisSunday/Stream/DestinationsList.h"
#include "QovVovividir/ThisSunday/Stream/StreamForm.h"

namespace QovVovividir {

namespace {

// The check list has the page's full width here, so its checks can stand in two columns.
constexpr int checkColumns = 2;

// The step's view at the top leading corner of an upright scroll area; the stream details no
// wider than they read well.
QWidget* scrolled(QWidget* view, bool narrow) {
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  // The cap and the stretch below work together: in an area 1000 pt wide the view takes at most
  // 760, and at least 240 stay empty at the trailing side.
  if (narrow) view->setMaximumWidth(ThisSundayStepBody::streamWidth);
  row->addWidget(view, narrow ? 0 : 1, Qt::AlignTop | Qt::AlignLeft);
  if (narrow) row->addStretch(1);
  QScrollArea* area = cardScroll(holder);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return area;
}

}  // namespace

ThisSundayStepBody::ThisSundayStepBody(Studio::Rig& rig, ThisSundayModel& model,
                                       const ThisSundayContext& context, SundayStep step,
                                       QWidget* parent)
    : QWidget(parent), step_(step) {
  setObjectName(QStringLiteral("sunday.body"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The widgets from make() have no parent yet; adding the outermost one to the layout makes it a
  // child of this body, which then owns it and everything inside it.
  column->addWidget(make(rig, model, context), 1);
}

QWidget* ThisSundayStepBody::make(Studio::Rig& rig, ThisSundayModel& model,
                                  const ThisSundayContext& context) {
  // step_ is read here, so it has to be set before make() runs; the constructor's initialiser list
  // does that.
  switch (step_) {
    case SundayStep::stream:
      view_ = new StreamForm(rig, model, *context.desktop);
      return scrolled(view_, true);
    case SundayStep::destinations:
      view_ = new DestinationsList(rig, model);
      return scrolled(view_, false);
    case SundayStep::content:
      view_ = new ContentSections(rig, model);
      // This is the one case that leaves the switch, so the holder built after it serves the
      // content step alone.
      break;
    case SundayStep::order:
      view_ = new OrderOfServiceStep(rig, model, context.live.brevaneContent.get(), context.wizard);
      // Returned bare, with no scroll area around it, as is the view of what people see; view_ and
      // the returned widget are the same.
      return view_;
    case SundayStep::people:
      view_ = new WhatPeopleSee(rig, model);
      return view_;
    case SundayStep::check:
      view_ = new CheckEverything(rig, model, *context.desktop, checkColumns);
      return scrolled(view_, false);
    case SundayStep::ready:
      view_ = new ReadyStep(rig, model);
      return scrolled(view_, false);
  }
  // The content sections take the height they need, at the top.
  auto* holder = new QWidget;
  auto* top = new QVBoxLayout(holder);
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(view_);
  // The stretch takes the leftover height, which would otherwise be spread into the sections.
  top->addStretch(1);
  return holder;
}

}  // namespace QovVovividir
