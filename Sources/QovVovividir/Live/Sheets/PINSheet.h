#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "Platform/Time/Date.h"
#include "QovVovividir/Kit/Sheets/SheetDialog.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "Studio/Session/Rig.h"

class QHideEvent;
class QLineEdit;

namespace QovVovividir {

class QovButton;
class WrappedText;

// The small sheet that asks for the volunteer PIN: a title, a line on what it is for, a masked
// field and the buttons. It knows nothing of PINs: whatever is typed, of any length and any
// characters, goes to the confirm action, and the sheet shows the problem that action answers
// in amber under the field, the field then emptied. An accepted text closes the sheet. The typed
// text lives only in the field, is emptied whenever the sheet closes, and is never logged.
// The presenter shows it with `open()` and deletes it later, never inside one of its actions.
class PINSheet : public SheetDialog {
 public:
  // Given the typed text: nil when it was taken, else the problem to show.
  using Confirm = std::function<std::optional<std::string>(const std::string& typed)>;
  // Nil when the request was taken, else the sentence to show; the typed text stays.
  using Forgot = std::function<std::optional<std::string>()>;
  using Clock = std::function<Platform::Date()>;

  struct Words {
    QString title;
    QString detail;
    QString buttonTitle;
  };

  // Without `forgot` the sheet offers no "Forgot the PIN?". `cancel` runs on every way out.
  PINSheet(const Words& words, Confirm confirm, Close cancel, Forgot forgot = {},
           QWidget* parent = nullptr);

  // Sets a PIN and turns the volunteer lock on; closing it clears `model.setPIN`.
  static PINSheet* settingUse(Studio::Rig& rig, LiveModel& model, QWidget* parent);
  // Unlocks with the PIN at the moment `now` tells; closing it clears `model.enterPIN`. An empty
  // `forgetPIN` offers no way to forget the PIN.
  static PINSheet* leavingUse(Studio::Rig& rig, LiveModel& model, Forgot forgetPIN, Clock now,
                              QWidget* parent);

  // Hands the typed text to the confirm action, as the confirm button and Return do.
  void submit();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void setProblem(const std::optional<std::string>& problem);
  void forget();

  Confirm confirm_;
  Forgot forgot_;
  QLineEdit* field_;
  WrappedText* problem_;
};

}  // namespace QovVovividir
