#include "DesktopShell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <QMessageBox>
#include <QRegularExpression>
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

std::string DesktopShell::AskSaveFileName(const std::string& title,
                                          const std::vector<std::string>& filters) {
  QStringList kinds;
  for (const std::string& filter : filters) kinds << QString::fromStdString(AnsiToUtf8(filter));
  QFileDialog dialog(nullptr, QString::fromStdString(AnsiToUtf8(title)));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(kinds);
  // Qt's own dialog under every platform theme, so it behaves alike on every desktop.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // A name typed without an extension takes the one of the kind chosen in the list.
  auto suffixOf = [](const QString& kind) {
    qsizetype star = kind.indexOf(QStringLiteral("*."));
    return star < 0 ? QString() : kind.mid(star + 2).section(QRegularExpression("[ ;)]"), 0, 0);
  };
  if (!kinds.isEmpty()) dialog.setDefaultSuffix(suffixOf(kinds.front()));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&](const QString& kind) { dialog.setDefaultSuffix(suffixOf(kind)); });
  QTimer::singleShot(0, &dialog, [&dialog] { dialog.activateWindow(); });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return Utf8ToAnsi(dialog.selectedFiles().front().toStdString());
}

}  // namespace ressona::linux_ground
