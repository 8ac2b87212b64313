#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Pellora/HostedServices.h"
#include "Pellora/LegalDocuments.h"
#include "Pellora/SessionModel.h"
#include "Pellora/TermsModel.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "QovVovividir/Account/GateView.h"
#include "QovVovividir/Account/ReportsSetting.h"
#include "QovVovividir/Support/Grabs.h"
#include "SetupStore/Defaults.h"
#include "Telemetry/ScriptedSender.h"

namespace ViewTests {

// Stands in for the person at the browser: it keeps the pages it was asked to open and hands
// back whatever callback the test gives it, as a browser session's completion would.
class StandInBrowser final : public QovVovividir::SignInBrowser {
 public:
  void open(const Platform::Url& page, Done done, CouldNotOpen couldNotOpen) override {
    pages.push_back(page.absoluteString);
    done_ = std::move(done);
    couldNotOpen_ = std::move(couldNotOpen);
  }
  void cancel() override {
    ++cancels;
    done_ = nullptr;
    couldNotOpen_ = nullptr;
  }
  // The desktop could not start a browser for the page.
  void failToOpen() {
    done_ = nullptr;
    if (couldNotOpen_) std::exchange(couldNotOpen_, nullptr)();
  }
  // The browser session ends with this address (nothing when the person closed it).
  void finish(std::optional<std::string> callback) {
    if (done_) std::exchange(done_, nullptr)(std::move(callback));
  }

  std::vector<std::string> pages;
  int cancels = 0;

 private:
  Done done_;
  CouldNotOpen couldNotOpen_;
};

// The gate over the real session and terms models, a real account over the local web site and
// hosted service (Pellora's HostedServices), and the reports setting over a usage client of the
// test's own that sends to a scripted sender. Every queue is manual: `settle` runs the account's
// and the terms' workers and the main queue until nothing is left. The terms' web lookup
// answers only when the test lets it (`webAcceptance`, `answerTermsLookup`).
struct GateFixture : Pellora::HostedServices {
  using State = Pellora::TermsModel::State;

  Platform::ManualMainQueue main;
  Platform::ManualMainQueue signInWorker;
  Platform::ManualMainQueue termsWorker;
  Platform::ManualMainQueue telemetryScheduler;
  Pellora::IdentityStore identities{folder / "data/Tessary/identity.json",
                                    folder / "data/Qov Vovividir/identity.json"};
  Pellora::TermsStore termsStore{folder / "data/Tessary/terms.json"};
  std::optional<Pellora::TermsAcceptance> webAcceptance;
  int termsLookups = 0;
  std::shared_ptr<SetupStore::Defaults> defaults =
      std::make_shared<SetupStore::Defaults>(folder / "defaults.json");
  std::shared_ptr<TelemetryTesting::ScriptedSender> sender =
      std::make_shared<TelemetryTesting::ScriptedSender>();
  Telemetry::Telemetry telemetry{{}, &telemetryScheduler};
  Platform::CrashDiagnostics crashes;
  std::vector<std::string> opened;
  int workspacesBuilt = 0;
  double boot = 1000;

  std::unique_ptr<Pellora::SessionModel> session;
  std::unique_ptr<Pellora::TermsModel> terms;
  std::unique_ptr<QovVovividir::ReportsSetting> reports;
  StandInBrowser* browser = nullptr;
  std::unique_ptr<QovVovividir::GateView> gate;

  GateFixture() {
    server.on(std::string(desktopTokenPath), [](const TestSupport::LocalWebServer::Request& r) {
      if (r.body.find("code-ann") != std::string::npos) {
        return json(200, tokenAnswer("ann", 3600, "u1"));
      }
      return json(400, R"({"error":"invalid_grant"})");
    });
    server.answer(std::string(churchesPath),
                  json(200, R"([{"status":"active","church_id":"c1","organization_name":"Grace"},
                               {"status":"active","church_id":"c2","organization_name":"Hope"}])"));
  }

  static Telemetry::TelemetryConfig analytics(bool active) {
    Telemetry::TelemetryConfig config;
    if (active) config.key = "phc_test";
    config.host = "https://127.0.0.1";
    return config;
  }

