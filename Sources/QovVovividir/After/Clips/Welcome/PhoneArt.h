#pragma once

#include <QWidget>

namespace QovVovividir {

// An example of the portrait clips the clip service makes: `width` wide and 16:9 upright, its
// corners rounded by an eighth of the width, edged with a 2 pt grey line, on a soft shadow. Its
// face is the picture "clip-<number>", the control colour without it. Main queue only.
class PhoneArt final : public QWidget {
 public:
  PhoneArt(int number, int width, QWidget* parent = nullptr);

  int number() const { return number_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const int number_;
};

}  // namespace QovVovividir
