#pragma once

#include <QWidget>

#include <optional>

#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddPages.h"

class QHBoxLayout;

namespace QovVovividir {

class SourceIcon;
class StepBars;
class WrappedText;

// The top of the add-a-source wizard: the kind's icon (once a kind is picked), the title
// ("addsource.title") over the step line ("addsource.step"), and the step bars at the right.
class SourcesAddHeader final : public QWidget {
 public:
  explicit SourcesAddHeader(QWidget* parent = nullptr);

  void setPlace(std::optional<AddKind> kind, bool layer, SourcesAddPage page);

  static constexpr double iconSize = 24;

 private:
  QHBoxLayout* row_;
  SourceIcon* icon_ = nullptr;
  WrappedText* title_;
  WrappedText* step_;
  StepBars* bars_;
};

}  // namespace QovVovividir
