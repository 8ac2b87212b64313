#pragma once

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>

namespace QovVovividir {

// One still of a recording: the largest 16:9 area that fits, in the control colour, with the
// frame at the given time filling it (its proportions kept, what overflows cut away), all
// within rounded corners. The frame is read off the main queue while the view is shown, at most
// `frameWidth` pixels wide, and again only when the file or the half second asked for changes,
// so small moves of the time do not read the file again. Only the newest read may set the
// frame: one given up for a new file or time, by hiding or by the view's end is dropped when it
// ends. Without a file, or with one that gives no frame, the area stays plain. Assistive
// technologies read the view as one element, "Frame from the recording". Main queue only.
class FramePicture final : public QWidget {
 public:
  static constexpr double frameWidth = 640;

  // `seconds` that is not a finite number counts as 0.
  FramePicture(std::optional<std::filesystem::path> file, double seconds, double radius,
               QWidget* parent = nullptr);
  ~FramePicture() override;
  FramePicture(const FramePicture&) = delete;
  FramePicture& operator=(const FramePicture&) = delete;

  // Another file or time. A new key gives up the read under way and, while shown, starts
  // another; the frame shown stays until it ends. Without a file the frame goes at once.
  void setFrame(std::optional<std::filesystem::path> file, double seconds);

  // What a read is keyed by: the file's path (empty without one), a space, and the number of
  // whole half seconds in `seconds` (0 when it is not a finite number, bounded so that it
  // always fits).
  static std::string keyOf(const std::optional<std::filesystem::path>& file, double seconds);
  const std::string& key() const { return key_; }
  // The frame shown; null while the area is plain.
  const QImage& picture() const { return picture_; }
  // A frame of the present key is being read.
  bool isLoading() const { return loading_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void load();
  void giveUp();
  void loaded(std::uint64_t generation, QImage picture);

  std::optional<std::filesystem::path> file_;
  double seconds_;
  const double radius_;
  std::string key_;
  QImage picture_;
  // Counts the reads started; only the last one's frame is kept.
  std::uint64_t generation_ = 0;
  bool loading_ = false;
  // The frame (or the plain area) shown is the present key's.
  bool current_ = false;
  std::stop_source stop_;
};

}  // namespace QovVovividir
