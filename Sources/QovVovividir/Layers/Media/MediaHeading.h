#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace QovVovividir {

class SectionTitle;

// A section's title whose state word follows the studio: the title is made again only when its
// state or warning changed, so the twice-a-second re-read leaves it be.
class MediaHeading final : public QWidget {
 public:
  explicit MediaHeading(QString title, QWidget* parent = nullptr);

  void set(const std::optional<QString>& state, bool warn);

 private:
  const QString title_;
  SectionTitle* shown_ = nullptr;
  std::optional<QString> state_;
  bool warn_ = false;
};

}  // namespace QovVovividir
