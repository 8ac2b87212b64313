#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <string>

namespace QovVovividir {

class WrappedText;

// A short note of the After screens: the icon of `icon` (16 pt) and 8 pt after it the text in
// the font of where the line stands, wrapping and never cut, both in `colour`, aligned at
// their tops. Assistive technologies read the line as one element, its text. Main queue only.
class NoteLine final : public QWidget {
 public:
  NoteLine(std::string icon, const QString& text, const QColor& colour, QWidget* parent = nullptr);

  const WrappedText& text() const { return *text_; }
  // Another text, drawn and spoken; the same text changes nothing.
  void setText(const QString& text);

 private:
  WrappedText* text_;
};

}  // namespace QovVovividir
