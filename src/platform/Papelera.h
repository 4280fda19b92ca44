#pragma once
// Sending files and folders to the desktop's trash.
#include <QString>

// Moves `ruta` (a file, a folder or a link) to the trash. True only when it
// really went there: it no longer exists under its old name and the trash
// holds it under an absolute path.
bool EnviarAPapelera(const QString &ruta, QString *motivo = nullptr);
