#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "QovVovividir/Library/Previews/PreviewSource.h"

namespace QovVovividir {

// The preview of one library picture: a black box, the picture filling it (its proportions
// kept, what overflows cut away), or the "photo" symbol while there is none. The picture is
// looked for while the view is shown: a copy on this computer, else the file of a "file:"
// address inside the library folder, else the preview store's file of the address; it is
// decoded on the source's decoding worker and comes back through the main queue. Each load is
// a task of its own: one waiting for the store holds up no other. Only the newest load may set
// the picture: one given up for a new address or file, or by hiding, is dropped when it ends,
// so an item never shows another's picture. A load that finds no file leaves the picture as it
// is; one whose file does not decode brings the placeholder back. Main queue only.
class PreviewImage final : public QWidget {
 public:
  explicit PreviewImage(PreviewSource source, QWidget* parent = nullptr);
  ~PreviewImage() override;
  PreviewImage(const PreviewImage&) = delete;
  PreviewImage& operator=(const PreviewImage&) = delete;

  // What to show: the picture's address (absolute, relative to the library's web address, or
  // "file:"), its version as the library lists it (handed to the store with the address), and a
  // copy on this computer, which when given is used instead of the address. A new address or
  // file gives up the running load and, while shown, starts another; a new version alone starts
  // none and goes with the next load.
  void setPicture(std::optional<std::string> address, std::string version,
                  std::optional<std::filesystem::path> file);

  // The box's width ÷ height (above 0), its height then following the width it is given.
  void setAspect(double widthOverHeight);
  void setCornerRadius(double radius);
  // Leaves out the black box, so that what lies behind shows through the picture's transparent
  // parts (and around the placeholder).
  void setSeeThrough(bool seeThrough);

  // The address, "|", then the file's path, each empty when none.
  std::string key() const;
  // The decoded picture, null while the placeholder shows.
  const QImage& image() const { return image_; }

  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void load();
  void giveUp();
  // Nothing when the load found no file; a null image when its file did not decode.
  void loaded(std::uint64_t generation, std::optional<QImage> picture);

  const PreviewSource source_;
  std::optional<std::string> address_;
  std::string version_;
  std::optional<std::filesystem::path> file_;
  QImage image_;
  // Counts the loads started; only the last one's result is kept.
  std::uint64_t generation_ = 0;
  bool loading_ = false;
  // The picture shown is the decoded picture of the present address and file.
  bool current_ = false;
  double aspect_ = 0;
  double radius_ = 0;
  bool seeThrough_ = false;
};

}  // namespace QovVovividir
