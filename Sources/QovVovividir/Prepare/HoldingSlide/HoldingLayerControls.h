#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "SceneCore/Scene/Model/LayerContent.h"
#include "StreamBase/LayerID.h"

namespace Platform {
class MainQueue;
}  // namespace Platform
namespace Studio {
class StackEditor;
}  // namespace Studio

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace QovVovividir {

class SegmentedChoice;
class WordColourSwatch;

// The controls of one Holding slide layer, given the Holding slide's editor, the layer and,
// when the screen offers one, how to add pictures from the library to a slideshow.
std::unique_ptr<QWidget> makeHoldingLayerControls(Platform::MainQueue& main,
                                                  Studio::StackEditor& editor,
                                                  const StreamBase::LayerID& layer,
                                                  std::function<void()> addFromLibrary);

// The inspector of one layer of the Holding slide ("holding.content"), a column 8 pt apart.
// A slideshow: "SLIDESHOW", and with two pictures or more the seconds each stays
// ("holding.seconds") and Fade or Cut ("holding.fades"); a row per picture, its file's name and,
// with two or more, its remove button ("holding.picture.<position from 0>.remove"); "Add from
// this computer" ("holding.addpictures") and, when offered, "Add from Brevane"
// ("holding.addlibrary"). Words: "WORDS", the text ("holding.words.text", sent on Return only),
// "Press Return to show it." while the field and the layer differ, the size ("holding.words.size")
// and six round colour swatches ("holding.words.colour.<name in lower case>"). Any other layer,
// or one gone: nothing.
//
// The controls keep only the text being typed: what they show is read from the editor again at
// every change of the show, and every change is one edit through the editor, whose refusal the
// studio says; a refused choice springs back. Main queue only; the editor outlives the controls.
class HoldingLayerControls final : public QWidget {
 public:
  using Chosen = std::function<void(std::vector<std::filesystem::path>)>;

  HoldingLayerControls(Platform::MainQueue& main, Studio::StackEditor& editor,
                       StreamBase::LayerID layer, std::function<void()> addFromLibrary,
                       QWidget* parent = nullptr);
  ~HoldingLayerControls() override;

  // Another layer: the field is filled from it when it holds words, and keeps its text when not.
  void setLayer(StreamBase::LayerID layer);
  const StreamBase::LayerID& layer() const { return layer_; }
  Studio::StackEditor& editor() const { return editor_; }
  const std::function<void()>& addFromLibrary() const { return addFromLibrary_; }
  // The text typed and not yet sent.
  const QString& typed() const { return text_; }

  // Asks for picture files over `over`'s window, several or one, no folders; `chosen` gets them
  // in the dialog's order, and is not called when the operator cancels or chooses nothing.
  static void choosePictures(QWidget* over, bool several, Chosen chosen);
  // The image types the chooser offers, as the MIME database names them.
  static QStringList pictureTypes();

  static constexpr const char* hint = "Press Return to show it.";
  static constexpr const char* placeholder = "We'll be right back";

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // What the column holds now, so that a change of the same content keeps its widgets.
  enum class Shape { empty, slideshow, words };

  // The field from the layer's words; nothing for any other content.
  void load();
  void read();
  void present();
  void showSlideshow(const SceneCore::Slideshow& show);
  void showWords(const SceneCore::Words& words);
  void clear();

  // The slideshow's parts: the seconds and Fade or Cut with two pictures or more; the rows.
  void makeSlideshow();
  void showTiming(const SceneCore::Slideshow& show);
  void showPictureRows(const SceneCore::Slideshow& show);
  void makeWords();
  void showHint();
  // After an edit: what the editor holds now, shown at once, so a refused choice springs back.
  void springBack();
  const SceneCore::Slideshow* slideshow() const;
  const SceneCore::Words* words() const;

  Platform::MainQueue& main_;
  Studio::StackEditor& editor_;
  StreamBase::LayerID layer_;
  const std::function<void()> addFromLibrary_;
  QString text_;
  bool loaded_ = false;
  // The layer's content as last read.
  std::optional<SceneCore::LayerContent> content_;
  QVBoxLayout* column_ = nullptr;
  Shape shape_ = Shape::empty;
  // Slideshow.
  QWidget* timing_ = nullptr;
  QComboBox* seconds_ = nullptr;
  SegmentedChoice* fades_ = nullptr;
  QVBoxLayout* pictureRows_ = nullptr;
  std::optional<std::vector<Platform::Url>> shownPictures_;
  // Words.
  QLineEdit* field_ = nullptr;
  QLabel* hint_ = nullptr;
  SegmentedChoice* size_ = nullptr;
  std::vector<WordColourSwatch*> swatches_;
  Observations observations_;
};

}  // namespace QovVovividir
