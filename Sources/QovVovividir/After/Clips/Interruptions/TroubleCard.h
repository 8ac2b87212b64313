#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <string>

namespace QovVovividir {

// A trouble of the clip flow on a card at most 460 wide: the icon in `colour` on a rounded
// tile, the title beside it, the text under them and the fix (`action`, taken as a child)
// last. Titles and texts wrap and are never cut, and are shown as the plain text they are.
// Main queue only.
class TroubleCard final : public QWidget {
 public:
  static constexpr int widest = 460;

  TroubleCard(const std::string& icon, const QColor& colour, const QString& title,
              const QString& text, QWidget* action, QWidget* parent = nullptr);
};

}  // namespace QovVovividir
