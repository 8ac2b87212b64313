#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

#include "SceneCore/Scene/Editing/Field.h"
#include "StreamBase/PixelRect.h"

class QLineEdit;

namespace QovVovividir {

// The four numbers of a layer's box in two columns, X and Y above W and H, each a compact field
// under its label, named "layers.selected." and the field's case name; Tab walks them in that
// order. What is typed stays in a field until the next `load`; Return hands the field and its
// text to `commit`. Main queue only.
class BoxNumbers final : public QWidget {
 public:
  using Commit = std::function<void(SceneCore::Field, const QString& text)>;

  explicit BoxNumbers(Commit commit, QWidget* parent = nullptr);

  // Shows the box's values as whole numbers (any fraction dropped toward zero), telling no one.
  void load(const StreamBase::PixelRect& box);
  QLineEdit* field(SceneCore::Field field) const;

  // The box's value of that field as a whole number, as it is shown.
  static std::int64_t shown(const StreamBase::PixelRect& box, SceneCore::Field field);

 private:
  Commit commit_;
  std::array<QLineEdit*, 4> fields_{};
};

}  // namespace QovVovividir
