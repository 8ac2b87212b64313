#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace QovVovividir {

// The heading of an After page: its title in 24 pt bold and, only when given, the help under
// it, 4 pt below, in 14 pt regular in the secondary text colour. Both wrap onto as many lines
// as they need and are never cut. Main queue only.
class PageHead final : public QWidget {
 public:
  PageHead(const QString& title, const std::optional<QString>& help, QWidget* parent = nullptr);
};

}  // namespace QovVovividir
