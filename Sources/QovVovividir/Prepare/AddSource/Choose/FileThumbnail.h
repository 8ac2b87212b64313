#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <filesystem>

namespace QovVovividir {

// A file's 16:9 thumbnail on a dark rounded card, made off the main queue at the size shown
// times the screen's scale; the symbol shows until it comes, and stays for a file that gives
// none. Main queue only.
class FileThumbnail final : public QWidget {
 public:
  // `width` in points; `symbol` a system symbol's name.
  FileThumbnail(std::filesystem::path file, QString symbol, double width,
                QWidget* parent = nullptr);

  // The thumbnail once it has come; null until then and for a file that gives none.
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void receive(QImage picture);

  QString symbol_;
  QImage picture_;
};

}  // namespace QovVovividir
