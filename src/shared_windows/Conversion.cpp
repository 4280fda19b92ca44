/*
 * Turns a 0x00BBGGRR value into a QColor. A value with the top bit set is a system colour, chosen
 * by its low byte from the application palette. Any other value is split into its red, green and
 * blue bytes.
 */
#include "shared_windows/Conversion.h"

#include <QGuiApplication>
#include <QPalette>

QColor ColorBBGGRR(quint32 bbggrr)
{
    if (bbggrr & 0x80000000u) {
        const QPalette pal = QGuiApplication::palette();
        // Only the low byte picks the role; bits 8 to 30 of a system value are ignored, and any
        // index without a case falls to the window colour.
        switch (bbggrr & 0xFFu) {
        case 0x01:
            return pal.color(QPalette::Window); // desktop
        case 0x05:
            return pal.color(QPalette::Base); // window background
        case 0x06:
            return pal.color(QPalette::Dark); // window frame
        case 0x07:
            return pal.color(QPalette::Text); // menu text
        case 0x08:
            return pal.color(QPalette::Text); // window text
        case 0x0D:
            return pal.color(QPalette::Highlight);
        case 0x0E:
            return pal.color(QPalette::HighlightedText);
        case 0x0F:
            return pal.color(QPalette::Button); // button face
        case 0x11:
            return pal.color(QPalette::Disabled, QPalette::Text);
        case 0x12:
            return pal.color(QPalette::ButtonText);
        case 0x18:
            return pal.color(QPalette::ToolTipBase);
        default:
            return pal.color(QPalette::Window);
        }
    }
    // Red is the lowest byte: 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}
