// The web address layout: what a typed address becomes, what is refused, and the keys.
#include "AddChooseStepFilesFixture.h"

#include "InputKit/Contract/WebPageConfig.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using AddChooseStepFilesFixtures::AddChooseStepFilesTest;
using QovVovividir::AddChooseStep;
using QovVovividir::AddKind;

const std::string refusal = "Type a web address, such as https://example.org";

class AddChooseStepWebTest : public AddChooseStepFilesTest {
 protected:
  QLineEdit* field() const { return shown<QLineEdit>("addsource.address"); }
  // The address of the one web page chosen; none when nothing is.
  std::optional<std::string> chosenAddress() const {
    if (wizard().chosen().size() != 1) return std::nullopt;
    const auto* page = wizard().chosen().front().config.as<InputKit::WebPageConfig>();
    return page ? std::optional(page->url.absoluteString) : std::nullopt;
  }
};

// An address without a scheme is taken as a secure one, the spaces and line breaks around it
// do not matter; a host without a dot or another scheme is refused and changes nothing chosen.
TEST_F(AddChooseStepWebTest, TypedAddressesBecomeOnePageOrTheSentence) {
  openChurch();
  openOn(AddKind::webPage);
  ASSERT_NE(field(), nullptr);
  const struct Case {
    const char* typed;
    std::optional<std::string> address;  // none: refused
    const char* name;
  } cases[] = {
      {"example.org/notices", "https://example.org/notices", "example.org"},
      {"  \n http://stream.church.example/live \t\n", "http://stream.church.example/live",
       "stream.church.example"},
      {"HTTPS://Example.org", "HTTPS://Example.org", "Example.org"},
      {"localhost:8080/page", std::nullopt, ""},
      {"ftp://example.org/file", std::nullopt, ""},
      {"file:///home/anna/page.html", std::nullopt, ""},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.typed);
    wizard().cancel();
    settle();
    openOn(AddKind::webPage);
    field()->setText(QString::fromUtf8(each.typed));
    click("addsource.show");
    if (each.address) {
      EXPECT_EQ(chosenAddress(), each.address);
      EXPECT_EQ(wizard().chosen().front().name, each.name);
      EXPECT_EQ(wizard().chosen().front().detail, "Web page");
      EXPECT_EQ(problemText(), "(none)");
    } else {
      EXPECT_EQ(problemText(), refusal);
      EXPECT_TRUE(wizard().chosen().empty());
    }
  }
}

// Return in the field shows the page as "Show" does; a second address replaces the first, and
// a refused one keeps what was chosen.
TEST_F(AddChooseStepWebTest, ReturnShowsThePageAndASecondAddressReplacesIt) {
  openChurch();
  openOn(AddKind::webPage);
  activate();
  field()->setFocus();
  QTest::keyClicks(field(), "example.org");
  QTest::keyClick(field(), Qt::Key_Return);
  settle();
  EXPECT_EQ(chosenAddress(), "https://example.org");
  ViewTests::saveGrab(host(), "AddSourceChoose", "webpage");

  field()->selectAll();
  QTest::keyClicks(field(), "notices.example.org");
  QTest::keyClick(field(), Qt::Key_Enter);
  settle();
  EXPECT_EQ(chosenAddress(), "https://notices.example.org");

  field()->selectAll();
  QTest::keyClicks(field(), "nodot");
  QTest::keyClick(field(), Qt::Key_Return);
  settle();
  EXPECT_EQ(problemText(), refusal);
  EXPECT_EQ(chosenAddress(), "https://notices.example.org");
  ViewTests::saveGrab(host(), "AddSourceChoose", "webpage-refused");
}

// "Show" waits for any text at all: spaces enable it, and pressing it then says the sentence.
TEST_F(AddChooseStepWebTest, ShowIsDisabledOnlyWhileTheFieldIsEmpty) {
  openChurch();
  openOn(AddKind::webPage);
  auto* show = shown<QAbstractButton>("addsource.show");
  ASSERT_NE(show, nullptr);
  EXPECT_FALSE(show->isEnabled());
  field()->setText(QStringLiteral("   "));
  EXPECT_TRUE(show->isEnabled());
  click("addsource.show");
  EXPECT_EQ(problemText(), refusal);
  EXPECT_TRUE(wizard().chosen().empty());
  field()->clear();
  EXPECT_FALSE(show->isEnabled());
  AddChooseStep* shownStep = step();
  ASSERT_NE(shownStep, nullptr);
  EXPECT_EQ(shownStep->address(), "");
}

// An address of 100 kB is taken whole, not cut at the field's usual length, and judged as it is.
TEST_F(AddChooseStepWebTest, AVeryLongAddressIsTakenWhole) {
  openChurch();
  openOn(AddKind::webPage);
  const std::string path(100 * 1000, 'a');
  field()->setText(QString::fromStdString("example.org/" + path));
  AddChooseStep* shownStep = step();
  ASSERT_NE(shownStep, nullptr);
  EXPECT_EQ(shownStep->address().size(), path.size() + 12);
  click("addsource.show");
  EXPECT_EQ(chosenAddress(), "https://example.org/" + path);
  field()->setText(QString::fromStdString(path));
  click("addsource.show");
  EXPECT_EQ(problemText(), refusal);
}

}  // namespace
