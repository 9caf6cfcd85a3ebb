#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "ui/Control.h"

class QWidget;

namespace ressona::linux_ground {

// How the form library's fonts, colours and captions look on Qt widgets.

// The font's face when installed, else a stand-in of close widths ("MS Sans Serif" becomes a
// narrow sans); a negative height is the character height in pixels.
QFont ToQFont(const ui::Font& font);
QColor ToQColor(std::uint32_t rgb);
// A Windows-1252 caption as UTF-8; "&" keeps marking the mnemonic, as it does in Qt.
QString CaptionText(const std::string& caption);
// A caption for a widget that shows "&" literally: the marks go, "&&" becomes "&".
QString PlainCaptionText(const std::string& caption);
// Font, text colour and (unless it is the button face that every parent shows)
// background colour.
void ApplyLook(QWidget& widget, const ui::Font& font, std::uint32_t background);

}  // namespace ressona::linux_ground
