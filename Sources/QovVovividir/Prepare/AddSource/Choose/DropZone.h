#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <vector>

class QMimeData;

namespace QovVovividir {

class WrappedText;

// Where files are dropped on the choose step: its words and its button inside a dashed rounded
// border, thin at rest and stronger while a drag of files is over it. Tall, it stands alone with
// a symbol over its words; short, it sits under what is chosen. It takes local files only, and
// nothing while disabled. Main queue only.
class DropZone final : public QWidget {
 public:
  struct Reactions {
    // A drag of files came over the zone (true) or left it, dropped or not (false).
    std::function<void(bool over)> dragging;
    // The local files of a drop, in the drop's order; never empty.
    std::function<void(std::vector<std::filesystem::path> files)> dropped;
  };

  // Takes the button as its child.
  DropZone(bool tall, QWidget* button, Reactions reactions, QWidget* parent = nullptr);

  // The local files that the data names, the file system's own bytes of each name (also those
  // that are no UTF-8); addresses of other schemes and of other hosts are left out.
  static std::vector<std::filesystem::path> localFiles(const QMimeData& data);

  bool isDragOver() const { return over_; }

  static constexpr int tallHeight = 260;
  static constexpr int shortHeight = 56;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void setOver(bool over);

  const bool tall_;
  const Reactions reactions_;
  WrappedText* words_;
  bool over_ = false;
};

}  // namespace QovVovividir
