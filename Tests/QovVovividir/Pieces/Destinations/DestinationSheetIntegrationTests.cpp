// The destination sheet over a church's real studio: what it opens with, the platforms, the
// read-only address and its "Change", the key's Show and Paste, the enabling of its buttons,
// saving, and its keys. (A save the keyring refuses: the sheet's keyring tests.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/LinkButton.h"
#include "QovVovividir/Pieces/Destinations/DestinationSheetFixture.h"
#include "QovVovividir/Pieces/Destinations/PlatformMark.h"
#include "Studio/Session/DestinationForm.h"

namespace DestinationSheetTests {
namespace {

using Studio::DestinationForm;

// Asked of the form, so the checks below follow the form's own standard address. The "moved"
// destination further down relies on its address differing from this one.
const std::string youTubeAddress = DestinationForm::standardAddress(Kind::youTube);

// Each platform as the sheet shows it once its tile is pressed on a new sheet.
TEST_F(SheetTest, EachPlatformShowsItsServerAndHelp) {
  // An empty help means no link: the loop then expects the help button hidden and does not press
  // it. An empty addressProblem means no sentence under the address.
  struct Case {
    Kind kind;
    bool readOnly;  // the address is shown, not edited
    bool backup;
    QString help;
    QString addressProblem;
    const char* grab;
  };
  // The custom server comes last on purpose for the height check after the loop: it swaps the
  // read-only address for a field, adds a problem sentence and drops the help and backup lines,
  // and the return to YouTube must undo all of that.
  const std::vector<Case> cases = {
      {Kind::youTube, true, true, "Where do I find this? YouTube Studio, Go live", "",
       "adding-youTube"},
      {Kind::facebook, true, false, "Where do I find this? Facebook Live Producer", "",
       "adding-facebook"},
      {Kind::custom, false, false, "", "Type the server address.", "other-server-problem"},
  };
  present();
  // Taken before any tile is pressed, as the measure for the last check of the test.
  const int firstHeight = sheet->height();
  EXPECT_EQ(sentence("destination.problem"), "");
  for (const Case& each : cases) {
    SCOPED_TRACE(std::string(Studio::rawValue(each.kind)));
    click(tile(each.kind));
    // All tiles are looked at after each press, so a tile that stays marked once another is chosen
    // fails here too.
    for (const Kind other : SavedDestination::allKinds) {
      EXPECT_EQ(accessibleValue(tile(other)), other == each.kind ? "Chosen" : "");
      // The chosen card's border is the selection's white; every tile's name is in the text
      // colour.
      const QColor edge = tile(other).grab().toImage().pixelColor(tile(other).width() / 2, 0);
      // Lightness runs from 0 to 255, and the pixel is the middle of the tile's top row. Comparing
      // two truths checks both ways: the chosen tile must be above 200, and the others must not
      // be.
      EXPECT_EQ(edge.lightness() > 200, other == each.kind) << edge.name().toStdString();
      EXPECT_TRUE(draws(tile(other), QovVovividir::Theme::text()));
      const auto* mark = tile(other).findChild<QovVovividir::PlatformMark*>();
      // Fatal, because the next lines read through the pointer.
      ASSERT_NE(mark, nullptr);
      EXPECT_EQ(mark->kind(), other);
      EXPECT_EQ(mark->width(), 36);
    }
    EXPECT_EQ(sheet->form().address, DestinationForm::standardAddress(each.kind));
    EXPECT_EQ(shownAddress().isVisible(), each.readOnly);
    EXPECT_EQ(field("destination.address").isVisible(), !each.readOnly);
    if (each.readOnly) {
      EXPECT_EQ(shownAddress().address(), qt(sheet->form().address));
    }
    EXPECT_EQ(shown("Backup server: ").isEmpty(), !each.backup);
    auto& help = part<QovVovividir::LinkButton>("destination.help");
    EXPECT_EQ(help.isVisible(), !each.help.isEmpty());
    if (!each.help.isEmpty()) {
      EXPECT_EQ(help.text(), each.help);
      click(help);
      // Fatal, because back() on an empty list is undefined. The list keeps growing through the
      // loop: at Facebook it still holds YouTube's link, so it is the comparison of the last entry
      // that shows this press opened the right page.
      ASSERT_FALSE(opened.empty());
      EXPECT_EQ(opened.back().toString().toStdString(),
                DestinationForm::help(each.kind)->link);
    }
    // The key is still empty here, yet no sentence stands under it: an untouched field is not
    // complained about. Spaces typed into it do bring the sentence, as the next test checks.
    EXPECT_EQ(problemUnder("destination.name"), "");
    EXPECT_EQ(problemUnder("destination.key"), "");
    EXPECT_EQ(problemUnder("destination.address"), each.addressProblem);
    grab(each.grab);
  }
  // Back where it opened, the sheet is as tall as it was: what went leaves no gap.
  click(tile(Kind::youTube));
  EXPECT_EQ(sheet->height(), firstHeight);
}

TEST_F(SheetTest, ANewSheetOpensOnYouTubeWithBothButtonsWaitingForAKey) {
  present();
  EXPECT_EQ(shown("Add a"), "Add a destination");
  EXPECT_EQ(accessibleValue(tile(Kind::youTube)), "Chosen");
  EXPECT_EQ(field("destination.name").text(), "YouTube");
  EXPECT_TRUE(shownAddress().isVisible());
  EXPECT_EQ(shownAddress().address(), qt(youTubeAddress));
  EXPECT_EQ(shown("Backup server: "),
            "Backup server: " + qt(DestinationForm::youTubeBackup()));
  EXPECT_EQ(field("destination.key").placeholderText(), "Paste the stream key");
  EXPECT_EQ(shown("Kept in this"),
            "Kept in this computer's keyring, never shown again.");
  EXPECT_FALSE(button("destination.test").isEnabled());
  EXPECT_FALSE(button("destination.save").isEnabled());
  EXPECT_EQ(button("destination.save").text(), "Add destination");
  grab("adding");

  // Spaces only: the test may run, and says what is missing; the save may not.
  type(field("destination.key"), "   ");
  EXPECT_TRUE(button("destination.test").isEnabled());
  EXPECT_FALSE(button("destination.save").isEnabled());
  EXPECT_EQ(problemUnder("destination.key"), "Paste the stream key.");
  click(button("destination.test"));
  // The answer is waited for before its sentence is read; without it the next check would say
  // nothing about the test's outcome.
  ASSERT_TRUE(answered());
  EXPECT_EQ(sentence("destination.said"), "Paste the stream key.");

  secrets.push_back("yt-key-1");
  type(field("destination.key"), "yt-key-1");
  EXPECT_TRUE(button("destination.test").isEnabled());
  EXPECT_TRUE(button("destination.save").isEnabled());
  EXPECT_EQ(problemUnder("destination.key"), "");
}

// A name of the operator's own survives a change of platform; a platform's default name, or
// none, follows the platform.
TEST_F(SheetTest, NamesFollowThePlatformUnlessTyped) {
  struct Case {
    QString typed;  // before the platforms change; null: left as it opened
    std::vector<std::pair<Kind, std::string>> names;
  };
  // QString() is null, so the first row types nothing, while "" is empty but not null, so the
  // third row really clears the field. Two platforms in a row matter: in the first row "Other
  // server" was filled in by the sheet, and must still count as a default when Facebook replaces
  // it.
  const std::vector<Case> cases = {
      {QString(), {{Kind::custom, "Other server"}, {Kind::facebook, "Facebook"}}},
      {"St Anne's", {{Kind::custom, "St Anne's"}, {Kind::facebook, "St Anne's"}}},
      {"", {{Kind::facebook, "Facebook"}, {Kind::youTube, "YouTube"}}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.typed.toStdString());
    present();
    if (!each.typed.isNull()) type(field("destination.name"), each.typed);
    for (const auto& [kind, name] : each.names) {
      click(tile(kind));
      EXPECT_EQ(field("destination.name").text(), qt(name));
      // The placeholder follows the platform even where the typed name stays: with "St Anne's" in
      // the field and Facebook chosen, it reads "Facebook".
      EXPECT_EQ(field("destination.name").placeholderText(), qt(std::string(Studio::defaultName(kind))));
    }
    // A fresh sheet for the next row, or a name typed in this one would carry over.
    drop();
  }
}

TEST_F(SheetTest, AChangedDestinationOpensWithItsAddressAsSaved) {
  const std::string ownAddress = "rtmps://b.rtmps.youtube.com/live2";
  // Saved without an address, so the sheet must show the platform's standard one, read-only. The
  // second destination has the same platform but its own address, and so opens with the field to
  // edit.
  ASSERT_EQ(rig->session().add(SavedDestination("preset", Kind::youTube, "Main"), "k1"),
            std::nullopt);
  ASSERT_EQ(rig->session().add(SavedDestination("moved", Kind::youTube, "Moved",
                                                Platform::Url(ownAddress)),
                               "k2"),
            std::nullopt);
  struct Case {
    const char* id;
    bool readOnly;
    std::string address;
  };
  for (const Case& each : {Case{"preset", true, youTubeAddress}, Case{"moved", false, ownAddress}}) {
    SCOPED_TRACE(each.id);
    present(each.id);
    // A saved destination cannot change its platform here: the tiles are absent, not merely
    // hidden, so the lookup by object name finds nothing.
    for (const Kind kind : SavedDestination::allKinds) {
      EXPECT_EQ(sheet->findChild<QWidget*>(
                    qt("destination.kind." + std::string(Studio::rawValue(kind)))),
                nullptr);
    }
    EXPECT_EQ(shownAddress().isVisible(), each.readOnly);
    EXPECT_EQ(field("destination.address").isVisible(), !each.readOnly);
    EXPECT_EQ(sheet->form().address, each.address);
    EXPECT_EQ(shown("Backup server: ").isEmpty(), !each.readOnly);
    EXPECT_EQ(field("destination.key").text(), "");
    EXPECT_EQ(field("destination.key").placeholderText(), "•••••••••••• (saved)");
    EXPECT_EQ(shown("Saved in this"),
              "Saved in this computer's keyring. Paste a new key only to replace it.");
    // Enabled with an empty key field, unlike on a new sheet: the stored key is enough.
    EXPECT_TRUE(button("destination.save").isEnabled());
    EXPECT_EQ(button("destination.save").text(), "Save");
    if (each.readOnly) grab("changing");
    drop();
  }

  // "Change" opens the field with the address in it; the title follows the name.
  present("preset");
  click(*shownAddress().change());
  EXPECT_TRUE(field("destination.address").isVisible());
  EXPECT_EQ(field("destination.address").text(), qt(youTubeAddress));
  // The field still holds the standard address, so it is the opening for editing that takes the
  // backup line away, not a different address.
  EXPECT_EQ(shown("Backup server: "), "");
  type(field("destination.name"), "Main room");
  EXPECT_EQ(shown("Change "), "Change Main room");
  grab("changing-address");
  click(button("destination.save"));
  // One, although two sheets were dropped in the loop above: drop() does not count as the sheet
  // closing itself.
  EXPECT_EQ(closes, 1);
  dropClosed();
  EXPECT_TRUE(gone());
  EXPECT_EQ(rig->session().destinations().at(0).name, "Main room");
  // No key typed: the stored one stays.
  EXPECT_EQ(rig->session().keys().read("preset"), "k1");
  // Just the two keys from the add calls, in their order: saving with the key field empty wrote no
  // key again.
  EXPECT_EQ(*kept, (std::vector<std::string>{"k1", "k2"}));
}

TEST_F(SheetTest, ShowAndPasteKeepTheKeyInItsField) {
  present();
  QLineEdit& key = field("destination.key");
  EXPECT_EQ(key.echoMode(), QLineEdit::Password);

  // Nothing on the clipboard: nothing changes, not even the problems.
  QGuiApplication::clipboard()->clear();
  click(button("destination.key.paste"));
  EXPECT_FALSE(sheet->touched());
  EXPECT_EQ(key.text(), "");

  // 1 << 20 is 1,048,576 characters, well over the 32,767 a QLineEdit takes by default.
  const std::string tall(1 << 20, 'k');
  // Control characters and a character of two bytes. The bytes are valid UTF-8, so the way through
  // QString and back returns them unchanged.
  const std::string binary = std::string("\x01\x7f\xc3\xa9", 4) + "tail";
  struct Case {
    const char* what;
    QString pasted;
    std::string key;
  };
  // White space is trimmed at the ends and kept inside: "first\nsecond\n" loses its last line
  // break but not the one between the words.
  const std::vector<Case> cases = {
      {"surrounded", " \n\tpasted-key-9 \r\n", "pasted-key-9"},
      {"several lines", "first\nsecond\n", "first\nsecond"},
      {"binary", QString::fromStdString(binary), binary},
      {"a mebibyte", qt(tall), tall},
  };
  // One sheet serves all rows, so each paste must replace what the field held; a paste that
  // inserted would leave the earlier key in the comparison.
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    secrets.push_back(each.key);
    QGuiApplication::clipboard()->setText(each.pasted);
    click(button("destination.key.paste"));
    EXPECT_TRUE(sheet->touched());
    EXPECT_EQ(sheet->form().key, each.key);
    // The whole key is in the field, not cut at the field's usual length.
    EXPECT_EQ(key.text().toStdString(), each.key);
  }

