#pragma once

#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>

#include "QovVovividir/Kit/Marks/Observations.h"

class QLineEdit;
class QPlainTextEdit;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class DesktopActions;
class QovButton;
class StartPicker;
class ThisSundayModel;
class ThumbnailBox;

// The This Sunday screen's first step: the stream's title ("sunday.title"), its day and time
// (a `StartPicker`), its description ("sunday.details") and its thumbnail ("sunday.thumbnail"),
// each with a button that copies it for pasting into the streaming platforms; the studio never
// sends any of them anywhere.
//
// The texts are the plan's, loaded each time the form is shown. Both are written together, as
// typed, in one edit of the plan: when Return is pressed in the title, at every change of the
// description, and when the form is hidden or goes; so the title alone is not written at each
// key. The weekday, the time and the thumbnail are read from the plan at each change and written
// at once. Main queue only; the rig, the model and the desktop actions outlive the form.
class StreamForm final : public QWidget {
 public:
  StreamForm(Studio::Rig& rig, ThisSundayModel& model, const DesktopActions& desktop,
             QWidget* parent = nullptr);
  ~StreamForm() override;
  StreamForm(const StreamForm&) = delete;
  StreamForm& operator=(const StreamForm&) = delete;

  // The maker's page that starts a new thumbnail design, under the web base address.
  static QUrl designUrl(const QUrl& web);

  static constexpr const char* titlePlaceholder = "Hope in the Waiting · Sunday";
  static constexpr const char* thumbnailCaption =
      "Thumbnail (the picture people see before the stream starts)";
  static constexpr const char* makeHelp =
      "Opens the Easelry app; download the design, then Choose picture";
  static constexpr const char* closingLine =
      "Copy these into YouTube and Facebook yourself. Tessary does not send them.";
  static constexpr const char* pickerTitle = "Use picture";

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // What the form shows of the studio, read at once.
  struct Read {
    std::optional<std::filesystem::path> thumbnail;
    std::optional<QUrl> web;
  };

  // A field: its label above, the content with its copy button beside it below.
  QWidget* field(const QString& label, QWidget* content, std::function<QString()> copy);
  QWidget* makeThumbnailRow();
  void read();
  void present();

  void load();
  void save();
  static void copy(const QString& text);
  QString dayAndTime() const;

  void showThumbnail();
  void choosePicture();
  void makeThumbnail();

  Studio::Rig& rig_;
  ThisSundayModel& model_;
  const DesktopActions& desktop_;
  Read read_;

  QLineEdit* title_;
  StartPicker* start_;
  QPlainTextEdit* details_;
  ThumbnailBox* thumbnail_;
  QovButton* choose_;
  QovButton* make_;

  Observations observations_;
};

}  // namespace QovVovividir
