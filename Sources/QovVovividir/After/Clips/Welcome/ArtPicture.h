#pragma once

#include <QString>
#include <QWidget>

namespace QovVovividir {

// One example picture of the resources' "AfterArt" folder as a rounded tile of a fixed size;
// only the control colour where the picture cannot be read. Main queue only.
class ArtPicture final : public QWidget {
 public:
  ArtPicture(QString name, int width, int height, double radius, QWidget* parent = nullptr);

  const QString& name() const { return name_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QString name_;
  const double radius_;
};

}  // namespace QovVovividir
