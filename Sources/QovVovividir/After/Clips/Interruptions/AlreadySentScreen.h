#pragma once

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Pellora/SentSermon.h"
#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/After/ClipsFlow.h"

namespace QovVovividir {

class DesktopActions;
class FlowPage;
class FramePicture;
class WrappedText;

// The page for a recording chosen that was already sent: its still, which recording it is and
// where and when its sermon went, "Open its clips in Pellora" and "Choose a different
// recording", and a card offering to send another part of it. "Next" stays disabled: what was
// sent is not sent again from here. Every press is one call on the flow, or the sermon's page
// handed to the browser; the page is drawn again whenever what it reads changes. Main queue
// only.
class AlreadySentScreen final : public QWidget {
 public:
  // The name of the drive a file lies on (DriveName::of in the app), asked once for each file
  // chosen while the page is shown, since it reads the system's mounts.
  using DriveOf = std::function<std::optional<std::string>(const std::filesystem::path&)>;

  AlreadySentScreen(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
                    Pellora::SentSermon sent, std::shared_ptr<DesktopActions> desktop,
                    DriveOf driveOf, QWidget* parent = nullptr);

  // Where the still is taken, in seconds: half the chosen file's length when the board has
  // measured it, else where the sent stretch began, else 1 s.
  static double pictureSeconds(const Studio::ClipsFlow& clips, const Pellora::SentSermon& sent);

  const FlowPage& page() const { return *page_; }
  const WrappedText& story() const { return *story_; }

 private:
  void redraw();

  const std::shared_ptr<Studio::ClipsFlow> clips_;
  const Pellora::SentSermon sent_;
  const DriveOf driveOf_;
  // The file the drive was looked up for, and what was found.
  std::optional<std::filesystem::path> driveFile_;
  std::optional<std::string> drive_;
  FramePicture* picture_;
  WrappedText* story_;
  FlowPage* page_;
  Observations observations_;
};

}  // namespace QovVovividir
