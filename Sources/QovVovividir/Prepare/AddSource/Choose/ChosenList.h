#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "Studio/Inputs/Choices/SourceChoice.h"

namespace QovVovividir {

// What the choose step has chosen so far: a header with the count, one file's large thumbnail,
// and a row with a remove button per entry. Main queue only.
class ChosenList final : public QWidget {
 public:
  // `changed` gets the list after a remove button took entries out; the caller owns the list.
  ChosenList(std::vector<Studio::SourceChoice> chosen, AddKind kind,
             std::function<void(std::vector<Studio::SourceChoice>)> changed,
             QWidget* parent = nullptr);

  // The header's title for so many entries.
  static QString title(std::size_t count);
};

}  // namespace QovVovividir
