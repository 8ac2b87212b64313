/*
 * Picks the button's words, icon and colour by testing offline first, then the note.
 */
#include "QovVovividir/Library/Page/OnlineLine.h"

#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

OnlineLine onlineLine(bool offline, const std::optional<std::string>& note) {
  if (offline) {
    return {{"No internet. What is on this computer still works.", "wifi.slash"},
            Theme::amber()};
  }
  // Presence alone counts: an empty note still gives the amber warning, without words.
  if (note) return {{*note, "exclamationmark.triangle"}, Theme::amber()};
  return {{"Online · saved items work without internet", "wifi"}, Theme::text()};
}

}  // namespace QovVovividir
