#include "NewcomerRoadSermon.h"

#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "NewcomerRoadLooks.h"
#include "Pellora/Upload/PendingStore.h"
#include "Platform/Crypto/Sha256.h"

namespace NewcomerRoad {

namespace {

using EndToEnd::Operator;

// Where the program keeps the upload on its way.
Pellora::PendingStore uploads() {
  const char* data = std::getenv("XDG_DATA_HOME");
  return Pellora::PendingStore(std::filesystem::path(data != nullptr ? data : "") / "Tessary" /
                               "Sermon upload");
}

bool reach(Operator& person, const QString& page) {
  if (!shows(person, QStringLiteral("clips.screen.") + page)) return false;
  person.grab("07-clips-" + page.toStdString());
  return true;
}

}  // namespace

bool sendTheSermon(Operator& person) {
  const auto measured = [&] { return !wordsIn(person, QStringLiteral("clips.selection")).empty(); };
  const auto trimming = [&] {
    return !person.shown(QStringLiteral("clips.screen.trim")).isEmpty() && measured();
  };
  if (!person.press(QStringLiteral("recordings.makeclips")) ||
      !person.waitFor(trimming, "the trim page, measured")) {
    return false;
  }
  person.grab("07-clips-trim");
  // The start a step later, as the handle's arrow keys move it.
  const QList<QWidget*> handles = person.shown(QStringLiteral("clips.handle.start"));
  if (handles.isEmpty()) return false;
  const std::string before = wordsIn(person, QStringLiteral("clips.setstart.time"));
  QTest::keyClick(handles.front(), Qt::Key_Right);
  if (!person.waitFor(
          [&] { return wordsIn(person, QStringLiteral("clips.setstart.time")) != before; },
          "the start to move")) {
    return false;
  }
  person.grab("07-clips-trimmed");
  Operator::say("range: " + wordsIn(person, QStringLiteral("clips.setstart.time")) + " " +
                wordsIn(person, QStringLiteral("clips.setend.time")));
  if (!person.press(QStringLiteral("clips.next")) || !reach(person, QStringLiteral("check")) ||
      !person.press(QStringLiteral("clips.send"))) {
    return false;
  }
  // The trimmed copy lives only while it is sent: read when the saved upload is seen in time. A
  // file already open stays readable once the upload is done and deletes it.
  std::optional<Pellora::PendingUpload> sending;
  std::ifstream copy;
  person.waitFor(
      [&] {
        sending = uploads().read();
        if (sending && sending->file.filePath()) copy.open(*sending->file.filePath());
        return copy.is_open() || !person.shown(QStringLiteral("clips.screen.done")).isEmpty();
      },
      "the trimmed copy or the end of sending");
  if (copy.is_open() && sending && sending->source) {
    std::ostringstream bytes;
    bytes << copy.rdbuf();
    std::ostringstream cut;
    cut.precision(17);
    cut << Platform::sha256Hex(bytes.str()) << ' ' << sending->source->start << ' '
        << sending->source->end;
    Operator::say("cut: " + cut.str());
  }
  if (!reach(person, QStringLiteral("done"))) return false;
  Operator::say("sent");
  return true;
}

}  // namespace NewcomerRoad
