/*
 * Starts the private test on a press and mirrors the studio's state. The press itself changes
 * neither the title nor whether the button is enabled; both follow once `read` has taken the two
 * flags and `present` applies them.
 */
#include "QovVovividir/ThisSunday/Page/TestPrivatelyButton.h"

#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

TestPrivatelyButton::TestPrivatelyButton(Studio::Rig& rig, QWidget* parent)
    : QovButton(idleTitle, QovButtonStyle{.kind = QovButtonStyle::Kind::secondary, .height = 44},
                parent),
      rig_(rig) {
  setObjectName(QStringLiteral("sunday.testprivately"));
  setToolTip(QString::fromUtf8(help));
  connect(this, &QAbstractButton::clicked, this, [this] { rig_.sunday().testPrivately(seconds); });
  observations_.follow(
      rig_.main(), [this] { read(); }, [this] { present(); });
}

// Ends the observations before the flags that `read` writes are gone.
TestPrivatelyButton::~TestPrivatelyButton() { observations_.endAll(); }

void TestPrivatelyButton::read() {
  testing_ = rig_.sunday().isTestingPrivately();
  live_ = rig_.session().isLive();
}

void TestPrivatelyButton::present() {
  setText(QString::fromUtf8(testing_ ? testingTitle : idleTitle));
  // Either flag alone disables the button; with only `live_` set it keeps the idle title.
  setEnabled(!testing_ && !live_);
}

}  // namespace QovVovividir
