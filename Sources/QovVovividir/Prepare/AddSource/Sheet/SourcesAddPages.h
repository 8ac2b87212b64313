#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "Telemetry/Values/TelemetryEvent.h"

namespace QovVovividir {

// The pages of the add-a-source wizard, in the order they come.
enum class SourcesAddPage { kind, choose, scenes, name };

// What the wizard's frame shows for where it is: pure, any thread.
namespace SourcesAddPages {

// The pages the kind goes through: graphics only picks; the sound kinds have no picture and so
// skip the scenes; every other kind (and none yet) goes through all four.
std::vector<SourcesAddPage> pages(std::optional<AddKind> kind);
// The 1-based place of the page among the kind's pages; 1 when it is not among them.
int step(SourcesAddPage page, std::optional<AddKind> kind);
// The page after this one among the kind's pages; none on the last.
std::optional<SourcesAddPage> after(SourcesAddPage page, std::optional<AddKind> kind);
// The page before this one; none on the first.
std::optional<SourcesAddPage> before(SourcesAddPage page, std::optional<AddKind> kind);
// The page's question: the kind's own on the choose page, empty there without a kind.
QString question(SourcesAddPage page, std::optional<AddKind> kind);
// "Step 2 of 3 · Which microphone or sound desk?"
QString stepLine(SourcesAddPage page, std::optional<AddKind> kind);
// The header's title: the kind's, else what the sheet was opened to add.
QString title(std::optional<AddKind> kind, bool layer);
// Whether the choose page has something to go on with: for the library kinds a picture picked
// or the whole album, for every other kind a chosen source.
bool isChosen(std::optional<AddKind> kind, bool chosen, bool picked, bool whole);
// Whether the footer shows the forward button, and what it reads.
bool hasForward(SourcesAddPage page, std::optional<AddKind> kind);
QString forwardTitle(SourcesAddPage page);

// The usage report's words for the page, and for the kind.
Telemetry::TelemetryEvent::AddStep reportStep(SourcesAddPage page);
Telemetry::TelemetryEvent::SourceKind reportKind(AddKind kind);
Telemetry::TelemetryEvent report(Telemetry::TelemetryEvent::AddStep step,
                                 std::optional<AddKind> kind);

}  // namespace SourcesAddPages

}  // namespace QovVovividir
