#include "DesktopShell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

#include "common/Text.h"

namespace ressona::linux_ground {

// A file that exists opens as a local file; anything else ("https://…", "www.…",
// "mailto:…") is taken as the user would type it into a browser.
void DesktopShell::Open(const std::string& target) {
  QString text = QString::fromStdString(AnsiToUtf8(target));
  QFileInfo file(text);
  QUrl url = file.exists() ? QUrl::fromLocalFile(file.absoluteFilePath())
                           : QUrl::fromUserInput(text, QDir::currentPath());
  QDesktopServices::openUrl(url);
}

void DesktopShell::ShowErrorBox(const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Ressona"),
                  QString::fromStdString(AnsiToUtf8(text)), QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  // Without a window manager nothing gives the box the keyboard; ask for it once it is up.
  QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
  box.exec();
}

void DesktopShell::ShowNotice(const std::string& text) {
  auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Ressona"),
                              QString::fromStdString(AnsiToUtf8(text)), QMessageBox::Ok);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->setDefaultButton(QMessageBox::Ok);
  box->setEscapeButton(QMessageBox::Ok);
  box->show();
  // As for the error box: without a window manager nothing else gives it the keyboard.
  box->activateWindow();
}

}  // namespace ressona::linux_ground
