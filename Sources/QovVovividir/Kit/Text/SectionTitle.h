#pragma once

#include <QString>
#include <QWidget>

#include <optional>

namespace QovVovividir {

// The title of a section inside an inspector: the name as given (no change of case) and,
// optionally, a short state word right after it, amber when it warns, which shrinks to 80 % of
// its size before it is cut. Main queue only.
class SectionTitle final : public QWidget {
 public:
  explicit SectionTitle(const QString& text, std::optional<QString> state = std::nullopt,
                        bool warn = false, QWidget* parent = nullptr);

  static constexpr const char* stateId = "layers.selected.state";
};

}  // namespace QovVovividir
