#pragma once

#include <QWidget>

#include <memory>

#include "Pellora/SentSermon.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

namespace QovVovividir {

class DesktopActions;

// The card of one sermon sent from a service: that it was sent, when and which stretch; with
// `art`, the examples of what the clip service makes (smaller when the larger do not fit the
// width offered); what the clip service has made of it so far (amber when making its clips
// failed); "Open its clips in Pellora", which opens the sermon's page in the browser; and the
// box that guards a second sending. Main queue only.
class SentCard final : public QWidget {
 public:
  SentCard(Studio::ClipsFlow& clips, const Pellora::SentSermon& sermon,
           const Studio::RecordedService& service, bool art,
           std::shared_ptr<DesktopActions> desktop, QWidget* parent = nullptr);
};

}  // namespace QovVovividir
