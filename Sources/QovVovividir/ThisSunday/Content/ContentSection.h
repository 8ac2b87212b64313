#pragma once

#include <QWidget>

#include <string>

class QVBoxLayout;

namespace QovVovividir {

class OneLineText;

// One section of the "What will be on screen" panel: on the left, 168 pt wide, its title after
// a symbol, a line saying how it stands and its buttons one under the other; on the right its
// content, as wide as the rest. Named "sunday.section." and the title. Main queue only.
class ContentSection final : public QWidget {
 public:
  ContentSection(const QString& title, std::string symbol, QWidget* parent = nullptr);

  void setState(const QString& state);
  const OneLineText& state() const { return *state_; }
  QVBoxLayout& buttons() const { return *buttons_; }
  QVBoxLayout& content() const { return *content_; }

  static constexpr int leftWidth = 168;

 private:
  OneLineText* state_;
  QVBoxLayout* buttons_;
  QVBoxLayout* content_;
};

}  // namespace QovVovividir
