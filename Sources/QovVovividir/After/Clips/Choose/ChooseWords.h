#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <string>

#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

// What the choose page says of each recorded service and of the choice: a card's last line
// and its tag, a part's button title and the summary beside "Next". They read the flow and its
// board as they are and keep nothing. Main queue only.
namespace QovVovividir::ChooseWords {

// The mark at a card's top right.
struct Tag {
  QString title;
  std::string icon;
  QColor text;
  QColor fill;

  bool operator==(const Tag&) const = default;
};

// "You can choose it when the service ends." while it records; its total length when nothing
// of it was sent (empty when a part's length is not known); else "Sent March 2 · opens its
// clips", for the newest sending.
QString line(const Studio::ClipsFlow& flow, const Studio::RecordedService& service);

// "Recording now", else "Sent to Pellora", else "3 parts" for a service of several; none for a
// finished one-part service not sent.
std::optional<Tag> tag(const Studio::RecordedService& service, bool sent);

// "Part 2 · 42:10", or "Part 2" while its length is not known.
QString partTitle(const Studio::ClipsFlow& flow, const Studio::RecordedPart& part);

// Nothing chosen: empty; while the choice is matched: "Checking whether it was sent…"; a part
// of a service: "Evening Service, March 2 · 42:10" (the part's own length, when known); a file
// from elsewhere: its name.
QString chosen(const Studio::ClipsFlow& flow);

}  // namespace QovVovividir::ChooseWords
