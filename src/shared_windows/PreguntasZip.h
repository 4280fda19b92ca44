#pragma once
// The two questions of a ZIP extraction as the platform's standard boxes,
// with their built-in English texts.
#include "core/Zip.h"

#include <QString>

// The message box "Overwrite <archivo>?" with Yes, No and Cancel.
RespuestaReemplazo CajaReemplazo(const QString &archivo);

// The input box asking for a password (typing hidden); empty when
// cancelled.
QString CajaClave();
