#pragma once
// The [Filters] section of Kelvan.cfg as the advanced options write it: the
// folder names hidden from folder-layout ROM lists, one per line.
#include <QString>
#include <QStringList>

// The names of a comma-separated filter text: split at every ",", each
// piece upper-cased character by character with its blanks kept; empty
// pieces and pieces of blanks only are skipped. At most MaxFiltros names (the settings reader's
// limit), the first ones.
QStringList NombresFiltros(const QString &texto);

// Rewrites the settings file: every line up to and including the first one
// whose first nine characters are "[Filters]" stays, then the names of
// `texto` (NombresFiltros), an empty line and "[EOF]"; nothing after the old
// "[Filters]" line is kept. A file without a "[Filters]" line is left as it
// is and false is returned; so it is when the write fails.
bool ReescribirFiltros(const QString &ruta, const QString &texto, QString *error = nullptr);
