#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/Kit/Rows/RowAction.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Inputs/SavedInput.h"

namespace QovVovividir {

// What a source's row says of the running input: the NDI watch's verdict when it has one, else
// the engine's health; no status for an input that is not running.
struct SourceStatus {
  std::optional<std::string> words;
  bool warn = false;
  bool operator==(const SourceStatus&) const = default;
};

SourceStatus sourceStatus(const Studio::SavedInput& input, const Studio::InputActions& inputs);

// What the page does for the actions that ask the operator first.
struct SourceAsks {
  std::function<void(const Studio::SavedInput&)> rename;
  std::function<void(const Studio::SavedInput&)> remove;
};

// The row's actions, in order: "Rename", a video's looping, an app sound's playing here, one
// "Use …" per candidate of an NDI input that must choose its new source, and "Remove…".
std::vector<RowAction> sourceActions(const Studio::SavedInput& input, Studio::InputActions& inputs,
                                     const SourceAsks& asks);

// The whole row: name, description, status, actions and identifier "sources." and the id.
EditableRow::Inputs sourceRow(const Studio::SavedInput& input, Studio::InputActions& inputs,
                              const SourceAsks& asks, bool selected, std::function<void()> select);

}  // namespace QovVovividir
