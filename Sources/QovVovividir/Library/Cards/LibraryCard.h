#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

namespace QovVovividir {

// The card of one library item: its upper part (usually a cover and lines of text) is one
// plain button, "library.card." and the item's key, spoken as the label, that opens the item;
// the item's controls sit below it, outside that button. The card lights up while the pointer
// is over the upper part only. Panel-coloured, control-coloured under the pointer, in a box of
// radius 10 with a hairline edge; it takes the whole width it is offered. Main queue only.
class LibraryCard final : public QWidget {
 public:
  // Takes `top` and `buttons` as its children; either may be none.
  LibraryCard(const std::string& id, const QString& label, std::function<void()> open,
              QWidget* top, QWidget* buttons, QWidget* parent = nullptr);

  bool hovering() const { return hovering_; }
  QAbstractButton& openButton() const { return *openButton_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setHovering(bool hovering);

  QAbstractButton* openButton_;
  QWidget* edge_;
  bool hovering_ = false;
};

}  // namespace QovVovividir
