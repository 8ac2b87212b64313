/*
 * Builds the bar over the layer list and fills it from a Shown value. The constructor makes the
 * badge, switch and buttons once; setShown() then only changes their visibility and content.
 * Clicks do not touch the Shown value: they go to the rig's layers, its switcher or the live
 * model, and the outcome shows here when the owner calls setShown() again.
 */
#include "QovVovividir/Layers/List/LayersHeader.h"

#include <QHBoxLayout>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Controls/StackedButton.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Kit/Marks/KeyCap.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Layers/List/ListSwitch.h"

namespace QovVovividir {

namespace {

constexpr QovButtonStyle headerButton{QovButtonStyle::Kind::secondary, 32, false};

QString text(const std::string& value) { return QString::fromStdString(value); }

// The visible words are separate widgets on the button's face, so the accessible name is set on
// the button itself. The click handler keeps a reference to the switcher, which must outlive the
// button.
QWidget* clearAllButton(Studio::Switcher& switcher) {
  auto* button = new StackedButton(headerButton, 0);
  button->setObjectName(QStringLiteral("layers.clearall"));
  button->setAccessibleName(QStringLiteral("Clear all"));
  auto* face = new QWidget;
  auto* row = new QHBoxLayout(face);
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(6);
  const QColor title = button->buttonStyle().titleColour();
  row->addWidget(new SymbolView("xmark", title, QSize(12, 12)), 0, Qt::AlignVCenter);
  row->addWidget(new OneLineText(QStringLiteral("Clear all"), Theme::controlTitle(), title, 1), 0,
                 Qt::AlignVCenter);
  row->addWidget(new KeyCap(QStringLiteral("Esc")), 0, Qt::AlignVCenter);
  button->addToFace(face);
  QObject::connect(button, &QAbstractButton::clicked, button, [&switcher] { switcher.clearAll(); });
  return button;
}

}  // namespace

LayersHeader::LayersHeader(Studio::Rig& rig, LiveModel& model, QWidget* parent)
    : QWidget(parent),
      recordingOnly_(new Badge(QString(), Theme::control(), Theme::secondaryText())),
      switch_(new ListSwitch([&layers = rig.layers()](bool next) { layers.showList(next); })) {
  recordingOnly_->setObjectName(QStringLiteral("layers.recordingonly"));
  // The badge and the switch stay hidden until setShown() brings a value for them.
  recordingOnly_->hide();
  switch_->hide();

  auto* add = new QovButton("Add layer", headerButton);
  add->setObjectName(QStringLiteral("layers.add"));
  add->setSymbol("plus", false);
  QObject::connect(add, &QAbstractButton::clicked, this, [&model] { model.addLayer.set(true); });

  auto* header = new PanelHeader(
      QStringLiteral("Layers"), PanelHeader::Detail{QString(), QStringLiteral("layers.scene")},
      {recordingOnly_, switch_, add, clearAllButton(rig.switcher())}, this);
  // The scene label is made inside PanelHeader, so it is looked up by the object name handed over
  // in the Detail above. The cast gives null if no such text is found, and setShown() then skips
  // the name.
  scene_ = dynamic_cast<OneLineText*>(header->findChild<QWidget*>(QStringLiteral("layers.scene")));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(header);
}

void LayersHeader::setShown(const Shown& shown) {
  // shown_ starts empty and an empty optional equals no Shown, so the first call goes through;
  // later calls with equal content touch no widget.
  if (shown_ == shown) return;
  shown_ = shown;
  if (scene_ != nullptr) {
    scene_->setVisible(shown.scene.has_value());
    scene_->setText(text(shown.scene.value_or(std::string())));
  }
  recordingOnly_->setVisible(shown.recordingOnly.has_value());
  if (shown.recordingOnly) {
    recordingOnly_->setContent(text(*shown.recordingOnly).toUpper(),
                               Badge::look(Theme::control(), Theme::secondaryText()));
  }
  switch_->setVisible(shown.choice.has_value());
  if (shown.choice) {
    switch_->setScenes(text(shown.choice->first), text(shown.choice->second), shown.listsNext);
  }
}

}  // namespace QovVovividir
