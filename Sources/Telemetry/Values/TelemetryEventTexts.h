/*
 * Ties each enumeration of the usage events to the strings that stand for its cases in a report.
 * Every table is a specialization of `caseTexts`, chosen by the enumeration's type, and `wireText`
 * is the one way in that the events use. Because the type selects the table, the same string may
 * appear in several of them without a clash. The strings are written out by hand, so renaming a
 * case in the code leaves the reports unchanged, while editing a string changes what is sent.
 */
#pragma once

#include <string_view>

#include "StreamBase/Coding/CaseTexts.h"
#include "Telemetry/Values/TelemetryEvent.h"

// The wire strings of the events' enumerations: each case's name, except for two sign-in steps.

namespace StreamBase {

// Sent as "step" of "sign_in". The two names of several words are written with underscores here,
// "sign_up_started" and "signed_out", unlike the camel case in the other tables, so a new step of
// several words needs a deliberate choice.
template <>
inline constexpr auto caseTexts<Telemetry::TelemetryEvent::SignInStep> =
    makeCaseTexts<Telemetry::TelemetryEvent::SignInStep>(
        "SignInStep", {
                          {Telemetry::TelemetryEvent::SignInStep::started, "started"},
                          {Telemetry::TelemetryEvent::SignInStep::signUpStarted, "sign_up_started"},
                          {Telemetry::TelemetryEvent::SignInStep::completed, "completed"},
                          {Telemetry::TelemetryEvent::SignInStep::failed, "failed"},
                          {Telemetry::TelemetryEvent::SignInStep::signedOut, "signed_out"},
                          {Telemetry::TelemetryEvent::SignInStep::ended, "ended"},
                      });

// Sent as "step" of "terms". Three events use the key "step", each with its own vocabulary, so a
// step can only be read together with the name of its event.
template <>
inline constexpr auto caseTexts<Telemetry::TelemetryEvent::TermsStep> =
    makeCaseTexts<Telemetry::TelemetryEvent::TermsStep>(
        "TermsStep", {
                         {Telemetry::TelemetryEvent::TermsStep::shown, "shown"},
                         {Telemetry::TelemetryEvent::TermsStep::accepted, "accepted"},
                     });

// Sent as "screen" of "screen_viewed", which always carries it; the page beside it is optional.
template <>
inline constexpr auto caseTexts<Telemetry::TelemetryEvent::Screen> =
    makeCaseTexts<Telemetry::TelemetryEvent::Screen>(
        "Screen", {
                      {Telemetry::TelemetryEvent::Screen::prepare, "prepare"},
                      {Telemetry::TelemetryEvent::Screen::live, "live"},
                      {Telemetry::TelemetryEvent::Screen::after, "after"},
                  });

// Sent as "page" of "screen_viewed", and only when the event holds a page. Names of several words
// keep their camel case, as in "thisSunday" and "holdingSlide".
template <>
inline constexpr auto caseTexts<Telemetry::TelemetryEvent::PreparePage> =
    makeCaseTexts<Telemetry::TelemetryEvent::PreparePage>(
        "PreparePage", {
                           {Telemetry::TelemetryEvent::PreparePage::thisSunday, "thisSunday"},
                           {Telemetry::TelemetryEvent::PreparePage::setup, "setup"},
                           {Telemetry::TelemetryEvent::PreparePage::scenes, "scenes"},
                           {Telemetry::TelemetryEvent::PreparePage::holdingSlide, "holdingSlide"},
                           {Telemetry::TelemetryEvent::PreparePage::sound, "sound"},
                           {Telemetry::TelemetryEvent::PreparePage::sources, "sources"},
                           {Telemetry::TelemetryEvent::PreparePage::library, "library"},
                       });

// Sent as "step" of "add_source". The text "kind" here is a step's value, not the property key
// "kind" that the same event may carry beside it: choosing a camera could send step "kind" with
// kind "camera".
template <>
inline constexpr auto caseTexts<Telemetry::TelemetryEvent::AddStep> =
    makeCaseTexts<Telemetry::TelemetryEvent::AddStep>(
        "AddStep", {
                       {Telemetry::TelemetryEvent::AddStep::opened, "opened"},
                       {Telemetry::TelemetryEvent::AddStep::kind, "kind"},
                       {Telemetry::TelemetryEvent::AddStep::choose, "choose"},
                       {Telemetry::TelemetryEvent::AddStep::scenes, "scenes"},
                       {Telemetry::TelemetryEvent::AddStep::name, "name"},
                       {Telemetry::TelemetryEvent::AddStep::added, "added"},
                       {Telemetry::TelemetryEvent::AddStep::cancelled, "cancelled"},
                   });

// Sent as "kind" of "add_source" when the event holds one. "sound" is a page in `PreparePage` too,
// and "screen" is also a property key; the table and the key keep these uses apart.
template <>
inline constexpr auto caseTexts<Telemetry::TelemetryEvent::SourceKind> =
    makeCaseTexts<Telemetry::TelemetryEvent::SourceKind>(
        "SourceKind", {
                          {Telemetry::TelemetryEvent::SourceKind::backgrounds, "backgrounds"},
                          {Telemetry::TelemetryEvent::SourceKind::slides, "slides"},
                          {Telemetry::TelemetryEvent::SourceKind::designs, "designs"},
                          {Telemetry::TelemetryEvent::SourceKind::packs, "packs"},
                          {Telemetry::TelemetryEvent::SourceKind::camera, "camera"},
                          {Telemetry::TelemetryEvent::SourceKind::sound, "sound"},
                          {Telemetry::TelemetryEvent::SourceKind::appSound, "appSound"},
                          {Telemetry::TelemetryEvent::SourceKind::image, "image"},
                          {Telemetry::TelemetryEvent::SourceKind::video, "video"},
                          {Telemetry::TelemetryEvent::SourceKind::powerPoint, "powerPoint"},
                          {Telemetry::TelemetryEvent::SourceKind::keynote, "keynote"},
                          {Telemetry::TelemetryEvent::SourceKind::googleSlides, "googleSlides"},
                          {Telemetry::TelemetryEvent::SourceKind::pdf, "pdf"},
                          {Telemetry::TelemetryEvent::SourceKind::webPage, "webPage"},
                          {Telemetry::TelemetryEvent::SourceKind::ndi, "ndi"},
                          {Telemetry::TelemetryEvent::SourceKind::screen, "screen"},
                          {Telemetry::TelemetryEvent::SourceKind::graphics, "graphics"},
                      });

// Sent as "outcome" of "go_live". "started" is a sign-in step as well, but "refused" is the value
// that `TelemetryEvent::isTrouble` looks for, by its case and not by this text.
template <>
inline constexpr auto caseTexts<Telemetry::TelemetryEvent::GoLiveOutcome> =
    makeCaseTexts<Telemetry::TelemetryEvent::GoLiveOutcome>(
        "GoLiveOutcome", {
                             {Telemetry::TelemetryEvent::GoLiveOutcome::started, "started"},
                             {Telemetry::TelemetryEvent::GoLiveOutcome::refused, "refused"},
                         });

// Sent as "style" of "take". The text "take" equals the event's own name, so a plain take goes out
// as event "take" with style "take".
template <>
inline constexpr auto caseTexts<Telemetry::TelemetryEvent::TakeStyle> =
    makeCaseTexts<Telemetry::TelemetryEvent::TakeStyle>(
        "TakeStyle", {
                         {Telemetry::TelemetryEvent::TakeStyle::take, "take"},
                         {Telemetry::TelemetryEvent::TakeStyle::cut, "cut"},
                     });

// Sent as "kind" of "alarm_shown", the same key that "add_source" uses for its sources, so the two
// vocabularies are told apart by the event's name. The text says only which alarm it was; how
// serious it was travels separately as "level".
template <>
inline constexpr auto caseTexts<Telemetry::TelemetryEvent::AlarmKind> =
    makeCaseTexts<Telemetry::TelemetryEvent::AlarmKind>(
        "AlarmKind",
        {
            {Telemetry::TelemetryEvent::AlarmKind::noPicture, "noPicture"},
            {Telemetry::TelemetryEvent::AlarmKind::frozen, "frozen"},
            {Telemetry::TelemetryEvent::AlarmKind::latePicture, "latePicture"},
            {Telemetry::TelemetryEvent::AlarmKind::lateSound, "lateSound"},
            {Telemetry::TelemetryEvent::AlarmKind::black, "black"},
            {Telemetry::TelemetryEvent::AlarmKind::notHeard, "notHeard"},
            {Telemetry::TelemetryEvent::AlarmKind::offWhileSpeaking, "offWhileSpeaking"},
            {Telemetry::TelemetryEvent::AlarmKind::unheardSound, "unheardSound"},
            {Telemetry::TelemetryEvent::AlarmKind::rateChanged, "rateChanged"},
            {Telemetry::TelemetryEvent::AlarmKind::tooQuiet, "tooQuiet"},
            {Telemetry::TelemetryEvent::AlarmKind::tooLoud, "tooLoud"},
            {Telemetry::TelemetryEvent::AlarmKind::silence, "silence"},
            {Telemetry::TelemetryEvent::AlarmKind::hot, "hot"},
            {Telemetry::TelemetryEvent::AlarmKind::struggling, "struggling"},
            {Telemetry::TelemetryEvent::AlarmKind::battery, "battery"},
            {Telemetry::TelemetryEvent::AlarmKind::diskRoom, "diskRoom"},
            {Telemetry::TelemetryEvent::AlarmKind::slowDisk, "slowDisk"},
            {Telemetry::TelemetryEvent::AlarmKind::recordingStopped, "recordingStopped"},
            {Telemetry::TelemetryEvent::AlarmKind::internet, "internet"},
            {Telemetry::TelemetryEvent::AlarmKind::encoder, "encoder"},
            {Telemetry::TelemetryEvent::AlarmKind::platformEnded, "platformEnded"},
            {Telemetry::TelemetryEvent::AlarmKind::streamFailed, "streamFailed"},
        });

// Sent as "level" of "alarm_shown". The same kind of alarm can go out with either level, as the
// event stores the two independently.
template <>
inline constexpr auto caseTexts<Telemetry::TelemetryEvent::AlarmLevel> =
    makeCaseTexts<Telemetry::TelemetryEvent::AlarmLevel>(
        "AlarmLevel", {
                          {Telemetry::TelemetryEvent::AlarmLevel::look, "look"},
                          {Telemetry::TelemetryEvent::AlarmLevel::fix, "fix"},
                      });

}  // namespace StreamBase

namespace Telemetry {

// The wire string of one of the events' enumerations.
template <StreamBase::HasCaseTexts Enum>
std::string_view wireText(Enum value) {
  // The argument's type selects the table at compile time, and an enumeration that does not
  // satisfy `HasCaseTexts` is turned away there. The specializations stand above this function so
  // that they are declared before they are used.
  return StreamBase::caseTexts<Enum>.text(value);
}

}  // namespace Telemetry
