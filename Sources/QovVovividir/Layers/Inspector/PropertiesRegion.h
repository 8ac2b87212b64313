#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;

namespace SetupStore {
class Defaults;
}

namespace QovVovividir {

class PaneDivider;

// A list beside the inspector of the selected layer: the list fills the width and, while a layer
// is selected, a panel of remembered width stands on its right behind a pane divider. The width
// the user drags is this region's until the drag ends; then it is stored under
// "layout.properties", which every later region reads, so all properties panels share one
// remembered width. Main queue only.
class PropertiesRegion final : public QWidget {
 public:
  // Makes the inspector of the selected layer. The owner's factory holds what the inspector
  // works on (the studio, the layer, the stack it edits, the remove and library actions).
  using InspectorFactory = std::function<std::unique_ptr<QWidget>()>;

  // `defaults` must outlive the region.
  PropertiesRegion(SetupStore::Defaults& defaults, std::unique_ptr<QWidget> list,
                   InspectorFactory makeInspector, QWidget* parent = nullptr);

  // A layer was selected (a fresh inspector is made for it), or none is (the list alone).
  void showSelection(bool selected);

  // The width the panel is shown at before the room is taken into account: what the user dragged
  // it to, else the stored width, else the standard one; always within the panel's range. A
  // stored or dragged value that is not a number is passed over.
  static double shownWidth(std::optional<double> stored, std::optional<double> dragged);
  // The panel's width in a region that wide: it leaves the list at least `leastList` points and
  // the divider its band, except that it is never narrower than `narrowest`.
  static double panelWidth(double region, std::optional<double> stored,
                           std::optional<double> dragged);

  static constexpr double narrowest = 280;
  static constexpr double widest = 520;
  static constexpr double standard = 320;
  static constexpr double leastList = 560;
  static constexpr const char* key = "layout.properties";

  QWidget* list() const { return list_; }
  QWidget* inspector() const { return inspector_; }
  PaneDivider* divider() const { return divider_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::optional<double> stored() const;
  double panel() const;
  void fitPanel();
  void store();

  SetupStore::Defaults& defaults_;
  const InspectorFactory makeInspector_;
  QHBoxLayout* row_ = nullptr;
  QWidget* list_ = nullptr;
  PaneDivider* divider_ = nullptr;
  QWidget* inspector_ = nullptr;
  std::optional<double> width_;  // what the user dragged the panel to in this region's life
};

}  // namespace QovVovividir
