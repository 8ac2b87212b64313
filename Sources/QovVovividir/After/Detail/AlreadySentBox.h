#pragma once

#include <QWidget>

#include "Pellora/SentSermon.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

namespace QovVovividir {

// The foot of a sent sermon's card: a lock, that the sermon is already in Pellora and that
// sending it again makes a second copy, and "Send again anyway…" when one of the service's
// parts is a recording it was sent from (the first such part, in part order). The button asks
// the flow to confirm a second sending of that part; it is disabled while the sender is busy
// or holds an unfinished upload. Main queue only.
class AlreadySentBox final : public QWidget {
 public:
  AlreadySentBox(Studio::ClipsFlow& clips, const Pellora::SentSermon& sermon,
                 const Studio::RecordedService& service, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace QovVovividir
