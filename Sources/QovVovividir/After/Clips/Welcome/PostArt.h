#pragma once

#include <QString>
#include <QWidget>

namespace QovVovividir {

// An example of the square posts the clip service makes, named as its picture would be
// ("post-verse"): `width` on each side, corners of radius 8, on a soft shadow. Its face is that
// picture, the control colour without it. Main queue only.
class PostArt final : public QWidget {
 public:
  PostArt(QString name, int width, QWidget* parent = nullptr);

  const QString& name() const { return name_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QString name_;
};

}  // namespace QovVovividir
