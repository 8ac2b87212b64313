#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Rows/RowAction.h"
#include "StreamBase/LayerID.h"

class QHBoxLayout;
class QToolButton;

namespace QovVovividir {

class LayerHandle;
class OneLineText;
class QovButton;
class RowMenu;
class SymbolView;

// One row of an editable list (scenes, sources, the parts of a service): an optional grip, the
// owner's leading view, the name with an optional line under it, an optional status, an
// optional button and a "more" menu that shows while the pointer is over the row or the row is
// selected. The same menu is the row's context menu (the secondary click and the Menu key).
//
// The row holds no list data: its owner says what it shows and whether it is selected, and
// performs every action. A click on the row outside its buttons runs `select`; a click on the
// button or the "more" button runs only that. The name is given its width first: in a narrow
// row the status is shortened before the name is cut. Main queue only.
class EditableRow : public QWidget {
 public:
  struct Inputs {
    std::string name = {};
    std::optional<std::string> detail = std::nullopt;
    std::optional<std::string> status = std::nullopt;
    // The status is a warning: amber with a warning sign.
    bool warn = false;
    bool selected = false;
    int height = 44;
    // The layer the row's grip reorders; none shows no grip.
    std::optional<StreamBase::LayerID> handle = std::nullopt;
    std::optional<RowAction> primary = std::nullopt;
    // The actions of the "more" menu and the context menu, in order.
    std::vector<RowAction> menu = {};
    // The row's accessibility identifier and the stem of its parts'.
    std::string identifier = {};
    std::function<void()> select = {};
  };

  // The row takes `leading`, shown before the name; none shows nothing there.
  explicit EditableRow(Inputs inputs, QWidget* leading = nullptr, QWidget* parent = nullptr);

  const Inputs& inputs() const { return inputs_; }
  void setInputs(Inputs inputs);
  bool hovering() const { return hovering_; }
  // The menu the "more" button and the context menu open.
  RowMenu& menu() const { return *menu_; }

  QSize minimumSizeHint() const override;

  static constexpr double cornerRadius = 8;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void showInputs();
  void showMore();
  void clicked();
  void openMenu(const QPoint& global);

  Inputs inputs_;
  QHBoxLayout* row_;
  LayerHandle* handle_ = nullptr;
  OneLineText* name_;
  OneLineText* detail_;
  SymbolView* warning_;
  OneLineText* status_;
  OneLineText* warnedStatus_;
  QovButton* primary_ = nullptr;
  QToolButton* more_;
  RowMenu* menu_;
  bool hovering_ = false;
  bool menuOpen_ = false;
  bool pressed_ = false;
};

}  // namespace QovVovividir
