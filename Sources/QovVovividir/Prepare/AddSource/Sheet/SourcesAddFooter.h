#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddPages.h"

namespace QovVovividir {

class QovButton;
class WrappedText;

// The bottom row of the add-a-source wizard: "Back" ("addsource.back", not on the first page),
// the NDI credit while the kind is NDI, "Cancel" ("addsource.cancel") and the forward button
// ("addsource.next": "Next", or "Add" on the name page; not on the first page nor for
// graphics). The wizard decides when the forward button is enabled and owns the keys.
class SourcesAddFooter final : public QWidget {
 public:
  struct Actions {
    std::function<void()> back;
    std::function<void()> cancel;
    std::function<void()> next;
  };

  explicit SourcesAddFooter(Actions actions, QWidget* parent = nullptr);

  void setPlace(SourcesAddPage page, std::optional<AddKind> kind, bool forwardEnabled);

  QovButton& back() const { return *back_; }
  QovButton& forward() const { return *forward_; }

  static constexpr int buttonHeight = 36;

 private:
  QovButton* back_;
  WrappedText* credit_;
  QovButton* cancel_;
  QovButton* forward_;
};

}  // namespace QovVovividir
