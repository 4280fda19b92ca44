#pragma once
// Helpers for the tests that run a shown main window over a program folder.

#include "core/Modulo.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"

#include <QComboBox>
#include <QTest>

// Unloads every window and starts a fresh main window over the program
// folder `programa`, shown: `p` is that window (null when the start failed).
inline void AbrirPortada(const QString &programa, Portada *&p)
{
    p = nullptr;
    DescargarFormularios();
    Modulo &m = NuevoModulo();
    m.DirectorioPrograma = programa;
    QCOMPARE(portada()->Form_Load(), 0);
    p = portada();
    QVERIFY(QTest::qWaitForWindowExposed(p));
}

// The user's pick of `texto` in a drop-down list (an empty text picks
// nothing).
inline void Elegir(QComboBox *lista, const QString &texto)
{
    if (texto.isEmpty()) {
        lista->setCurrentIndex(-1);
        return;
    }
    const int i = lista->findText(texto, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    QVERIFY2(i >= 0, qPrintable(texto));
    lista->setCurrentIndex(i);
    emit lista->activated(i);
}
