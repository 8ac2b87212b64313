#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "Telemetry/Values/TelemetryValue.h"

namespace Telemetry {

// One usage report out of a closed vocabulary. Its properties are fixed strings, flags or
// small counts: never text a user typed, a name, an identifier or a time.
struct TelemetryEvent {
  enum class SignInStep { started, signUpStarted, completed, failed, signedOut, ended };
  enum class TermsStep { shown, accepted };
  enum class Screen { prepare, live, after };
  enum class PreparePage { thisSunday, setup, scenes, holdingSlide, sound, sources, library };
  enum class AddStep { opened, kind, choose, scenes, name, added, cancelled };
  enum class SourceKind {
    backgrounds,
    slides,
    designs,
    packs,
    camera,
    sound,
    appSound,
    image,
    video,
    powerPoint,
    keynote,
    googleSlides,
    pdf,
    webPage,
    ndi,
    screen,
    graphics,
  };
  enum class GoLiveOutcome { started, refused };
  enum class TakeStyle { take, cut };
  enum class AlarmKind {
    noPicture,
    frozen,
    latePicture,
    lateSound,
    black,
    notHeard,
    offWhileSpeaking,
    unheardSound,
    rateChanged,
    tooQuiet,
    tooLoud,
    silence,
    hot,
    struggling,
    battery,
    diskRoom,
    slowDisk,
    recordingStopped,
    internet,
    encoder,
    platformEnded,
    streamFailed,
  };
  enum class AlarmLevel { look, fix };

  // The cases, each named after its wire name.
  struct SignIn {
    SignInStep step;
    bool operator==(const SignIn&) const = default;
  };
  struct Terms {
    TermsStep step;
    bool operator==(const Terms&) const = default;
  };
  struct ScreenViewed {
    Screen screen;
    std::optional<PreparePage> page;
    bool operator==(const ScreenViewed&) const = default;
  };
  struct AddSource {
    AddStep step;
    std::optional<SourceKind> kind;
    bool operator==(const AddSource&) const = default;
  };
  struct GoLive {
    GoLiveOutcome outcome;
    bool recording;
    std::int64_t destinations;
    bool operator==(const GoLive&) const = default;
  };
  struct Take {
    TakeStyle style;
    bool operator==(const Take&) const = default;
  };
  struct AlarmShown {
    AlarmKind kind;
    AlarmLevel level;
    bool operator==(const AlarmShown&) const = default;
  };
  struct AppLaunched {
    bool operator==(const AppLaunched&) const = default;
  };
  struct ServiceEnded {
    bool operator==(const ServiceEnded&) const = default;
  };
  using Case = std::variant<SignIn, Terms, ScreenViewed, AddSource, GoLive, Take, AlarmShown,
                            AppLaunched, ServiceEnded>;

  Case value;

  static TelemetryEvent signIn(SignInStep step) { return {SignIn{step}}; }
  static TelemetryEvent terms(TermsStep step) { return {Terms{step}}; }
  static TelemetryEvent screen(Screen screen, std::optional<PreparePage> page = std::nullopt) {
    return {ScreenViewed{screen, page}};
  }
  static TelemetryEvent addSource(AddStep step, std::optional<SourceKind> kind = std::nullopt) {
    return {AddSource{step, kind}};
  }
  static TelemetryEvent goLive(GoLiveOutcome outcome, bool recording, std::int64_t destinations) {
    return {GoLive{outcome, recording, destinations}};
  }
  static TelemetryEvent take(TakeStyle style) { return {Take{style}}; }
  static TelemetryEvent alarm(AlarmKind kind, AlarmLevel level) {
    return {AlarmShown{kind, level}};
  }
  static TelemetryEvent appLaunched() { return {AppLaunched{}}; }
  static TelemetryEvent serviceEnded() { return {ServiceEnded{}}; }

  // The wire name, "sign_in" … "service_ended".
  std::string_view name() const;
  // The event's own properties.
  TelemetryProperties properties() const;
  // A step on the way (screens, takes, the wizard's pages) kept for when trouble strikes.
  bool isBreadcrumb() const;
  // Something went wrong: it releases the kept steps.
  bool isTrouble() const;

  // The property keys each wire name may send; a key missing here never leaves the computer.
  static const std::map<std::string, std::set<std::string>, std::less<>>& allowed();

  bool operator==(const TelemetryEvent&) const = default;
};

}  // namespace Telemetry
