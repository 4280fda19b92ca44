#pragma once
// What the options, utilities and about dialogs share beyond every skinned
// dialog: a system menu and close button, the program's icon, and the way
// it unloads itself.
#include "shared_windows/Formulario.h"

#include <functional>

class VentanaDialogo : public Formulario
{
    Q_OBJECT

public:
    // `anchoTwips` x `altoTwips` is the client area.
    VentanaDialogo(const char *nombre, int anchoTwips, int altoTwips, QWidget *propietario);

    // Unloads the window: ends its modal run and deletes it once control is
    // back in the event loop. `alDescargar` (set by the accessor) forgets it
    // at once, so the next use loads a fresh one.
    void Descargar();

protected:
    // Label colours of these dialogs: headings white, remarks pale yellow,
    // captions under the picture buttons pale green.
    static constexpr quint32 ColorTitulo = 0xFFFFFF;
    static constexpr quint32 ColorAviso = 0xC0FFFF;
    static constexpr quint32 ColorBoton = 0xC0FFC0;

public:
    // Called once by Descargar, before the window goes.
    std::function<void()> alDescargar;

private:
    bool m_descargado = false;
};
