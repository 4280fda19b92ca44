#pragma once
// Fonts and colours of the forms. The forms were laid out for 96 dots per
// inch, so fonts are given in pixels and keep their designed room on any
// screen (8.25 pt = 11 px, 9 pt = 12 px, 9.75 pt = 13 px).
#include <QFont>

class QWidget;

// Arial, or a face of about its width; where none is installed, condensed
// DejaVu Sans keeps the captions within their room.
QFont FuenteArial();

QFont FuenteTerminal();

QFont FuenteCourier();

// Text colour (0x00BBGGRR) of a label or text box.
void ColorTexto(QWidget *control, quint32 color);

// Background colour (0x00BBGGRR), painted by the control itself.
void ColorFondo(QWidget *control, quint32 color);
