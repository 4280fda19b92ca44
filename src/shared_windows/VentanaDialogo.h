#pragma once
// What the options, utilities and about dialogs share beyond every skinned
// dialog: a system menu and close button, the program's icon, and their
// label colours.
#include "shared_windows/Formulario.h"

class VentanaDialogo : public Formulario
{
    Q_OBJECT

public:
    // `anchoTwips` x `altoTwips` is the client area.
    VentanaDialogo(const char *nombre, int anchoTwips, int altoTwips, QWidget *propietario);

protected:
    // Label colours of these dialogs: headings white, remarks pale yellow,
    // captions under the picture buttons pale green.
    static constexpr quint32 ColorTitulo = 0xFFFFFF;
    static constexpr quint32 ColorAviso = 0xC0FFFF;
    static constexpr quint32 ColorBoton = 0xC0FFC0;
};
