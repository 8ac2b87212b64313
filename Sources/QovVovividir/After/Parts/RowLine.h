#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <string>

namespace QovVovividir {

// A line of the After screens' cards, aligned at its top, 12 pt between its parts: the icon of
// `icon` (20 pt) in `colour`; then, in all the width left, the title in the control title
// font over the detail in the secondary text colour, 2 pt apart, both wrapping and never cut;
// then the caller's `trailing` widget, when one is given. Main queue only.
class RowLine final : public QWidget {
 public:
  RowLine(std::string icon, const QString& title, const QString& detail, const QColor& colour,
          QWidget* trailing, QWidget* parent = nullptr);
};

}  // namespace QovVovividir
