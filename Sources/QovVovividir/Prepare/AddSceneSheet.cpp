#include "QovVovividir/Prepare/AddSceneSheet.h"

#include <utility>

#include "QovVovividir/Components/KindCard.h"

namespace QovVovividir {

const std::vector<AddSceneSheet::Type>& AddSceneSheet::types() {
  static const std::vector<Type> none;  // FRAME: the list helper writes the text
  return none;
}

std::vector<AddSceneSheet::Type> AddSceneSheet::parseTypes(std::string_view) { return {}; }

AddSceneSheet::AddSceneSheet(Inputs inputs, QWidget* parent)
    : QDialog(parent), inputs_(std::move(inputs)) {
  setFixedSize(width, height);
}

AddSceneSheet* AddSceneSheet::present(QWidget&, const QString&, Done) {
  return nullptr;  // FRAME: the list helper presents the sheet
}

KindCard* AddSceneSheet::card(const std::string&) const { return nullptr; }

void AddSceneSheet::dismiss() { hide(); }

void AddSceneSheet::reject() {
  if (inputs_.cancel) inputs_.cancel();
}

}  // namespace QovVovividir
