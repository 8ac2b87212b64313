#pragma once

#include <QObject>

#include <functional>

namespace QovVovividir {

// Takes Escape from the whole application while a row is dragged, so that it cancels the drag
// and reaches nothing else: neither a sheet behind the list nor a key map or shortcut. Both the
// shortcut check (ShortcutOverride) and the key press are taken. The filter is installed on the
// application at pick-up, which puts it before every filter installed earlier (Qt asks the
// newest first), and removed when the drag ends or its owner goes away. While its owner says no
// drag runs, Escape passes on untouched.
class ReorderEscapeFilter final : public QObject {
 public:
  // `dragging` tells whether a drag runs; `cancel` ends it.
  ReorderEscapeFilter(std::function<bool()> dragging, std::function<void()> cancel);
  ~ReorderEscapeFilter() override;
  ReorderEscapeFilter(const ReorderEscapeFilter&) = delete;
  ReorderEscapeFilter& operator=(const ReorderEscapeFilter&) = delete;

  // Installs the filter in front of the application's others; it is never installed twice.
  void install();
  void remove();
  bool installed() const { return installed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const std::function<bool()> dragging_;
  const std::function<void()> cancel_;
  bool installed_ = false;
};

}  // namespace QovVovividir
