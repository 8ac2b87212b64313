#pragma once

#include <QWidget>

#include <functional>
#include <string>

#include "QovVovividir/Library/Picker/PickerWords.h"

namespace QovVovividir {

class OneLineText;
class QovButton;

// The row over an open album's pictures: the back button ("library.all"), the album's title
// and, for albums of two or more pictures, the whole-album button ("library.whole"), primary
// with a check mark while the whole album is wanted. Main queue only.
class AlbumHeading final : public QWidget {
 public:
  AlbumHeading(const PickerWords& words, std::function<void()> back,
               std::function<void()> whole, QWidget* parent = nullptr);

  void show(const std::string& title, std::size_t pictures, bool whole);

 private:
  OneLineText* title_;
  QovButton* whole_;
};

}  // namespace QovVovividir
