#pragma once

#include <QDesktopServices>
#include <QString>
#include <QTextBrowser>
#include <QUrl>

#include <string>
#include <utility>
#include <vector>

namespace ViewTests {

// Takes the addresses handed to the desktop instead of opening them: Qt calls the relay's
// "anchorClicked" signal with each address of the schemes given.
struct OpenedAddresses {
  QTextBrowser relay;
  std::vector<std::string> addresses;
  std::vector<QString> schemes;

  explicit OpenedAddresses(std::vector<QString> taken) : schemes(std::move(taken)) {
    QObject::connect(&relay, &QTextBrowser::anchorClicked, [this](const QUrl& address) {
      addresses.push_back(address.toString().toStdString());
    });
    for (const QString& scheme : schemes) {
      QDesktopServices::setUrlHandler(scheme, &relay, "anchorClicked");
    }
  }
  ~OpenedAddresses() {
    for (const QString& scheme : schemes) QDesktopServices::unsetUrlHandler(scheme);
  }
  OpenedAddresses(const OpenedAddresses&) = delete;
  OpenedAddresses& operator=(const OpenedAddresses&) = delete;
};

}  // namespace ViewTests
