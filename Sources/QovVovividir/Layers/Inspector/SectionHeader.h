#pragma once

#include <QAbstractButton>
#include <QString>

namespace QovVovividir {

class SymbolView;

// The header of an inspector's titled section: a flat button over the whole row with a chevron
// (down while open, right while closed) before the section's title. Assistive technology reads
// the title as its name and "Open" or "Closed" as its value. It shows the state its owner sets
// and only reports clicks.
class SectionHeader final : public QAbstractButton {
 public:
  explicit SectionHeader(const QString& title, QWidget* parent = nullptr);

  void setOpen(bool open);
  bool isOpen() const { return open_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SymbolView* chevron_;
  bool open_ = true;
};

}  // namespace QovVovividir
