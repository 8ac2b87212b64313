// For the rows that open the wizard elsewhere than from the fixture's plain Sources page (the
// library's page, the live window's layer list): the same real wizard and choose step.
#pragma once

#include <memory>

#include "AddSourceEndToEndFixture.h"

namespace AddSourceEndToEnd {

class AddSourceOwnWizardTest : public AddSourceEndToEndTest {
 protected:
  // What the wizard is set up with: the studio's queue, the window's context, the real choose
  // step over the test's tools, and its usage reports kept with the studio's.
  QovVovividir::SourcesAddSheet::Setting wizardSetting() {
    return {main, live,
            QovVovividir::AddChooseStep::factory(std::make_shared<ChooseStepTools>(tools())),
            [this](const Telemetry::TelemetryEvent& event) { events.push_back(event); }};
  }
};

}  // namespace AddSourceEndToEnd
