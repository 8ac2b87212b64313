#pragma once

#include <QAbstractButton>

#include <optional>
#include <string>

namespace QovVovividir {

class CountdownLookBox;

// One look to choose in the countdown picker: a borderless button, all of it clickable, holding
// the look's picture box over its title (one line, 13 pt bold), 4 pt apart. It is the look of
// `id` (none for the plain countdown); while chosen its box is edged in the text colour and
// assistive technology reads "Chosen" as its value and description. Main queue only.
class CountdownLookCard final : public QAbstractButton {
 public:
  static constexpr const char* chosenWord = "Chosen";

  // Takes the box as its child.
  CountdownLookCard(std::optional<std::string> id, const QString& title, CountdownLookBox* picture,
                    QWidget* parent = nullptr);

  const std::optional<std::string>& id() const { return id_; }
  CountdownLookBox& picture() const { return *picture_; }

  bool isChosen() const { return chosen_; }
  void setChosen(bool chosen);

 protected:
  // The box and the title draw the whole card.
  void paintEvent(QPaintEvent*) override {}

 private:
  const std::optional<std::string> id_;
  CountdownLookBox* picture_;
  bool chosen_ = false;
};

}  // namespace QovVovividir
