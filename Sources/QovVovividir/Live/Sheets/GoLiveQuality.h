#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;

namespace QovVovividir {

class QovButton;
class WrappedText;

// What the internet can carry, under the go-live sheet's destinations: the offer's sentence, the
// "Use 2K" / "Use 4K" switch when the offer allows more than 1080p, and the button that checks
// the upload (disabled while a check runs). Shows what it is given; `check` starts a check.
class GoLiveQuality : public QWidget {
 public:
  struct Reading {
    std::string sentence;
    std::optional<std::string> above1080;  // "2K" or "4K"
    bool checking = false;
    bool measured = false;
  };

  explicit GoLiveQuality(std::function<void()> check, QWidget* parent = nullptr);

  void display(const Reading& reading);
  // Whether the operator took the size above 1080p; off again for a new showing.
  bool usesAbove1080() const;
  void reset();

 private:
  WrappedText* sentence_;
  QCheckBox* use_;
  QovButton* check_;
};

}  // namespace QovVovividir
