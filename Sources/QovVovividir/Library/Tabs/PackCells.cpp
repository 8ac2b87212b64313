/*
 * Builds the cells of a pack's grids, each a picture over a name. previewCell gives the picture a
 * listed preview and a version to show, while barCell gives it a file and wraps it in a
 * CheckeredBox that draws behind it. Both end in column, which returns a cell without a parent,
 * for the caller to place.
 */
#include "QovVovividir/Library/Tabs/PackCells.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

#include "QovVovividir/Kit/Look/Checkerboard.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/NoticeText.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"
#include "Studio/Library/LibraryBoard.h"

namespace QovVovividir {

namespace {

constexpr double aspect = 16.0 / 9.0;
constexpr double radius = 10;
constexpr double square = 6;
constexpr int spacing = 6;

// A 16:9 box with rounded corners: a checkerboard under the picture, which fills it.
class CheckeredBox final : public QWidget {
 public:
  // The picture becomes a child of the box, which then owns it. It is set to let transparent parts
  // through, as the checkerboard would otherwise be hidden, and its corners get the same radius as
  // the box.
  CheckeredBox(PreviewImage* picture, QWidget* parent = nullptr)
      : QWidget(parent), picture_(picture) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    picture_->setParent(this);
    picture_->setSeeThrough(true);
    picture_->setCornerRadius(radius);
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    // Rounds to the nearest pixel: a width of 160 gives 90, and 300 gives 168.75, so 169.
    return static_cast<int>(std::lround(width / aspect));
  }
  QSize sizeHint() const override { return {160, heightForWidth(160)}; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The box has no layout, so the picture is fitted by hand at each resize.
    picture_->setGeometry(rect());
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    // The clip keeps the squares out of the corners, where they would show beyond the picture's
    // rounding. Qt paints children after their parent, so the picture lands on top.
    painter.setClipPath(shape);
    paintCheckerboard(painter, QRectF(rect()), square);
  }

 private:
  PreviewImage* picture_;
};

QWidget* column(QWidget* picture, QWidget* name) {
  auto* cell = new QWidget;
  auto* parts = new QVBoxLayout(cell);
  parts->setContentsMargins(0, 0, 0, 0);
  parts->setSpacing(spacing);
  parts->addWidget(picture);
  parts->addWidget(name);
  // The stretch takes up spare height, so in a cell made taller than its parts the picture and
  // name stay together at the top.
  parts->addStretch(1);
  return cell;
}

QFont nameFont() { return Theme::font(13, Theme::Weight::bold); }

}  // namespace

QWidget* previewCell(const PreviewSource& source, const BrevaneLibrary::SlidePreview& preview,
                     const std::string& version) {
  auto* picture = new PreviewImage(source);
  picture->setAspect(aspect);
  picture->setCornerRadius(radius);
  // A listed preview goes in with its version and no file; barCell does the reverse, with a file,
  // no preview and an empty version.
  picture->setPicture(preview.picture, version, std::nullopt);
  QLabel* name = noticeText(QString::fromStdString(preview.name), Theme::text(), true, nullptr);
  name->setObjectName(QStringLiteral("pack.preview.name"));
  name->setFont(nameFont());
  return column(picture, name);
}

QWidget* barCell(const PreviewSource& source, const std::filesystem::path& file) {
  auto* picture = new PreviewImage(source);
  picture->setPicture(std::nullopt, std::string(), file);
  auto* name = new OneLineText(QString::fromStdString(Studio::LibraryBoard::barName(file)),
                               nameFont(), Theme::text(), 1);
  name->setObjectName(QStringLiteral("pack.bar.name"));
  return column(new CheckeredBox(picture), name);
}

}  // namespace QovVovividir
