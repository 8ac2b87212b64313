#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

namespace QovVovividir {

// Plain text over at most `lines` lines, broken anywhere (an address has no spaces to break
// at); what does not fit is cut from its middle, so that both its start and its end stay
// readable. Its whole text is its accessible name. Main queue only.
class MiddleCutLines final : public QWidget {
 public:
  MiddleCutLines(const QFont& font, const QColor& colour, int lines, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  void setText(const QString& text);
  // The text as drawn at the present width.
  QString drawnText() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int linesOf(const QString& text, int width) const;
  QString cutFor(int width) const;

  QString text_;
  const QColor colour_;
  const int lines_;
  mutable std::optional<QString> cut_;
  mutable int cutWidth_ = -1;
};

}  // namespace QovVovividir
