#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>

#include <vector>

namespace ViewTests {

// A file manager on the test's own bus that notes the items it is asked to show.
class NotingFileManager final : public QDBusVirtualObject {
 public:
  std::vector<QStringList> shown;

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.member() != QStringLiteral("ShowItems") || message.arguments().size() != 2) {
      return false;
    }
    shown.push_back(message.arguments().at(0).toStringList());
    connection.send(message.createReply());
    return true;
  }
  QString introspect(const QString&) const override { return {}; }
};

}  // namespace ViewTests
