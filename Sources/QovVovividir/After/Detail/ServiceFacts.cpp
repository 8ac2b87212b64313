/*
 * Stacks four blocks down one column: the title lines, the notes, the button that starts the clip
 * flow, and the row of file buttons. The texts and the button's availability are worked out once,
 * in the constructor, from the flow and the service as they then stand. A press goes back to the
 * flow for the part to use, so the part is chosen at that moment and not when the widget is built.
 */
#include "QovVovividir/After/Detail/ServiceFacts.h"

#include <QVBoxLayout>

#include <optional>
#include <utility>

#include "QovVovividir/After/Clips/Flow/ClipsFlowViews.h"
#include "QovVovividir/After/Detail/ServiceFiles.h"
#include "QovVovividir/After/Detail/ServiceWords.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/NoteLine.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

namespace {

QString words(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ServiceFacts::ServiceFacts(Studio::ClipsFlow& clips, const Studio::RecordedService& service,
                           std::function<void()> makeClips, std::shared_ptr<DesktopActions> desktop,
                           QWidget* parent)
    : QWidget(parent) {
  // This layout and `notes` have no parent widget yet. The labels in them become children of this
  // widget when `column`, which is made on it, takes both layouts in.
  auto* title = new QVBoxLayout;
  title->setSpacing(4);
  title->addWidget(
      new WrappedText(words(service.name), Theme::font(20, Theme::Weight::bold), Theme::text()));
  title->addWidget(
      new WrappedText(words(ServiceWords::when(service.started)), QFont(), Theme::secondaryText()));

  auto* notes = new QVBoxLayout;
  notes->setSpacing(6);
  // At most one of these two notes appears. A service still being recorded never shows a length,
  // and one whose length the flow cannot tell gets neither note.
  if (service.isRecordingNow()) {
    notes->addWidget(new NoteLine(
        "circle.fill",
        QStringLiteral("Being recorded now. You can make clips from it when the service ends."),
        Theme::secondaryText()));
  } else if (const std::optional<double> length = ClipsFlowViews::length(clips, service)) {
    notes->addWidget(new NoteLine("clock",
                                  words(ServiceWords::length(*length, service.parts.size())),
                                  Theme::secondaryText()));
  }
  notes->addWidget(new NoteLine("externaldrive",
                                words(ServiceWords::folder(clips.board()->recordingsFolder())),
                                Theme::secondaryText()));
  notes->addWidget(
      new NoteLine("clips", QStringLiteral("Not sent to Pellora yet"), Theme::secondaryText()));

  // The press handler keeps its own copy of `service` but holds `clips` by reference, so the flow
  // must outlive this button.
  auto* make = new AfterButton(
      QStringLiteral("Make clips from this recording"), "clips", QovButtonStyle::Kind::primary, 44,
      std::nullopt, true, std::nullopt, QStringLiteral("recordings.makeclips"),
      [&clips, service, makeClips = std::move(makeClips)] {
        const std::optional<std::filesystem::path> part = clips.part(service);
        // With no part to use, the press ends before `makeClips`, so the caller is not told of a
        // flow that will not start.
        if (!part) return;
        if (makeClips) makeClips();
        clips.start(*part);
      });
  make->setEnabled(clips.canMakeClips(service));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addLayout(title);
  column->addLayout(notes);
  column->addWidget(make);
  column->addWidget(new ServiceFiles(service, std::move(desktop)));
}

}  // namespace QovVovividir
