#pragma once

#include <QPointer>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Live/Sheets/PINSheet.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "StreamBase/SourceID.h"
#include "Studio/Session/Rig.h"

class QDialog;
class QWidget;

namespace QovVovividir {

// Every sheet and prompt of the live window, each shown while its one flag is set: a field of
// `LiveModel` or a value of the studio (the health board's measured source, the automation's
// question and reminder). Whatever sets a flag opens its sheet; every way out of the sheet clears
// the flag, and a flag cleared elsewhere closes its sheet. One shows at a time: a flag set while
// another sheet is up waits for it, and the next one shown is the first set in this order:
// clap wizard, go-live, time-for-service prompt, reminder, end, next service, add layer, set PIN,
// enter PIN. Each showing is a new window-modal dialog over `over`, so a sheet starts afresh.
class LiveSheets {
 public:
  using Close = std::function<void()>;
  // The sheets of screens still to come, made when their flag is set; while one is not given,
  // its flag is cleared at once, so no flag is left holding the key map off with nothing shown.
  struct Later {
    std::function<QDialog*(Studio::Rig&, const StreamBase::SourceID&, Close, QWidget* parent)> clap;
    std::function<QDialog*(Studio::Rig&, const LiveContext&, Close, QWidget* parent)> addLayer;
  };

  // The window, the queue, the studio, the model and the context outlive this.
  LiveSheets(QWidget& over, Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model,
             const LiveContext& context, PINSheet::Forgot forgetPIN, PINSheet::Clock now,
             Later later = {});
  ~LiveSheets();
  LiveSheets(const LiveSheets&) = delete;
  LiveSheets& operator=(const LiveSheets&) = delete;

  // The sheet or prompt shown now, if any.
  QDialog* shown() const { return shown_.data(); }

 private:
  enum class Kind : std::size_t {
    clap,
    goLive,
    askToGoLive,
    reminder,
    end,
    nextService,
    addLayer,
    setPIN,
    enterPIN,
  };
  static constexpr std::size_t kinds = 9;
  using Flags = std::array<bool, kinds>;

  Flags read() const;
  void present(const Flags& wanted);
  // The dialog for the kind, or null when it cannot be made here.
  QDialog* make(Kind kind);
  QDialog* timeForService();
  QDialog* reminder();
  void clear(Kind kind);

  QWidget& over_;
  Platform::MainQueue& main_;
  Studio::Rig& rig_;
  LiveModel& model_;
  const LiveContext& context_;
  PINSheet::Forgot forgetPIN_;
  PINSheet::Clock now_;
  Later later_;
  QPointer<QDialog> shown_;
  Kind shownKind_ = Kind::clap;
  Flags flags_{};
  Observations observations_;
};

}  // namespace QovVovividir
