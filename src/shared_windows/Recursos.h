#pragma once

#include <QPixmap>
#include <QString>

// Registers the skin's compiled-in pictures (they live in a static library,
// so nothing else pulls them in). Safe to call more than once.
void IniciarRecursosSkin();

// Starts decoding the skin's pictures on threads of their own, so that the
// first picture asked for is ready sooner. Safe to call more than once.
void EmpezarSkin();

// The skin picture ":/skin/<nombre>.png"; a null pixmap when the skin has no
// such picture.
QPixmap PixmapSkin(const QString &nombre);

// A control's picture in one window: ":/skin/<ventana>_<nombre>.png" where the
// skin has a picture of that name for that window, else PixmapSkin(nombre).
QPixmap PixmapSkin(const QString &ventana, const QString &nombre);

class QCursor;

// The skin's mouse pointers; the platform's own pointer when the skin lacks one.
QCursor CursorLupa();   // the snapshot while a zoom factor is chosen
QCursor CursorEnlace(); // the web links
QCursor CursorMover();  // the title picture that drags the window
