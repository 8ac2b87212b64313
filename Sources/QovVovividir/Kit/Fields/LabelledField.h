#pragma once

#include <optional>
#include <string>

#include <QWidget>

class QLabel;

namespace QovVovividir {

// A sheet's field with its title in small secondary text above it and, when there is one, its
// problem in small amber text below, wrapped onto as many lines as it needs.
class LabelledField final : public QWidget {
 public:
  LabelledField(const QString& title, QWidget* content, QWidget* parent = nullptr);

  void setProblem(const std::optional<std::string>& problem);
  // The problem shown, empty when none.
  QString problem() const;

 private:
  QLabel* problem_;
};

}  // namespace QovVovividir