  // The gate of a start with these models; `account` is the fixture's unless given.
  void start(bool analyticsActive = true, std::shared_ptr<Pellora::Account> over = nullptr) {
    const auto used = over ? over : account;
    session = std::make_unique<Pellora::SessionModel>(main, signInWorker, used, identities);
    terms = std::make_unique<Pellora::TermsModel>(main, termsWorker, termsStore, [this] {
      ++termsLookups;
      return webAcceptance;
    });
    reports = std::make_unique<QovVovividir::ReportsSetting>(
        Telemetry::ReportsConsent(defaults), analytics(analyticsActive),
        QovVovividir::ReportsSetting::Reporting{telemetry, sender, crashes, folder / "Crashes"});
    reports->start();
    auto standIn = std::make_unique<StandInBrowser>();
    browser = standIn.get();
    gate = std::make_unique<QovVovividir::GateView>(
        QovVovividir::GateContext{main, *session, *terms, *reports, telemetry,
                                  [this](const Platform::Url& page) {
                                    opened.push_back(page.absoluteString);
                                  },
                                  [this] { return Platform::Date{clock.load()}; },
                                  [this] { return boot; },
                                  {}},
        std::move(standIn), [this](const Pellora::Identity& identity) {
          ++workspacesBuilt;
          auto* workspace = new QLabel(QString::fromStdString(identity.scope()));
          workspace->setObjectName("workspace");
          return workspace;
        });
    gate->resize(1200, 760);
    gate->show();
    settle();
  }

  // Runs the main queue and the workers, but not the terms lookup when `holdTerms`.
  void settle(bool holdTerms = false) {
    for (int round = 0; round < 10; ++round) {
      signInWorker.runUntilIdle();
      if (!holdTerms) termsWorker.runUntilIdle();
      main.runUntilIdle();
      QApplication::processEvents();
    }
  }

  ~GateFixture() {
    gate.reset();
    settle();
  }

  std::string callback(const std::string& code) const {
    return std::string(Pellora::BrowserSignIn::redirect) +
           "?state=" + session->pending().get()->state + "&code=" + code;
  }

  void acceptHere() {
    termsStore.save({std::string(Pellora::LegalDocuments::version),
                     std::string(Pellora::LegalDocuments::version), now(),
                     Pellora::TermsAcceptance::Source::app},
                    "u1");
  }
  void chooseReports(const char* choice) {
    ASSERT_TRUE(defaults->set("telemetry.choice", std::string(choice)));
  }
  // A user who signed in on an earlier run: the identity file and the session in its store.
  void saveIdentity() {
    identities.save({"u1", "u1@example.org", {{"c1", "Grace"}, {"c2", "Hope"}}, "c1"});
    store->save(HostedServices::session("earlier", 3600));
  }

  template <class Widget = QWidget>
  Widget* find(const char* identifier) const {
    auto* found = gate->findChild<Widget*>(identifier);
    return found != nullptr && found->isVisibleTo(gate.get()) ? found : nullptr;
  }
  std::string text(const char* identifier) const {
    auto* label = find<QLabel>(identifier);
    return label != nullptr ? label->text().toStdString() : "";
  }
  // Every plain text the gate shows now, for looking for one sentence.
  bool shows(std::string_view sentence) const {
    for (QLabel* label : gate->findChildren<QLabel*>()) {
      if (label->isVisibleTo(gate.get()) && label->text().toStdString() == sentence) return true;
    }
    return false;
  }
  void click(const char* identifier, bool holdTerms = false) {
    auto* button = find(identifier);
    ASSERT_NE(button, nullptr) << identifier;
    QTest::mouseClick(button, Qt::LeftButton);
    settle(holdTerms);
  }

  // The sign-in and terms steps in the usage reports so far, as "sign_in:started".
  std::vector<std::string> steps() {
    std::vector<std::string> names;
    for (const Telemetry::Queued& event : telemetry.snapshot().queue) {
      if (event.event != "sign_in" && event.event != "terms") continue;
      const auto step = event.properties.find("step");
      names.push_back(event.event + ":" +
                      (step == event.properties.end()
                           ? ""
                           : std::get<std::string>(step->second.storage())));
    }
    return names;
  }

  void grab(std::string_view state) { saveGrab(*gate, "Gate", state); }
};

}  // namespace ViewTests
