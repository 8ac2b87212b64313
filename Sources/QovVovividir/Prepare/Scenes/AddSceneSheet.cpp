/*
 * Offers the part types of a service as a scrolling grid of cards and reports one answer: a type,
 * or none for a cancel. The types are parsed once from a text constant, and each becomes a card
 * whose press calls inputs_.pick. Through present, pick and cancel both lead to tell, which passes
 * the answer on once and closes the sheet with dismiss. A sheet constructed directly only calls
 * its Inputs, so its owner has to do the closing.
 */
#include "QovVovividir/Prepare/Scenes/AddSceneSheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPalette>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Layout/CardScroll.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Pieces/SourceMarks/KindCard.h"

namespace QovVovividir {

namespace {

constexpr int margin = 16;
constexpr int spacing = 12;
constexpr int cellSpacing = 8;
constexpr int columns = 3;

// The part types of a service, a line each: the name, then what the part is.
constexpr std::string_view typesText =
    "Pre-service | Counts down to the service while people arrive.\n"
    "Welcome | The host says hello, with their name on screen.\n"
    "Worship | The band and singers.\n"
    "Prayer | A quiet, steady picture while someone prays.\n"
    "Announcements | Church news, with Series bars ready underneath.\n"
    "Offering | Giving time, with your own words about how to give.\n"
    "Sermon | The preacher, their name, and this Sunday's slides.\n"
    "Response | The invitation after the message.\n"
    "Closing | The blessing and goodbye.\n"
    "Communion | The table while communion is shared.\n"
    "Baptism | The baptistry or water.\n"
    "Baby dedication | A family at the front, with their names on screen.\n"
    "Testimony | Someone tells their story, with their name on screen.\n"
    "Kids moment | A children's talk, with the leader's name on screen.\n"
    "Video or media | A video that comes in through a camera or capture input.\n"
    "Technical break | The Holding slide while something is fixed.\n"
    "Interview | A conversation, with the guest's name on screen.\n"
    "Custom | An empty scene to build your own.";

// Strips spaces and tabs at both ends; a piece of nothing else comes back empty, which parseTypes
// takes as missing.
std::string_view trimmed(std::string_view piece) {
  constexpr std::string_view blanks = " \t";
  const std::size_t first = piece.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = piece.find_last_not_of(blanks);
  return piece.substr(first, last - first + 1);
}

QString text(const std::string& value) { return QString::fromStdString(value); }

// The answer of a presented sheet: told once, then the sheet is closed.
struct Answer {
  AddSceneSheet::Done done;
  // Reads null once the sheet is deleted, so tell can check it after done has run.
  QPointer<AddSceneSheet> sheet;
};

// Takes the answer by value: what `done` does may delete the sheet, and with it the closures
// that hold the answer.
void tell(std::shared_ptr<Answer> answer, const std::optional<std::string>& type) {
  if (!answer->done) return;
  // Emptied before the call, so that a second answer given while done runs, such as a cancel, is
  // ignored. The local copy keeps the function alive until it returns.
  const AddSceneSheet::Done done = std::exchange(answer->done, nullptr);
  done(type);
  if (answer->sheet) answer->sheet->dismiss();
}

}  // namespace

const std::vector<AddSceneSheet::Type>& AddSceneSheet::types() {
  // Parsed on the first call and kept for the rest of the run, so the reference handed out stays
  // valid.
  static const std::vector<Type> all = parseTypes(typesText);
  return all;
}

std::vector<AddSceneSheet::Type> AddSceneSheet::parseTypes(std::string_view text) {
  std::vector<Type> parsed;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // On a last line without a line break end is npos and substr takes all that is left; text then
    // becomes empty, which ends the loop.
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);

    // Splits at the first bar, so a later one stays in the description: "A | b | c" gives the type
    // "A" and the detail "b | c".
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) continue;
    const std::string_view type = trimmed(line.substr(0, bar));
    const std::string_view detail = trimmed(line.substr(bar + 1));
    // A line that lacks its name or its description offers nothing to choose.
    if (type.empty() || detail.empty()) continue;
    parsed.push_back({std::string(type), std::string(detail)});
  }
  return parsed;
}

