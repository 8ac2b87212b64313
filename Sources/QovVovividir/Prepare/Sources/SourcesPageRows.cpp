/*
 * Turns one saved input into the data of its row. sourceRow gathers the status from sourceStatus
 * and the menu from sourceActions into one EditableRow::Inputs, and keeps nothing afterwards.
 * Status and menu hold what the studio says at the moment of the call, while the menu's actions
 * reach back to InputActions or to the page's asks when they are pressed.
 */
#include "QovVovividir/Prepare/Sources/SourcesPageRows.h"

#include <utility>
#include <variant>

#include "QovVovividir/Prepare/Sources/SourcesPageWords.h"

namespace QovVovividir {

namespace {

using Kind = Studio::SavedInput::Kind;

constexpr int rowHeight = 56;

}  // namespace

SourceStatus sourceStatus(const Studio::SavedInput& input, const Studio::InputActions& inputs) {
  const auto& away = inputs.ndiAway();
  if (const auto found = away.find(input.source()); found != away.end()) {
    // A verdict hides the engine's health even once the source is back: its words still show, but
    // without the warning.
    return {found->second.words(), !found->second.isBack()};
  }
  const std::optional<std::string> health = inputs.health(input.source());
  if (!health) return {};
  return {health, inputs.hasProblem(input.source())};
}

std::vector<RowAction> sourceActions(const Studio::SavedInput& input, Studio::InputActions& inputs,
                                     const SourceAsks& asks) {
  // The actions run after this call has returned, so they copy the id, the input and the asks.
  // `inputs` is captured by reference and must outlive the returned actions.
  const StreamBase::SourceID id = input.source();
  std::vector<RowAction> actions;
  actions.push_back({"Rename", std::nullopt, [rename = asks.rename, input] { rename(input); }});
  if (input.kind == Kind::file) {
    // An unset value counts as not looping. Label and action come from the same reading: a looping
    // video offers "Hold the last picture at the end", and pressing it sends false.
    const bool loops = input.loops.value_or(false);
    actions.push_back({loops ? "Hold the last picture at the end" : "Play again at the end",
                       std::nullopt, [&inputs, id, loops] { (void)inputs.setLoops(id, !loops); }});
  }
  if (input.kind == Kind::appSound) {
    const bool playsHere = input.playsHere.value_or(false);
    actions.push_back({playsHere ? "Only send it to the stream" : "Also play it on this computer",
                       std::nullopt,
                       [&inputs, id, playsHere] { inputs.setPlaysHere(id, !playsHere); }});
  }
  // A verdict of another case adds nothing. With the candidates A and B the menu gains "Use A" and
  // "Use B", in that order.
  if (const auto away = inputs.ndiAway().find(id); away != inputs.ndiAway().end()) {
    if (const auto* choose = std::get_if<Studio::NDIAway::ChooseCase>(&away->second.value)) {
      for (const std::string& name : choose->names) {
        actions.push_back(
            {"Use " + name, std::nullopt, [&inputs, id, name] { inputs.useNDI(id, name); }});
      }
    }
  }
  actions.push_back({"Remove\u2026", RowAction::Role::destructive,
                     [remove = asks.remove, input] { remove(input); }});
  return actions;
}

EditableRow::Inputs sourceRow(const Studio::SavedInput& input, Studio::InputActions& inputs,
                              const SourceAsks& asks, bool selected, std::function<void()> select) {
  SourceStatus status = sourceStatus(input, inputs);
  EditableRow::Inputs row;
  row.name = input.name;
  row.detail = describe(input);
  row.status = std::move(status.words);
  row.warn = status.warn;
  row.selected = selected;
  row.height = rowHeight;
  row.menu = sourceActions(input, inputs, asks);
  row.identifier = "sources." + input.id;
  row.select = std::move(select);
  return row;
}

}  // namespace QovVovividir
