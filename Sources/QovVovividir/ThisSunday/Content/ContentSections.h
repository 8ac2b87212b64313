#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Files/Url.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/ThisSunday/Content/ContentBackgrounds.h"
#include "QovVovividir/ThisSunday/Content/CountdownClock.h"
#include "SceneCore/Scene/Model/CountdownEnd.h"
#include "StreamBase/SceneID.h"
#include "Studio/Setup/SundayActions.h"
#include "Studio/Setup/SundayCheck.h"

class QLabel;

namespace Studio {
class Rig;
}  // namespace Studio

namespace QovVovividir {

class BorderlessMenuButton;
class ClockTimeEdit;
class ContentSection;
class InnerList;
class OneLineText;
class QovButton;
class SlidesStrip;
class ThisSundayModel;

// The This Sunday screen's "What will be on screen" panel: across every part of the order of
// service, the sermon's slides, when the countdown reaches zero and its design, the names on
// screen and the pictures behind the parts, each changed here in one place. It keeps nothing of
// its own but the background waiting for its removal to be confirmed: everything shown is read
// from the studio again at each change, every button is one call on it or one flag of the
// screen's model, whose sheets the screen opens. Main queue only; the rig and the model outlive
// the panel.
class ContentSections final : public QWidget {
 public:
  ContentSections(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent = nullptr);
  ~ContentSections() override;
  ContentSections(const ContentSections&) = delete;
  ContentSections& operator=(const ContentSections&) = delete;

  // The background whose removal is asked, and the question while it is open.
  const std::optional<ContentBackground>& removing() const { return removing_; }
  QMessageBox* removalQuestion() const { return question_; }

  static constexpr const char* slidesPrompt = "Choose this Sunday's slides as pictures, in order";

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // One part as the add-background menu offers it: its name, or its type when unnamed.
  struct PartEntry {
    StreamBase::SceneID id;
    std::string title;
    bool operator==(const PartEntry&) const = default;
  };
  // Everything the panel shows, read from the studio at once.
  struct Read {
    std::optional<std::vector<Platform::Url>> slides;
    bool hasWorkspace = false;
    bool deckChosen = false;
    std::optional<SceneCore::CountdownEnd> countdown;
    ClockTime time;
    std::optional<Studio::SundayCheck> countdownCheck;
    std::string designName;
    std::vector<Studio::SundayActions::Name> names;
    std::vector<PartEntry> parts;
    std::vector<ContentBackground> backgrounds;
  };

  void read();
  void present();

  QWidget* makeHeader();
  ContentSection* makeSlides();
  ContentSection* makeCountdown();
  ContentSection* makeNames();
  ContentSection* makeBackgrounds();
  QovButton* makeButton(const char* title, const char* identifier, QWidget* parent);
  // A line of the panel's own words in the secondary colour.
  static QLabel* note(const QString& text, QWidget* parent);

  void presentSlides();
  void chooseSlides();
  void presentCountdown();
  void presentNames();
  void presentBackgrounds();
  void addBackground(const StreamBase::SceneID& part);
  void askRemoval(const ContentBackground& background);
  // The list's rows become one for each of those, reusing the rows it has.
  static void showRows(std::vector<EditableRow*>& rows, std::vector<EditableRow::Inputs> inputs,
                       InnerList& list);

  Studio::Rig& rig_;
  ThisSundayModel& model_;
  Read read_;

  ContentSection* slides_;
  QovButton* deck_;
  QovButton* chooseSlides_;
  QovButton* noSlides_;
  SlidesStrip* strip_;

  ContentSection* countdown_;
  ClockTimeEdit* time_;
  QovButton* design_;
  QLabel* noCountdown_;
  QWidget* line_;
  OneLineText* lineTitle_;
  QLabel* lineSentence_;
  QovButton* toStart_;

  ContentSection* names_;
  InnerList* nameList_;
  QLabel* noNames_;
  std::vector<EditableRow*> nameRows_;
  std::optional<std::vector<Studio::SundayActions::Name>> shownNames_;

  ContentSection* backgrounds_;
  BorderlessMenuButton* addBackground_;
  QLabel* noBackgrounds_;
  InnerList* backgroundList_;
  std::vector<EditableRow*> backgroundRows_;
  std::optional<std::vector<ContentBackground>> shownBackgrounds_;
  std::optional<ContentBackground> removing_;
  QPointer<QMessageBox> question_;

  Observations observations_;
};

}  // namespace QovVovividir
