/*
 * Places a list beside an inspector that exists only while something is selected, with a draggable
 * divider between them. A drag changes `width_` and refits the panel at once, while `store`
 * separately writes the wanted width to the defaults. Each fit starts from that wanted width and
 * limits it to the region's present size.
 */
#include "QovVovividir/Layers/Inspector/PropertiesRegion.h"

#include <QHBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Layout/PaneDivider.h"
#include "SetupStore/Defaults.h"
#include "SetupStore/UserDefaultsPreferences.h"

namespace QovVovividir {

namespace {

// NaN would pass through `std::clamp` unchanged, so it counts as no value and the next choice
// applies.
std::optional<double> aNumber(std::optional<double> value) {
  if (value && std::isnan(*value)) return std::nullopt;
  return value;
}

}  // namespace

PropertiesRegion::PropertiesRegion(SetupStore::Defaults& defaults, std::unique_ptr<QWidget> list,
                                   InspectorFactory makeInspector, QWidget* parent)
    : QWidget(parent), defaults_(defaults), makeInspector_(std::move(makeInspector)) {
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(0);
  list_ = list.release();
  list_->setParent(this);
  row_->addWidget(list_, 1);
}

double PropertiesRegion::shownWidth(std::optional<double> stored, std::optional<double> dragged) {
  const double shown = aNumber(dragged).value_or(aNumber(stored).value_or(standard));
  return std::clamp(shown, narrowest, widest);
}

// The list keeps `leastList` until the panel would fall below `narrowest`, which wins. If
// `narrowest` were 200 and the wanted width 300, room for 250 gives 250 and room for 150 gives
// 200.
double PropertiesRegion::panelWidth(double region, std::optional<double> stored,
                                    std::optional<double> dragged) {
  const double room = region - PaneDivider::thickness - leastList;
  if (std::isnan(room)) return narrowest;
  return std::max(std::min(room, shownWidth(stored, dragged)), narrowest);
}

void PropertiesRegion::showSelection(bool selected) {
  // Selecting again also replaces the inspector with a fresh one. Both pointers are cleared before
  // the early return because `fitPanel` tests `inspector_` on later resizes.
  delete divider_;
  delete inspector_;
  divider_ = nullptr;
  inspector_ = nullptr;
  if (!selected) return;
  PaneDivider::Size size{[this] { return panel(); },
                         [this](double dragged) {
                           width_ = dragged;
                           fitPanel();
                         }};
  // The panel lies after the divider: travel towards the list widens it.
  divider_ = new PaneDivider(true, QStringLiteral("Properties"), std::move(size),
                             {narrowest, widest}, standard, -1, [this] { store(); }, this);
  row_->addWidget(divider_);
  std::unique_ptr<QWidget> inspector = makeInspector_();
  inspector_ = inspector.release();
  inspector_->setParent(this);
  row_->addWidget(inspector_);
  fitPanel();
  divider_->show();
  inspector_->show();
}

void PropertiesRegion::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitPanel();
}

std::optional<double> PropertiesRegion::stored() const {
  SetupStore::UserDefaultsPreferences preferences(defaults_);
  return preferences.value<double>(key);
}

double PropertiesRegion::panel() const { return panelWidth(width(), stored(), width_); }

void PropertiesRegion::fitPanel() {
  if (!inspector_) return;
  inspector_->setFixedWidth(static_cast<int>(std::lround(panel())));
}

void PropertiesRegion::store() {
  SetupStore::UserDefaultsPreferences preferences(defaults_);
  // A width that cannot be written only costs the next region its remembered width.
  (void)preferences.setValue<double>(shownWidth(stored(), width_), key);
}

}  // namespace QovVovividir
