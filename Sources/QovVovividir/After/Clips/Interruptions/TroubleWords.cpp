/*
 * Maps each case of a trouble to what the page says and to the buttons it offers, in two switches
 * over the same cases. troubleWords() depends on the trouble alone, while troubleFix() also weighs
 * whether signing in is on offer, how many churches there are and whether an upload is waiting.
 * Both return plain values, so the same input gives equal results that can be compared. A new case
 * needs a branch in both, or it falls through to an empty answer.
 */
#include "QovVovividir/After/Clips/Interruptions/TroubleWords.h"

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

using Case = Studio::ClipsTrouble::Case;
using Does = TroubleButton::Does;
using Kind = QovButtonStyle::Kind;

// Shared by the main buttons of several troubles; no single fix uses it twice, so it names one
// button on the page at a time.
const QString fixID = QStringLiteral("clips.trouble.fix");
constexpr const char* again = "arrow.triangle.2.circlepath";

// Offered both for an unconfirmed email and for a church the user may not send for.
TroubleButton checkAgain() {
  return {Does::checkAgain, QStringLiteral("Check again"), again, Kind::secondary,
          QStringLiteral("clips.checkagain")};
}

}  // namespace

// trouble.text means something different by case: for notAllowed it is the name that ends the
// title, for failed it is the whole text of the card. The other cases ignore it.
TroubleWords troubleWords(const Studio::ClipsTrouble& trouble) {
  switch (trouble.which) {
    case Case::signIn:
      return {"lock", Theme::text(), QStringLiteral("Sign in again to send this sermon"),
              QStringLiteral("Your sign-in has expired. Your choice and trim are kept.")};
    case Case::emailUnconfirmed:
      return {"envelope", Theme::amber(), QStringLiteral("Confirm your email first"),
              QStringLiteral("Confirm your email on the web, with the code we sent you. Then "
                             "check again here.")};
    case Case::notAllowed:
      return {"person.badge.minus", Theme::amber(),
              QStringLiteral("You can’t send sermons for ") + QString::fromStdString(trouble.text),
              QStringLiteral("Ask your church’s Owner or an Admin to let you, or choose another "
                             "church.")};
    case Case::failed:
      return {"exclamationmark.triangle", Theme::amber(), QStringLiteral("The sermon wasn’t sent"),
              QString::fromStdString(trouble.text)};
    case Case::stillRecording:
      return {"circle.fill", Theme::red(), QStringLiteral("This service is still being recorded"),
              QStringLiteral("You can make clips from it when the service ends.")};
    case Case::unreadable:
      return {"exclamationmark.triangle", Theme::amber(), QStringLiteral("This file can’t be read"),
              QStringLiteral("Choose an MP4 or MOV video.")};
  }
  return {};
}

std::vector<TroubleButton> troubleFix(const Studio::ClipsTrouble& trouble, bool canSignInAgain,
                                      std::size_t churchCount, bool hasPending) {
  switch (trouble.which) {
    case Case::signIn:
      // An empty fix, for which the page hides its row of buttons and leaves the words alone on
      // the card.
      if (!canSignInAgain) return {};
      return {{Does::signInAgain, QStringLiteral("Sign in again"), "person", Kind::primary,
               QStringLiteral("signin.again")}};
    case Case::emailUnconfirmed:
      return {{Does::openConfirmPage, QStringLiteral("Confirm on the web"), "arrow.up.right.square",
               Kind::primary, fixID},
              checkAgain()};
    // Buttons are added in the order they are shown. Three churches and an upload waiting give
    // Change church, Carry on and Discard it; one church and nothing waiting give just Check
    // again.
    case Case::notAllowed: {
      std::vector<TroubleButton> buttons;
      // With a single church there is nothing to change to.
      if (churchCount >= 2) {
        buttons.push_back({Does::changeChurch, QStringLiteral("Change church"), "building.columns",
                           Kind::primary, QStringLiteral("clips.changechurch")});
      }
      if (!hasPending) {
        buttons.push_back(checkAgain());
        return buttons;
      }
      buttons.push_back({Does::carryOn, QStringLiteral("Carry on"), again, Kind::secondary,
                         QStringLiteral("clips.carryon")});
      // The closing true is the button's red flag, which the page turns into the red colour.
      buttons.push_back({Does::discard, QStringLiteral("Discard it"), std::nullopt, Kind::secondary,
                         QStringLiteral("clips.discard"), true});
      return buttons;
    }
    case Case::failed:
      return {{Does::tryAgain, QStringLiteral("Try again"), again, Kind::primary, fixID}};
    case Case::stillRecording:
      return {{Does::chooseRecording, QStringLiteral("Choose another recording"), "film",
               Kind::secondary, fixID}};
    case Case::unreadable:
      return {{Does::chooseFile, QStringLiteral("Choose another file"), "folder", Kind::primary,
               fixID}};
  }
  // Reached when which holds none of the values above; the page then shows no buttons.
  return {};
}

}  // namespace QovVovividir
