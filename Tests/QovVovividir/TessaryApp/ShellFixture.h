#pragma once

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <memory>
#include <string>

#include "Pellora/LegalDocuments.h"
#include "Pellora/TermsModel.h"
#include "QovVovividir/Support/GateFixture.h"
#include "QovVovividir/Account/ReportsSetting.h"
#include "QovVovividir/Account/RigHostFixture.h"
#include "QovVovividir/Support/ScriptedAlerts.h"
#include "QovVovividir/TessaryApp/Shell.h"
#include "Telemetry/ScriptedSender.h"

namespace ViewTests {

// The whole shell over the studio holder's real parts (RigHostFixture): a user who signed in
// and accepted the terms on an earlier run, reports already answered, the person's answers to
// alerts scripted, and the program's end counted instead of the event loop stopped.
struct ShellFixture : RigHostFixture {
  Platform::ManualMainQueue termsWorker;
  Platform::ManualMainQueue telemetryScheduler;
  Telemetry::Telemetry telemetry{{}, &telemetryScheduler};
  Platform::CrashDiagnostics crashes;
  std::unique_ptr<Pellora::TermsModel> terms;
  std::unique_ptr<QovVovividir::ReportsSetting> reports;
  ScriptedAlerts* alerts = nullptr;
  int ended = 0;
  std::unique_ptr<QovVovividir::Shell> shell;

  explicit ShellFixture(HostedStudios studios = {}) : RigHostFixture(std::move(studios)) {
    Pellora::TermsStore termsStore{folder / "data/Tessary/terms.json"};
    termsStore.save({std::string(Pellora::LegalDocuments::version),
                     std::string(Pellora::LegalDocuments::version), now(),
                     Pellora::TermsAcceptance::Source::app},
                    "u1");
    EXPECT_TRUE(defaults.set("telemetry.choice", std::string("declined")));
    terms = std::make_unique<Pellora::TermsModel>(main, termsWorker, termsStore,
                                                  [] { return std::nullopt; });
    reports = std::make_unique<QovVovividir::ReportsSetting>(
        Telemetry::ReportsConsent(std::shared_ptr<SetupStore::Defaults>(&defaults, [](auto*) {})),
        Telemetry::TelemetryConfig{},
        QovVovividir::ReportsSetting::Reporting{
            telemetry, std::make_shared<TelemetryTesting::ScriptedSender>(), crashes,
            folder / "Crashes"});
    start();
  }

  ~ShellFixture() {
    shell.reset();
    settleAll();
  }

  // Starts the shell, as the program does at its start; after the earlier shell is gone, as
  // the program starts again.
  void start() {
    auto scripted = std::make_unique<ScriptedAlerts>();
    alerts = scripted.get();
    shell = std::make_unique<QovVovividir::Shell>(QovVovividir::Shell::Parts{
        QovVovividir::GateContext{main, *session, *terms, *reports, telemetry,
                                  [](const Platform::Url&) {}, Platform::Date::now,
                                  QovVovividir::bootClockSeconds, {}},
        std::make_unique<StandInBrowser>(), *host, defaults,
        [this]() -> Studio::SermonSender& { return *sender; }, {}, nullptr, std::move(scripted),
        [this] { ++ended; }});
    shell->show();
    settleAll();
  }

  void settleAll() {
    for (int round = 0; round < 10; ++round) {
      termsWorker.runUntilIdle();
      settle();
    }
  }

  QovVovividir::MainWindow& window() { return shell->window(); }
  QovVovividir::LiveModel::Screen screen() { return host->screens().screen.get(); }

  // The menu bar's menu of that title.
  QMenu* menu(const QString& title) {
    for (QAction* action : window().menuBar()->actions()) {
      if (action->menu() != nullptr && action->text() == title) return action->menu();
    }
    return nullptr;
  }
};

}  // namespace ViewTests
