#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <string>

#include "QovVovividir/Kit/Marks/Observations.h"

namespace SetupStore {
class Defaults;
}

namespace QovVovividir {

class SectionHeader;
class SectionState;

// A titled section of an inspector: its header, and under it, only while the section is open,
// its content. A click anywhere on the header opens or closes it at once, in every inspector
// showing a section of the same key, and the state is kept in `defaults` under `key` (`standard`
// until stored). Disabling the section disables its header too. Its identifier is
// "layers.selected.section." and the title in lower case, each space a dot. Main queue only;
// `defaults` outlives the section.
class CollapsibleSection final : public QWidget {
 public:
  CollapsibleSection(SetupStore::Defaults& defaults, const QString& title, const std::string& key,
                     bool standard, std::unique_ptr<QWidget> content, QWidget* parent = nullptr);
  ~CollapsibleSection() override;

  bool isOpen() const;
  SectionHeader* header() const { return header_; }
  QWidget* content() const { return content_; }

  static QString identifier(const QString& title);

 private:
  void reflect(bool open);

  std::shared_ptr<SectionState> state_;
  SectionHeader* header_;
  QWidget* content_;
  Observations observations_;
};

}  // namespace QovVovividir
