#pragma once

#include <QDialog>

#include <functional>

class QVBoxLayout;

namespace QovVovividir {

// The frame every service sheet shares: a window-modal dialog of a fixed width on the panel
// colour, its items in one column padded 24 pt, 12 pt apart. Every way out of it (Escape, the
// window's close, the sheet's own buttons) hides it and then runs the presenter's `close`, so the
// presenter's flag is cleared exactly once per showing. The presenter shows it with `open()`.
class SheetDialog : public QDialog {
 public:
  using Close = std::function<void()>;

  SheetDialog(int width, Close close, QWidget* parent = nullptr);

  // Hides the sheet and tells the presenter.
  void dismiss();

 protected:
  QVBoxLayout* column() const { return column_; }
  void reject() override { dismiss(); }

 private:
  Close close_;
  QVBoxLayout* column_;
};

}  // namespace QovVovividir
