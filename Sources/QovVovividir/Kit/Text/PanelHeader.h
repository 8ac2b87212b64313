#pragma once

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace QovVovividir {

// The header line of a panel or list: its title in capitals, optionally a larger detail text
// beside it (one line, cut at its end when short of room; the title never is), and the owner's
// trailing controls pushed to the right end. At least 28 pt high. Main queue only.
class PanelHeader final : public QWidget {
 public:
  struct Detail {
    QString text;
    QString id;  // the detail's accessibility identifier
  };

  // Takes the trailing controls as its children, in their order.
  explicit PanelHeader(const QString& title, std::optional<Detail> detail = std::nullopt,
                       const std::vector<QWidget*>& trailing = {}, QWidget* parent = nullptr);

  static constexpr int leastHeight = 28;
};

}  // namespace QovVovividir
