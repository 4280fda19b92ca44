#pragma once
// Fonts and colours of the windows. The layouts count 15 twips to a pixel,
// that is 96 dots per inch, so fonts are given in pixels and fill the same
// room on any screen (8.25 pt = 11 px, 9 pt = 12 px, 9.75 pt = 13 px).
#include <QFont>

#include <initializer_list>

class QLabel;
class QWidget;

// Arial, or a face of about its width; where none is installed, condensed
// DejaVu Sans keeps the captions within their room.
QFont FuenteArial();

// Terminal, or a monospaced face in its place (DejaVu Sans Mono a pixel
// smaller, so that the count line's text stays within its height).
QFont FuenteTerminal();

// Courier New, or a face of its metrics; where none is installed, DejaVu
// Sans Mono a pixel smaller keeps the notices' lines within their room.
QFont FuenteCourier();

// Fits the captions of `ventana`: where a label's text does not fit the
// label in the font it was made with, that font is narrowed, down to four
// fifths of its width, until it does (a word-wrapped label within its
// height); a label whose text fits keeps its font. The labels in `excepto`
// (names, counts, messages that change while the window is open) are left
// as they are. Run it again whenever the captions change.
void EncajarTextos(QWidget *ventana, std::initializer_list<const QWidget *> excepto = {});

// Fits one label's caption as EncajarTextos does: for a label left out there
// whose text is, for a while, a caption.
void EncajarTexto(QLabel *etiqueta);

// Gives a label that EncajarTexto fitted the font it was made with back.
void FuenteDisenada(QLabel *etiqueta);

// Text colour (0x00BBGGRR) of a label or text box.
void ColorTexto(QWidget *control, quint32 color);

// Background colour (0x00BBGGRR), painted by the control itself.
void ColorFondo(QWidget *control, quint32 color);
