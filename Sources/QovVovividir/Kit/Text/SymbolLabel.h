#pragma once

#include <QWidget>

#include <string>

namespace QovVovividir {

// A title after a system symbol, on one line, as wide as both need; the title is its
// accessible name. Main queue only.
class SymbolLabel final : public QWidget {
 public:
  SymbolLabel(const QString& title, std::string symbol, const QFont& font, const QColor& colour,
              QWidget* parent = nullptr);

  const QString& title() const { return title_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QString title_;
  const std::string symbol_;
  const QColor colour_;
};

}  // namespace QovVovividir
