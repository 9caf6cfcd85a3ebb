#include "WidgetLook.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPalette>
#include <QStringList>
#include <QWidget>
#include <cstdlib>

#include "common/Text.h"

namespace ressona::linux_ground {

namespace {

// Windows shows disabled text in this grey (GrayText).
constexpr std::uint32_t kGrayText = 0x6D6D6D;

// Faces that stand in for a Windows face missing here, narrowest first. "MS Sans Serif" is a
// narrow face: the forms' captions were laid out for its widths, and a normal-width sans
// cuts the longer ones off at the designed sizes.
QStringList StandIns(const QString& wanted) {
  if (wanted.compare(QStringLiteral("MS Sans Serif"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Nimbus Sans Narrow"),
            QStringLiteral("Liberation Sans")};
  return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}

QString InstalledFamily(const QString& wanted) {
  if (QFontDatabase::hasFamily(wanted)) return wanted;
  for (const QString& family : StandIns(wanted))
    if (QFontDatabase::hasFamily(family)) return family;
  return QStringLiteral("Sans Serif");
}

}  // namespace

QFont ToQFont(const ui::Font& font) {
  QFont result(InstalledFamily(QString::fromStdString(AnsiToUtf8(font.name))));
  result.setBold(font.bold);
  if (font.height < 0) {
    result.setPixelSize(-font.height);
  } else if (font.height > 0) {
    // A positive height is the whole cell; scale the character height to fit it.
    result.setPixelSize(font.height);
    int cell = QFontMetrics(result).height();
    if (cell > font.height) result.setPixelSize(std::max(1, font.height * font.height / cell));
  }
  return result;
}

QColor ToQColor(std::uint32_t rgb) {
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QString CaptionText(const std::string& caption) {
  return QString::fromStdString(AnsiToUtf8(caption));
}

QString PlainCaptionText(const std::string& caption) {
  std::string plain;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return CaptionText(plain);
}

void ApplyLook(QWidget& widget, const ui::Font& font, std::uint32_t background) {
  widget.setFont(ToQFont(font));
  // Only the roles set here are the widget's own; the rest follow its parent. The text
  // colour holds while the control is enabled; a disabled one greys its text.
  QPalette palette;
  QColor text = ToQColor(font.color);
  QColor grey = ToQColor(kGrayText);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Active, role, text);
    palette.setColor(QPalette::Inactive, role, text);
    palette.setColor(QPalette::Disabled, role, grey);
  }
  bool ownBackground = background != ui::kButtonFace;
  if (ownBackground) {
    palette.setColor(QPalette::Window, ToQColor(background));
    palette.setColor(QPalette::Base, ToQColor(background));
  }
  widget.setPalette(palette);
  widget.setAutoFillBackground(ownBackground);
}

}  // namespace ressona::linux_ground
