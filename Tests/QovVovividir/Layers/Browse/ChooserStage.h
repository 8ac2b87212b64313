#pragma once

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRectF>
#include <QWidget>

#include <utility>
#include <vector>

#include "QovVovividir/Layers/Browse/PartChooser.h"

namespace ChooserTests {

// Stands in for the page host the chooser lies over: it draws the page's picture over its whole
// rectangle and notes every press that reaches it.
class StandInPage final : public QWidget {
 public:
  explicit StandInPage(QImage picture) : picture_(std::move(picture)) {}
  int presses = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(QRectF(rect()), picture_);
  }
  void mousePressEvent(QMouseEvent*) override { ++presses; }

 private:
  QImage picture_;
};

// A page picture whose left half is red and right half blue, so that a dulled copy drawn out of
// place shows.
inline QImage halvesPicture(QSize size) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(QColor(255, 0, 0));
  QPainter painter(&picture);
  painter.fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()),
                   QColor(0, 0, 255));
  return picture;
}

// A chooser of the given area over a stand-in page of 800 × 450 points, noting every area it
// hands over.
struct ChooserStage {
  explicit ChooserStage(QRectF area, QSize size = {800, 450})
      : page(halvesPicture(size)),
        chooser(new QovVovividir::PartChooser(
            area, [this](QRectF chosen) { chosenAreas.push_back(chosen); }, &page)) {
    page.resize(size);
    chooser->setGeometry(page.rect());
    chooser->setPicture(halvesPicture(size));
    page.show();
    QApplication::processEvents();
  }

  // A mouse event sent to the chooser as the pointer gives it, with the buttons held.
  void send(QEvent::Type type, QPointF at, Qt::MouseButtons held,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButton button =
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, chooser->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(chooser, &event);
  }
  void press(QPointF at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton); }
  void drag(QPointF to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    send(QEvent::MouseMove, to, Qt::LeftButton, modifiers);
  }
  void hover(QPointF to) { send(QEvent::MouseMove, to, Qt::NoButton); }
  void release(QPointF at) { send(QEvent::MouseButtonRelease, at, Qt::NoButton); }

  StandInPage page;
  QovVovividir::PartChooser* chooser;
  std::vector<QRectF> chosenAreas;
};

}  // namespace ChooserTests
