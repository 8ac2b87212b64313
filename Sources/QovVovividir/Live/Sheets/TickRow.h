#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "Studio/Session/SavedDestination.h"

class QCheckBox;

namespace QovVovividir {

class WrappedText;

// One switch row of the go-live sheet on the shared row card: the switch, the destination's
// mark (or a symbol, or nothing), the name, and a note at the trailing end, amber when it warns.
// The row's identifier is its object name; toggling the switch tells `changed`.
class TickRow : public QWidget {
 public:
  struct Look {
    std::optional<Studio::SavedDestination::Kind> kind;
    std::string symbol;  // used only without a kind; none when empty
    QString name;
    QString note;
    bool warn = false;
  };

  TickRow(const Look& look, bool on, std::function<void(bool)> changed, const QString& id,
          QWidget* parent = nullptr);

  QCheckBox* toggle() const { return toggle_; }
  bool isOn() const;
  const QString& note() const { return note_; }
  bool warns() const { return warn_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QCheckBox* toggle_;
  QString note_;
  bool warn_;
};

}  // namespace QovVovividir
