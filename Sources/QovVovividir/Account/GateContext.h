#pragma once

#include <functional>

#include "Pellora/SessionModel.h"
#include "Pellora/TermsModel.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Files/Url.h"
#include "QovVovividir/Account/GateFace.h"
#include "Platform/Time/Date.h"
#include "QovVovividir/Account/ReportsSetting.h"
#include "Telemetry/Client/Telemetry.h"

namespace QovVovividir {

// Seconds of CLOCK_BOOTTIME, which keeps counting while the computer sleeps.
double bootClockSeconds();

// What the gate and its cards work with: the main queue they run on, the three shared models,
// the usage reports, and the outside world's doors (the opener of web pages, the clocks).
struct GateContext {
  Platform::MainQueue& main;
  Pellora::SessionModel& session;
  Pellora::TermsModel& terms;
  ReportsSetting& reports;
  Telemetry::Telemetry& telemetry;
  // Opens a web page in the user's browser (the documents' links).
  std::function<void(const Platform::Url&)> openURL;
  std::function<Platform::Date()> now = Platform::Date::now;
  // Seconds of a clock that keeps counting while the computer sleeps (CLOCK_BOOTTIME).
  std::function<double()> bootSeconds = bootClockSeconds;
  // Told each time the window turns to another face (the program logs it); may be empty.
  std::function<void(GateFace)> faceShown;
};

}  // namespace QovVovividir
