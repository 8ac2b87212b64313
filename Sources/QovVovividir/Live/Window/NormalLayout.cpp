/*
 * Puts the toolbar and the on-air line over a stack of three screens and turns the stack to the
 * one the model names. All three screens are built up front and stay alive, so switching between
 * them loses nothing a screen holds. The observation at the end sets the current page.
 */
#include "QovVovividir/Live/Window/NormalLayout.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "QovVovividir/Live/Toolbar/OnAirLine.h"
#include "QovVovividir/Live/Toolbar/ToolbarView.h"
#include "QovVovividir/Live/Window/LiveColumns.h"
#include "QovVovividir/Live/Window/NotOpen.h"
#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"

namespace QovVovividir {

namespace {

// A screen another part of the program brings, or an empty place while it brings none.
QWidget* orEmpty(QWidget* made) {
  // The stack needs a real widget for each page, so a missing screen becomes a named blank one.
  if (made != nullptr) return made;
  auto* empty = new QWidget;
  empty->setObjectName("live.empty");
  return empty;
}

}  // namespace

NormalLayout::NormalLayout(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model,
                           PaneLayout& panes, const std::string& church, WorkspaceModels* workspace,
                           const LiveChildren& children, const LiveContext& context,
                           QWidget* parent)
    : QWidget(parent), screens_(new QStackedWidget(this)) {
  setObjectName("live.normal");
  // Both the maker and what it returns may be null; either way the page ends up as the empty
  // widget.
  prepare_ = orEmpty(children.prepare ? children.prepare(rig, church, model, workspace, context)
                                      : nullptr);
  columns_ = new LiveColumns(main, rig, model, panes, children, context);
  // The After maker is handed the workspace's clips by reference, so it can be called only when
  // there is a workspace. Without one, a line about signing in takes the page.
  if (workspace != nullptr) {
    after_ = orEmpty(children.after ? children.after(rig, *workspace->clips, context) : nullptr);
  } else {
    after_ = new NotOpen("After");
  }
  screens_->addWidget(prepare_);
  screens_->addWidget(columns_);
  screens_->addWidget(after_);

  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  stack->addWidget(new ToolbarView(main, rig, model, Platform::Date::now, this));
  stack->addWidget(new OnAirLine(main, rig, this));
  stack->addWidget(screens_, 1);

  observations_.follow(main, [this, &model] {
    switch (model.screen.get()) {
      case LiveModel::Screen::prepare:
        screens_->setCurrentWidget(prepare_);
        return;
      case LiveModel::Screen::live:
        screens_->setCurrentWidget(columns_);
        return;
      case LiveModel::Screen::after:
        screens_->setCurrentWidget(after_);
        return;
    }
  });
}

QWidget* NormalLayout::screen() const { return screens_->currentWidget(); }

}  // namespace QovVovividir