AddSceneSheet::AddSceneSheet(Inputs inputs, QWidget* parent)
    : QDialog(parent), inputs_(std::move(inputs)) {
  setFixedSize(width, height);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Theme::panel());
  setPalette(colours);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(margin, margin, margin, margin);
  column->setSpacing(spacing);
  column->addWidget(
      new OneLineText(QStringLiteral("Add a scene"), Theme::panelTitle(), Theme::text(), 1, this));
  column->addWidget(new OneLineText(QStringLiteral("What is this part of the service?"),
                                    Theme::body(), Theme::secondaryText(), 1, this));

  auto* grid = new QWidget;
  auto* cells = new QGridLayout(grid);
  cells->setContentsMargins(0, 0, 0, 0);
  cells->setSpacing(cellSpacing);
  for (int each = 0; each < columns; ++each) {
    cells->setColumnStretch(each, 1);
    cells->setColumnMinimumWidth(each, 10);
  }
  int place = 0;
  for (const Type& part : types()) {
    // The type serves as the card's art, its title and the end of its identifier: in a sheet
    // identified as "x", Baptism gets "x.type.Baptism".
    auto* card =
        new KindCard({.symbol = {},
                      .mark = std::nullopt,
                      .art = part.type,
                      .title = text(part.type),
                      .detail = text(part.detail),
                      .badge = std::nullopt,
                      .selected = false,
                      .identifier = inputs_.identifier + QStringLiteral(".type.") + text(part.type),
                      .action =
                          [this, type = part.type] {
                            if (inputs_.pick) inputs_.pick(type);
                          }},
                     grid);
    // Fills the rows from left to right: place 4 gives row 1, column 1, and the 18 types take rows
    // 0 to 5.
    cells->addWidget(card, place / columns, place % columns, Qt::AlignTop);
    cards_.emplace_back(part.type, card);
    ++place;
  }
  // The empty row after the last card takes the spare height, so that the cards stay packed at the
  // top.
  cells->setRowStretch(cells->rowCount(), 1);
  QScrollArea* scroll = cardScroll(grid, this);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  column->addWidget(scroll, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  auto* cancel = new QovButton("Cancel", {QovButtonStyle::Kind::secondary, 36, false}, this);
  cancel->setObjectName(inputs_.identifier + QStringLiteral(".cancel"));
  QObject::connect(cancel, &QAbstractButton::clicked, this, [this] {
    if (inputs_.cancel) inputs_.cancel();
  });
  bottom->addWidget(cancel);
  column->addLayout(bottom);
}

AddSceneSheet* AddSceneSheet::present(QWidget& over, const QString& identifier, Done done) {
  // Made before the sheet, because the closures given to the constructor share it. Its sheet
  // pointer is filled in afterwards, before open lets the operator answer.
  auto answer = std::make_shared<Answer>(Answer{std::move(done), nullptr});
  auto* sheet =
      new AddSceneSheet({identifier, [answer](const std::string& type) { tell(answer, type); },
                         [answer] { tell(answer, std::nullopt); }},
                        over.window());
  answer->sheet = sheet;
  sheet->setWindowModality(Qt::WindowModal);
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  sheet->open();
  return sheet;
}

// The match is exact, capitals included; a type without a card gives null.
KindCard* AddSceneSheet::card(const std::string& type) const {
  for (const auto& [name, card] : cards_) {
    if (name == type) return card;
  }
  return nullptr;
}

// Goes to QDialog::done directly, because reject is overridden to call inputs_.cancel and would
// not close the sheet by itself. With WA_DeleteOnClose, as present sets it, closing also deletes
// the sheet.
void AddSceneSheet::dismiss() { QDialog::done(QDialog::Rejected); }

// Escape and the window's close button arrive here. The sheet stays open until the receiver of the
// cancel calls dismiss, as tell does.
void AddSceneSheet::reject() {
  if (inputs_.cancel) inputs_.cancel();
}

}  // namespace QovVovividir
