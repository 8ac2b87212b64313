#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace QovVovividir {

class QovButton;

// The add button under an editable list: "plus" and its title, with an optional remark at the
// trailing side in quiet small text.
class ListFoot : public QWidget {
 public:
  struct Inputs {
    std::string title;
    std::optional<std::string> hint;
    // The add button's accessibility identifier.
    std::string identifier;
    std::function<void()> add;
  };

  explicit ListFoot(Inputs inputs, QWidget* parent = nullptr);

  QovButton& button() const { return *button_; }

 private:
  QovButton* button_;
};

}  // namespace QovVovividir