  type(key, "shown-key");
  click(button("destination.key.show"));
  EXPECT_EQ(key.echoMode(), QLineEdit::Normal);
  EXPECT_EQ(button("destination.key.show").text(), "Hide");
  EXPECT_EQ(key.text(), "shown-key");
  grab("key-shown");
  click(button("destination.key.show"));
  EXPECT_EQ(key.echoMode(), QLineEdit::Password);
  EXPECT_EQ(button("destination.key.show").text(), "Show");
  EXPECT_EQ(key.text(), "shown-key");
  // Showing, hiding and pasting write nothing to the store; that waits for a save.
  EXPECT_TRUE(kept->empty());
}

TEST_F(SheetTest, WhileLiveOnlyTheTestWaits) {
  open();
  ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  ASSERT_EQ(rig->session().add(SavedDestination("main", Kind::youTube, "Main"), "k1"),
            std::nullopt);
  present("main");
  // Checked before going live, so that the disabled button below can be put down to the service.
  ASSERT_TRUE(button("destination.test").isEnabled());
  // The service goes live while the sheet is open: the test waits from then on, until the end.
  ASSERT_EQ(rig->session().goLive("Sunday", true, {}, false, false), std::nullopt);
  ASSERT_TRUE(rig->session().isLive());
  EXPECT_TRUE(eventually([&] { return !button("destination.test").isEnabled(); }));
  // Typing makes the sheet work out its buttons afresh, and that must not bring the test back
  // while live.
  type(field("destination.key"), "new-key");
  secrets.push_back("new-key");
  EXPECT_FALSE(button("destination.test").isEnabled());
  EXPECT_TRUE(button("destination.save").isEnabled());
  grab("changing-live");
  bool ended = false;
  rig->session().end([&] { ended = true; });
  ASSERT_TRUE(eventually([&] { return ended; }));
  EXPECT_TRUE(eventually([&] { return button("destination.test").isEnabled(); }));
  click(button("destination.save"));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(rig->session().keys().read("main"), "new-key");
}

TEST_F(SheetTest, EscapeCancelsAndReturnSavesOnlyWhenItCan) {
  present();
  // Return with no key: the sheet neither closes nor reports a problem, since saving is not
  // possible yet.
  QTest::keyClick(&field("destination.name"), Qt::Key_Return);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(sentence("destination.problem"), "");
  secrets.push_back("returned-key");
  type(field("destination.key"), "returned-key");
  // The key is typed in full, so a save would have been possible: the empty store below shows that
  // Escape discards it.
  QTest::keyClick(&field("destination.key"), Qt::Key_Escape);
  EXPECT_EQ(closes, 1);
  dropClosed();
  EXPECT_TRUE(rig->session().destinations().empty());
  EXPECT_TRUE(kept->empty());

  present();
  type(field("destination.key"), "returned-key");
  QTest::keyClick(&field("destination.key"), Qt::Key_Return);
  // The count runs on over both sheets: one for the Escape, one for this Return.
  EXPECT_EQ(closes, 2);
  ASSERT_EQ(rig->session().destinations().size(), 1u);
  EXPECT_EQ(*kept, std::vector<std::string>{"returned-key"});
}

TEST_F(SheetTest, TabGoesFromTheNameThroughTheKeysButtons) {
  present();
  // With the custom server the address is a field, and so a stop on the way; YouTube, where the
  // sheet opens, shows it read-only.
  click(tile(Kind::custom));
  field("destination.name").setFocus();
  std::vector<QString> visited{QApplication::focusWidget()->objectName()};
  // Four steps after the starting field make the five names compared below.
  for (int step = 0; step < 4; ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(QApplication::focusWidget()->objectName());
  }
  EXPECT_EQ(visited, (std::vector<QString>{"destination.name", "destination.address",
                                           "destination.key", "destination.key.show",
                                           "destination.key.paste"}));
}

// Whatever the address holds, the sheet shows the form's own sentence for it under the field,
// and the test runs only for an address without one.
TEST_F(SheetTest, AnyAddressIsShownWithItsSentence) {
  const std::string scheme =
      "The server address starts with rtmp:// or rtmps://, such as rtmps://live.example.com/app";
  struct Case {
    const char* what;
    QString address;
    std::optional<std::string> problem;  // none: the same as the form's, whatever it is
  };
  // The NUL row gives its length, 25 bytes (11 up to "host", the NUL, 13 after it), because
  // without it the conversion would stop at "host". In the problem column "" demands no problem at
  // all, unlike nullopt, which leaves the verdict to the form.
  const std::vector<Case> cases = {
      {"100 kB", "rtmp://host.example/" + QString(100'000, 'a'), std::nullopt},
      {"a NUL", QString::fromUtf8("rtmp://host\0.example/live", 25), std::nullopt},
      {"control characters", "rtmp://host.example/\x01\x1b[2J", std::nullopt},
      {"spaces inside", "rtmp://my server/live", std::nullopt},
      {"an IDN host", QString::fromUtf8("rtmp://bücher.example/live"), std::nullopt},
      {"capitals", "RTMPS://live.example.com/app", ""},
      {"no scheme", "live.example.com/app", scheme},
      {"spaces only", "   ", "Type the server address."},
  };
  present();
  click(tile(Kind::custom));
  secrets.push_back("any-key");
  // A key is in place first, so that from here on the address alone decides whether the buttons
  // are enabled.
  type(field("destination.key"), "any-key");
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    pasteInto(field("destination.address"), each.address);
    const std::optional<std::string> problem = sheet->form().addressProblem();
    if (each.problem) {
      EXPECT_EQ(problem.value_or(""), *each.problem);
    }
    // No problem and an empty sentence are the same here: value_or("") turns the form's "none"
    // into the empty text expected under the field.
    EXPECT_EQ(problemUnder("destination.address").toStdString(), problem.value_or(""));
    EXPECT_EQ(button("destination.test").isEnabled(), !problem);
    EXPECT_EQ(button("destination.save").isEnabled(), !problem);
  }
}

TEST_F(SheetTest, LongAndEmptyNamesKeepTheTitleOnOneLine) {
  const std::string tall(10'000, 'n');
  ASSERT_EQ(rig->session().add(SavedDestination("tall", Kind::custom, tall,
                                                Platform::Url("rtmp://host.example/live")),
                               "k"),
            std::nullopt);
  present("tall");
  const QString title = shown("Change ");
  EXPECT_TRUE(title.startsWith("Change nnn"));
  // U+2026 is the ellipsis: the title is cut at its end, so "Change" and the start of the name
  // stay readable. The next check measures the cut title in its own font against 572 pixels.
  EXPECT_TRUE(title.endsWith(QChar(0x2026)));
  EXPECT_LE(QFontMetrics(QovVovividir::Theme::panelTitle()).horizontalAdvance(title), 620 - 48);
  grab("changing-long-name");

  type(field("destination.name"), "");
  EXPECT_EQ(shown("Change "), "Change ");
  EXPECT_EQ(field("destination.name").placeholderText(), "Other server");
  click(button("destination.save"));
  // An empty name is not saved as such: the platform's default, shown as the placeholder, takes
  // its place.
  EXPECT_EQ(rig->session().destinations().at(0).name, "Other server");
}

}  // namespace
}  // namespace DestinationSheetTests
