#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

namespace QovVovividir {

QString qt(std::string_view text);

// The gate's text button: a light bar with dark text (primary) or a dark-grey one with light
// text and a faint border (secondary), of a fixed height, one line, 12 pt beside the title;
// drawn at 40 % while disabled and at 96 % while pressed. Return, Enter and Space press it.
class GateButton : public QAbstractButton {
 public:
  enum class Kind { primary, secondary };

  GateButton(std::string_view title, Kind kind, std::string_view identifier, bool fills = true,
             int height = 44, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Kind kind_;
  bool fills_;
  int height_;
};

// Secondary text, its lines centred, as wide as offered and as tall as its lines need.
QLabel* note(std::string_view text);
// Plain text of the page in a font and colour, wrapping onto as many lines as it needs.
QLabel* plainText(std::string_view text, const QFont& font, const QColor& colour);
// A symbol (hidden from accessibility) over a title and a note, centred: the head of the
// waiting, greeting and "One moment" faces.
QWidget* centredHead(std::string symbol, const QColor& colour, std::string_view title,
                     std::string_view words);
// A Theme hairline area 1 pt high across the column.
QWidget* hairline();

// The card frame: Theme panel in a rounded rectangle of `radius`, a 1 pt hairline inside its
// edge.
class GateCard : public QWidget {
 public:
  explicit GateCard(int radius, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int radius_;
};

// A picture of the app's resources drawn into the frame it is given: stretched (the app's
// mark) or fitted with its aspect kept (the maker's word mark). A missing or unreadable picture
// draws nothing and the frame stays empty.
class ResourcePicture : public QWidget {
 public:
  ResourcePicture(std::optional<std::filesystem::path> file, QSize frame, bool keepAspect,
                  QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<std::filesystem::path> file_;
  bool keepAspect_;
};

// The app's mark, "AppIcon.svg" (78 x 78), and the maker's, "Brevane-wordmark-on-dark.svg"
// (161 x 16).
ResourcePicture* appMark();
ResourcePicture* wordmark();

}  // namespace QovVovividir
