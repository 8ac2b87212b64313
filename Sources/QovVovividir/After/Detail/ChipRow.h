#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

namespace QovVovividir {

// Chips of icon and title in a row 8 pt apart, in the text colour on the hover fill. As wide
// as its chips: it neither stretches nor narrows them. Main queue only.
class ChipRow final : public QWidget {
 public:
  struct Mark {
    std::string icon;
    QString title;
  };

  explicit ChipRow(const std::vector<Mark>& marks, QWidget* parent = nullptr);
};

}  // namespace QovVovividir
