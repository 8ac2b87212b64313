#pragma once

#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Playback/MediaPlayer.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/After/ClipsFlow.h"

class QLabel;
class QVBoxLayout;

namespace Pellora {
class TrimRange;
}

namespace Studio {
class Rig;
}

namespace QovVovividir {

class AfterButton;
class FlowPage;
class NoteLine;
class OneLineText;
class SermonPlayer;
class TrimBar;

// Step 2 of sending a sermon, marking it: the recording in a player, beside it the range the
// flow found (when it found one) with a way back to the whole recording, the start and end with
// buttons that take the player's time, and the sermon's length; under them the trim bar and
// buttons that play the start or the last 10 seconds of what is marked; in the footer "Back",
// the length marked or why it cannot be sent, and "Next: Send". The range is the sender's and
// changes only through its own setters; every other choice is the flow's. The screen owns the
// one player its player view and its bar share, made and ended with it. Below 760 points of
// height it draws compact: tighter cards, no sentence on the found range, the help note beside
// the play buttons. Main queue only.
class TrimScreen final : public QWidget {
 public:
  static constexpr int compactBelow = 760;

  TrimScreen(Platform::MainQueue& main, Studio::Rig& rig, std::shared_ptr<Studio::ClipsFlow> clips,
             Platform::MediaPlayer::Options sound = {}, QWidget* parent = nullptr);
  // The views go before the player they show.
  ~TrimScreen() override;
  TrimScreen(const TrimScreen&) = delete;
  TrimScreen& operator=(const TrimScreen&) = delete;

  // A player's time as the Set buttons take it: not a number, infinite or negative is 0.
  static double usableTime(double seconds);
  // Where "Play the last 10 seconds" starts: 10 seconds before the end, never before the start.
  static double lastSecondsFrom(const Pellora::TrimRange& range);

  bool isCompact() const { return compact_; }
  const FlowPage& page() const { return *page_; }
  Platform::MediaPlayer& player() const { return *player_; }
  SermonPlayer& playerView() const { return *playerView_; }
  TrimBar& bar() const { return *bar_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* makeSide();
  QWidget* edge(const QString& label, const QString& button, const QString& id, bool start);
  NoteLine* note() const;
  void layOut();
  void refresh();
  void setEdge(bool start);
  void playFrom(double seconds);

  Platform::MainQueue& main_;
  const std::shared_ptr<Studio::ClipsFlow> clips_;
  const std::unique_ptr<Platform::MediaPlayer> player_;
  bool compact_ = false;
  bool suggested_ = false;
  // What the player view was last given.
  std::optional<std::filesystem::path> shownRecording_;
  double shownDuration_ = 0;
  FlowPage* page_;
  QVBoxLayout* content_;
  QWidget* head_ = nullptr;
  QWidget* reading_;
  QWidget* marking_;
  QVBoxLayout* sideHolder_;
  QWidget* side_ = nullptr;
  SermonPlayer* playerView_;
  TrimBar* bar_;
  NoteLine* rowNote_;
  QLabel* startTime_ = nullptr;
  QLabel* endTime_ = nullptr;
  OneLineText* length_ = nullptr;
  QLabel* status_;
  AfterButton* next_;
  Observations observations_;
};

}  // namespace QovVovividir
