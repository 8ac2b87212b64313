#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QovVovividir {

class KindCard;

// The sheet in which the operator says which part of the service a new scene is for: "Add a
// scene", "What is this part of the service?", the eighteen part types as illustrated cards in
// three columns that scroll, and "Cancel". A card tells `pick` its type's name, every time it is
// pressed; "Cancel", Escape and the window's close tell `cancel`. The sheet changes nothing in
// the studio and never closes itself: its owner closes it with `dismiss`. 640 by 560 pt.
// Card identifiers: the identifier, ".type." and the type's name, spaces and capitals kept.
class AddSceneSheet final : public QDialog {
 public:
  struct Type {
    std::string type;
    std::string detail;
    bool operator==(const Type&) const = default;
  };
  struct Inputs {
    QString identifier;
    std::function<void(const std::string& type)> pick;
    std::function<void()> cancel;
  };

  // The part types in their order, read from their text the first time they are asked for.
  static const std::vector<Type>& types();
  // The types of such a text: a line each, the name and the description split at the line's
  // first "|", each trimmed of spaces and tabs; empty lines and empty pieces dropped.
  static std::vector<Type> parseTypes(std::string_view text);

  explicit AddSceneSheet(Inputs inputs, QWidget* parent = nullptr);
  // The sheet as its owners present it: window-modal over `over`'s window and deleted once
  // closed; the first card pressed, or Cancel (Escape, the window's close), tells `done` once,
  // with the type or none, and closes the sheet.
  using Done = std::function<void(const std::optional<std::string>& type)>;
  static AddSceneSheet* present(QWidget& over, const QString& identifier, Done done);

  KindCard* card(const std::string& type) const;
  void dismiss();
  // Escape and the window's close: the owner's `cancel`.
  void reject() override;

  static constexpr int width = 640;
  static constexpr int height = 560;

 private:
  Inputs inputs_;
  // Each card with its type's name, in the table's order.
  std::vector<std::pair<std::string, KindCard*>> cards_;
};

}  // namespace QovVovividir
