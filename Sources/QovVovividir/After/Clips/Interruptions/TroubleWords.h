#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/QovButtonStyle.h"
#include "Studio/After/ClipsValues.h"

// What the trouble page says of each trouble of the clip flow and which fix it offers. Plain
// functions of the trouble and of what the page knows, any thread; the page builds its card
// and buttons from them.
namespace QovVovividir {

// The card's icon, its colour, the title and the two sentences under it.
struct TroubleWords {
  std::string icon;
  QColor colour;
  QString title;
  QString text;

  bool operator==(const TroubleWords&) const = default;
};

TroubleWords troubleWords(const Studio::ClipsTrouble& trouble);

// One button of a fix, in the order shown, and what pressing it does.
struct TroubleButton {
  enum class Does {
    signInAgain,      // the window's sign-in, then the trouble is closed
    openConfirmPage,  // the maker's page where the e-mail address is confirmed; the trouble stays
    checkAgain,       // the clip service is asked again
    changeChurch,     // the menu of the churches
    carryOn,          // the upload waiting is picked up
    discard,          // asks whether to throw the upload waiting away
    tryAgain,         // the trouble is closed
    chooseRecording,  // the trouble is closed, and choosing starts over
    chooseFile,       // the trouble is closed, and the file chooser opens
  };
  Does does;
  QString title;
  std::optional<std::string> icon;
  QovButtonStyle::Kind kind;
  QString id;
  bool red = false;

  bool operator==(const TroubleButton&) const = default;
};

// The fix of the trouble: to sign in again only when the window offers it; the church menu only
// for two churches or more; with an upload waiting, carrying it on or throwing it away in place
// of asking again.
std::vector<TroubleButton> troubleFix(const Studio::ClipsTrouble& trouble, bool canSignInAgain,
                                      std::size_t churchCount, bool hasPending);

}  // namespace QovVovividir
