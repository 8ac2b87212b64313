/*
 * Lists the rig's scenes as clickable rows and asks the owner's sheet for the type of a new one.
 * read() copies scenes and the live and next ids out of the rig; present() rebuilds the rows only
 * if the list itself changed, then recolours the markers. Clicks do not alter the view's own
 * lists: they call the rig's switcher or board, and the rows follow through observations_.
 */
#include "QovVovividir/Live/Take/OrderOfServiceView.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Live/Take/SceneRow.h"

namespace QovVovividir {

OrderOfServiceView::OrderOfServiceView(Platform::MainQueue& main, Studio::Rig& rig,
                                       AddSceneSheet addSceneSheet, QWidget* parent)
    : QWidget(parent), rig_(rig), addSceneSheet_(std::move(addSceneSheet)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);
  column->addWidget(new PanelHeader(QStringLiteral("Order of service")));

  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("live.scenes"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget;
  list->setAutoFillBackground(false);
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->setSpacing(8);
  // Rows live in a layout of their own, so a rebuild can append them with addWidget() and they
  // still stand above the add button.
  rowsColumn_ = new QVBoxLayout;
  rowsColumn_->setContentsMargins(0, 0, 0, 0);
  rowsColumn_->setSpacing(8);
  listColumn->addLayout(rowsColumn_);

  add_ = new QovButton("Add scene", {QovButtonStyle::Kind::secondary, 36, true});
  add_->setSymbol("plus", false);
  add_->setObjectName(QStringLiteral("live.scenes.add"));
  add_->setMinimumHeight(52);
  add_->setEnabled(static_cast<bool>(addSceneSheet_));
  connect(add_, &QAbstractButton::clicked, this, [this] { addScene(); });
  listColumn->addWidget(add_);
  // Takes up spare height below the button, so a short list stays at the top.
  listColumn->addStretch(1);
  scroll->setWidget(list);
  scroll->viewport()->setAutoFillBackground(false);
  column->addWidget(scroll, 1);

  observations_.follow(main, [this] { read(); }, [this] { present(); });
}

void OrderOfServiceView::read() {
  listed_.clear();
  for (const SceneCore::Scene& scene : rig_.scenes()) {
    listed_.push_back({scene.id, scene.name, scene.type});
  }
  live_ = rig_.liveScene();
  next_ = rig_.switcher().next();
}

void OrderOfServiceView::present() {
  // Compares id, name, type and order. When just the live or next scene moves, the lists are equal
  // and the row widgets survive.
  if (listed_ != built_) rebuildRows();
  for (std::size_t index = 0; index < rows_.size(); ++index) {
    // rows_ and built_ run in parallel, index for index. An empty live_ or next_ equals no id, so
    // it marks no row.
    const StreamBase::SceneID& id = built_[index].id;
    // On air wins over Next when the scene is both.
    const QColor marker = live_ == id   ? Theme::red()
                          : next_ == id ? Theme::amber()
                                        : QColor(Qt::transparent);
    rows_[index]->setMarker(marker);
  }
}

// Deleting a row also takes it out of the layout. built_ is set before the loop, so it matches
// rows_ again when the loop ends.
void OrderOfServiceView::rebuildRows() {
  for (SceneRow* row : rows_) delete row;
  rows_.clear();
  built_ = listed_;
  int number = 0;
  for (const Listed& scene : built_) {
    // An unnamed scene shows its type as the title.
    const std::string& title = scene.name.empty() ? scene.type : scene.name;
    auto* row = new SceneRow(++number, QString::fromStdString(title), scene.type);
    // The id is captured by value, because `scene` refers into built_, which the next rebuild
    // overwrites.
    connect(row, &QAbstractButton::clicked, this,
            [this, id = scene.id] { rig_.switcher().putInNext(id); });
    rowsColumn_->addWidget(row);
    rows_.push_back(row);
  }
}

void OrderOfServiceView::addScene() {
  if (addingScene_ || !addSceneSheet_) return;
  addingScene_ = true;
  // The sheet may answer after this view is gone; the guarded pointer is then null and the answer
  // is dropped.
  QPointer<OrderOfServiceView> view(this);
  addSceneSheet_(*this, [view](const std::optional<std::string>& type) {
    if (view) view->sheetDone(type);
  });
}

void OrderOfServiceView::sheetDone(const std::optional<std::string>& type) {
  // A sheet answers once; a late second answer adds nothing.
  if (!addingScene_) return;
  addingScene_ = false;
  // No type means the sheet was cancelled; the flag above is cleared all the same, so the button
  // can open a sheet again.
  if (type) rig_.board().addScene(*type);
}

}  // namespace QovVovividir
