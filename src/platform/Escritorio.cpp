/*
 * Turns addresses and file paths into things the desktop can open. DireccionSegura filters an
 * address, and AbrirDireccion opens only what it lets through. The Orden* functions only build a
 * program, its arguments and its folder; IniciarSinEsperar then starts one detached, with no shell
 * between.
 */
#include "platform/Escritorio.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

QString DireccionSegura(const QString &direccion)
{
    QString d = direccion.trimmed();
    if (d.isEmpty())
        return QString();
    if (d.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        d.prepend(QLatin1String("http://"));
    // StrictMode makes a malformed address invalid instead of being repaired.
    const QUrl url(d, QUrl::StrictMode);
    if (!url.isValid())
        return QString();
    const QString esquema = url.scheme().toLower();
    if (esquema == QLatin1String("mailto")) {
        if (url.path().isEmpty())
            return QString();
        // The query can ask the mail program for more than an address
        // (attach=, body=): only the address goes.
        QUrl direccionSola(url);
        direccionSola.setQuery(QString());
        return direccionSola.toString();
    }
    if (esquema != QLatin1String("http") && esquema != QLatin1String("https")
        && esquema != QLatin1String("ftp"))
        return QString();
    // A scheme with no host, such as "http:page", is refused.
    if (url.host().isEmpty())
        return QString();
    return d;
}

bool AbrirDireccion(const QString &direccion)
{
    const QString d = DireccionSegura(direccion);
    if (d.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl(d, QUrl::StrictMode));
}

namespace {

QString Terminal()
{
    // Tried in this order; an unset TERMINAL is skipped.
    for (const QString &candidato :
         {QStringLiteral("x-terminal-emulator"), qEnvironmentVariable("TERMINAL"), QStringLiteral("xterm")}) {
        if (candidato.isEmpty())
            continue;
        const QString ruta = QStandardPaths::findExecutable(candidato);
        if (!ruta.isEmpty())
            return ruta;
    }
    // Returned even when not found, so starting it then fails in IniciarSinEsperar.
    return QStringLiteral("xterm");
}

} // namespace

Orden OrdenEditorTexto(const QString &archivo)
{
    return {QStringLiteral("xdg-open"), {archivo}, QString()};
}

Orden OrdenNavegadorArchivos(const QString &carpeta)
{
    return {QStringLiteral("xdg-open"), {carpeta}, QString()};
}

Orden OrdenTerminal(const QString &carpeta)
{
    return {Terminal(), {}, carpeta};
}

Orden OrdenEditorConsola(const QString &archivo)
{
    QString editor = qEnvironmentVariable("VISUAL");
    // A VISUAL of blanks only counts as unset.
    if (editor.trimmed().isEmpty())
        editor = qEnvironmentVariable("EDITOR");
    // The variable may carry arguments: "vim -u NONE" gives three parts.
    QStringList partes = QProcess::splitCommand(editor);
    if (partes.isEmpty())
        partes = {QStringLiteral("nano")};
    // The terminal runs what follows "-e", as in: xterm -e nano file.
    QStringList args{QStringLiteral("-e")};
    args += partes;
    args += archivo;
    // The editor starts in the file's own folder.
    return {Terminal(), args, QFileInfo(archivo).absolutePath()};
}

bool IniciarSinEsperar(const Orden &orden)
{
    if (orden.programa.isEmpty())
        return false;
    return QProcess::startDetached(orden.programa, orden.argumentos, orden.carpeta);
}
