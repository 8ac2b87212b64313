/*
 * Builds the wizard's first page once, in the constructor: a caption, an optional library section
 * and the section of this computer's sources, stacked in one scroll area. Each section starts as a
 * list of card inputs from `libraryCards` or `deviceCards`, which `grid` turns into widgets. A
 * click runs the action stored in its card, which either hands the kind to a copy of `pick` or
 * starts signing in.
 */
#include "QovVovividir/Prepare/AddSource/Sheet/AddKindGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Pieces/SourceMarks/KindCard.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 12;
constexpr int cardGap = 8;
constexpr int leastColumn = 10;

// Picks the kinds whose card wears the "Has sound" badge. The list is separate from the table of
// kinds, so a new kind gets no badge until it is named here.
bool hasSound(AddKind kind) {
  return kind == AddKind::sound || kind == AddKind::appSound || kind == AddKind::video ||
         kind == AddKind::ndi || kind == AddKind::webPage;
}

KindCard::Inputs card(AddKind kind, const std::function<void(AddKind)>& pick) {
  const AddKindWords words = AddKinds::words(kind);
  KindCard::Inputs inputs;
  inputs.mark = AddKinds::mark(kind);
  inputs.title = words.title;
  inputs.detail = words.detail;
  if (hasSound(kind)) inputs.badge = QStringLiteral("Has sound");
  inputs.identifier = QStringLiteral("addsource.kind.") + QString::fromStdString(AddKinds::rawValue(kind));
  // Both are captured by value, as `pick` refers to the constructor's argument, which is gone by
  // the time a card is clicked.
  inputs.action = [pick, kind] { pick(kind); };
  return inputs;
}

KindCard::Inputs signInCard(const SignInAction& signIn) {
  KindCard::Inputs inputs;
  inputs.mark = SymbolMark{"person.crop.circle"};
  inputs.title = QStringLiteral("Sign in to Brevane");
  inputs.detail = QStringLiteral("to use your backgrounds, designs and slides");
  inputs.identifier = QStringLiteral("addsource.kind.signin");
  inputs.action = [signIn] { signIn(); };
  return inputs;
}

// The cards five to a row, the columns sharing the width equally, each card at the top of its
// row.
QWidget* grid(std::vector<KindCard::Inputs> cards) {
  auto* holder = new QWidget;
  auto* layout = new QGridLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(cardGap);
  layout->setVerticalSpacing(cardGap);
  for (int column = 0; column < AddKindGrid::columns; ++column) {
    layout->setColumnStretch(column, 1);
    layout->setColumnMinimumWidth(column, leastColumn);
  }
  // Carries on past the cards into the filler loop: after a lone sign-in card it is 1, and columns
  // 1 to 4 of row 0 each get an empty widget; after five or more cards nothing is filled in.
  int index = 0;
  for (KindCard::Inputs& inputs : cards) {
    // Counting from 0, the eighth card has index 7 and lands in row 7 / 5 = 1, column 7 % 5 = 2.
    layout->addWidget(new KindCard(std::move(inputs)), index / AddKindGrid::columns,
                      index % AddKindGrid::columns, Qt::AlignTop);
    ++index;
  }
  // A column without an item gets no spacing, which would widen the others: a short row is
  // filled out so both sections' columns line up.
  for (; index < AddKindGrid::columns; ++index) layout->addWidget(new QWidget, 0, index);
  return holder;
}

std::vector<KindCard::Inputs> libraryCards(const BrevaneContent& content,
                                           const std::function<void(AddKind)>& pick) {
  // Signed out, the four library kinds give way to the single sign-in card, so none of them can be
  // picked.
  if (const auto* signedOut = std::get_if<BrevaneContent::SignedOut>(&content.offer))
    return {signInCard(signedOut->signIn)};
  std::vector<KindCard::Inputs> cards;
  for (AddKind kind : {AddKind::backgrounds, AddKind::slides, AddKind::designs, AddKind::packs})
    cards.push_back(card(kind, pick));
  return cards;
}

std::vector<KindCard::Inputs> deviceCards(bool layers, const std::function<void(AddKind)>& pick) {
  std::vector<KindCard::Inputs> cards;
  // Graphics come last in the enumeration but first here, so the loop below skips them to avoid a
  // second card. That makes 12 cards, or 13 with graphics.
  if (layers) cards.push_back(card(AddKind::graphics, pick));
  for (AddKind kind : AddKinds::all())
    if (!AddKinds::isLibrary(kind) && kind != AddKind::graphics) cards.push_back(card(kind, pick));
  return cards;
}

}  // namespace

AddKindGrid::AddKindGrid(bool layers, std::optional<BrevaneContent> content,
                         std::function<void(AddKind)> pick, QWidget* parent)
    : QWidget(parent) {
  auto* body = new QWidget;
  auto* stack = new QVBoxLayout(body);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(spacing);

  auto* caption = new QLabel(
      QStringLiteral("Added once, ready for any scene. Adding never shows it on the stream."));
  caption->setObjectName(QStringLiteral("addsource.caption"));
  caption->setTextFormat(Qt::PlainText);
  caption->setWordWrap(true);
  caption->setFont(Theme::body());
  QPalette palette = caption->palette();
  palette.setColor(QPalette::WindowText, Theme::secondaryText());
  caption->setPalette(palette);
  stack->addWidget(caption);

  if (content) {
    stack->addWidget(new PanelHeader(QStringLiteral("From Brevane")));
    stack->addWidget(grid(libraryCards(*content, pick)));
  }
  stack->addWidget(new PanelHeader(QStringLiteral("From this computer and your network")));
  stack->addWidget(grid(deviceCards(layers, pick)));
  stack->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(cardScroll(body));
}

}  // namespace QovVovividir
