#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Playback/MediaPlayer.h"
#include "QovVovividir/After/Player/PlaySheet.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/After/ClipsFlow.h"

class QLabel;

namespace Pellora {
class TrimRange;
}

namespace Studio {
class Rig;
}

namespace QovVovividir {

class AfterButton;
class ChurchMenuButton;
class FlowPage;
class MiddleCutText;
class NoteLine;

// Step 3 of sending a sermon, the last look before anything leaves the computer: the pictures
// where the sermon starts and ends, each playing the recording from there in a sheet; its
// length, the recording, the church it goes to (with a menu to change it when the person has
// several) and who sends it; that the marks cannot change once it is sent; what comes back;
// "Back" and "Send to Pellora", which alone sends. Below 760 points of height it draws compact,
// the warning moved into the footer. Every value is the flow's; every button one of its calls.
// Main queue only.
class CheckScreen final : public QWidget {
 public:
  static constexpr int compactBelow = 760;

  CheckScreen(Platform::MainQueue& main, Studio::Rig& rig, std::shared_ptr<Studio::ClipsFlow> clips,
              Platform::MediaPlayer::Options sound = {}, QWidget* parent = nullptr);
  ~CheckScreen() override;
  CheckScreen(const CheckScreen&) = delete;
  CheckScreen& operator=(const CheckScreen&) = delete;

  // Where the end's picture is taken: half a second before the end, never before the start.
  static double endPictureTime(const Pellora::TrimRange& range);
  // Where "Play the end" plays from: 10 seconds before the end, never before the start.
  static double endPlayFrom(const Pellora::TrimRange& range);
  // The recording as the facts name it: its service and day, else its file's name.
  static QString recordingName(const Studio::ClipsFlow& clips);

  bool isCompact() const { return compact_; }
  const FlowPage& page() const { return *page_; }
  // Where the play sheet plays from while it is shown.
  const std::optional<double>& playing() const { return playing_; }
  PlaySheet* playSheet() const { return sheet_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  QWidget* frames();
  QWidget* facts();
  QWidget* gets();
  QWidget* footer();
  void refresh();
  void play(double from);
  void closeSheet();

  Platform::MainQueue& main_;
  Studio::Rig& rig_;
  const std::shared_ptr<Studio::ClipsFlow> clips_;
  const Platform::MediaPlayer::Options sound_;
  bool compact_ = false;
  std::optional<double> playing_;
  QPointer<PlaySheet> sheet_;
  FlowPage* page_ = nullptr;
  MiddleCutText* goesTo_ = nullptr;
  ChurchMenuButton* changeChurch_ = nullptr;
  QWidget* sentByRow_ = nullptr;
  MiddleCutText* sentBy_ = nullptr;
  NoteLine* ready_ = nullptr;
  QWidget* waiting_ = nullptr;
  AfterButton* send_ = nullptr;
  Observations observations_;
};

}  // namespace QovVovividir
