#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>


namespace QovVovividir {

class SidebarButton;

// What a page offers the sidebar: its identity, its symbol's name and its title.
struct SidebarPage {
  std::string id;
  std::string symbol;
  std::string title;

  bool operator==(const SidebarPage&) const = default;
};

// The fixed 240-wide column of page buttons at the left of a screen: the heading in capitals,
// then one button per page in the order given (identifier `prefix` + "." + the page's id). It
// only reports a choice through `choose`; the screen keeps which page is shown and passes it
// back with `setSelected`.
class Sidebar : public QWidget {
 public:
  Sidebar(std::string_view title, std::vector<SidebarPage> pages,
          std::optional<std::string> selected, std::string_view prefix,
          std::function<void(const SidebarPage&)> choose, QColor fill,
          QWidget* parent = nullptr);

  void setSelected(std::optional<std::string> selected);
  const std::optional<std::string>& selected() const { return selected_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor fill_;
  std::optional<std::string> selected_;
  std::vector<std::pair<std::string, SidebarButton*>> buttons_;  // by page id
};

}  // namespace QovVovividir
