#include <gtest/gtest.h>

#include <QGraphicsDropShadowEffect>
#include <QImage>

#include <algorithm>
#include <cstdlib>

#include "QovVovividir/Kit/Look/KeptShadowEffect.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::KeptShadowEffect;
using QovVovividir::OneLineText;
namespace Theme = QovVovividir::Theme;

void shade(QGraphicsDropShadowEffect& shadow) {
  shadow.setColor(QColor(0, 0, 0, 84));
  shadow.setBlurRadius(4);
  shadow.setOffset(0, 0);
}

// Two titles side by side over a light page, where a shadow shows: the left one with the
// stock shadow, the right one with the kept one, named by its text as a cover names it.
struct ShadowStage : ViewTests::CanvasStage {
  OneLineText* stock = new OneLineText("Easter Sunrise", Theme::font(18, Theme::Weight::bold),
                                       Theme::text(), 1, this);
  OneLineText* kept = new OneLineText("Easter Sunrise", Theme::font(18, Theme::Weight::bold),
                                      Theme::text(), 1, this);

  ShadowStage() {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(120, 150, 200));
    setPalette(colours);
    auto* stockShadow = new QGraphicsDropShadowEffect(stock);
    shade(*stockShadow);
    stock->setGraphicsEffect(stockShadow);
    auto* keptShadow = new KeptShadowEffect(
        [title = kept] {
          return title->text() + '|' + QString::number(title->width()) + 'x' +
                 QString::number(title->height());
        },
        kept);
    shade(*keptShadow);
    kept->setGraphicsEffect(keptShadow);
    resize(440, 60);
    stock->setGeometry(10, 10, 200, stock->sizeHint().height());
    kept->setGeometry(230, 10, 200, kept->sizeHint().height());
  }

  // The difference of the two halves, the shadows' reach around each title included.
  int difference(std::string_view state) {
    const QImage page = ViewTests::savedGrab(*this, "Components", state);
    int largest = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < 220; ++x) {
        const QRgb a = page.pixel(x, y);
        const QRgb b = page.pixel(x + 220, y);
        largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                            std::abs(qBlue(a) - qBlue(b))});
      }
    return largest;
  }
};

// The kept shadow looks as the stock one does, when first drawn and when copied; a new text is
// a new look, shadowed anew rather than shown with the old text's picture.
TEST(KeptShadowEffect, LooksAsTheStockShadowAndFollowsItsText) {
  ShadowStage stage;
  stage.present();
  EXPECT_LE(stage.difference("kept-shadow"), 2) << "first drawn";
  EXPECT_LE(stage.difference("kept-shadow"), 2) << "copied";

  for (OneLineText* title : {stage.stock, stage.kept}) title->setText("He is risen");
  QApplication::processEvents();
  EXPECT_LE(stage.difference("kept-shadow-new-text"), 2);
}

}  // namespace
