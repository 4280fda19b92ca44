#pragma once
// A small program folder with the four data files, and one real writer of
// each: the exit's selection (Kelvan.cfg), a ROM's parameters (Kelvan.rom),
// step 2's save (Kelvan.emu) and step 1's system address (Kelvan.sye). A
// writer's `n` tells its versions apart: Esperado gives the file it leaves.
#include "core/Configuracion.h"
#include "core/EdicionCatalogoPaso1.h"
#include "core/EdicionRom.h"
#include "core/GrabarEmulador.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "ayuda_catalogo.h"

inline QStringList LineasBase(const QString &archivo)
{
    if (archivo == QLatin1String("Kelvan.cfg"))
        return LineasConfiguracionPorDefecto(QStringLiteral("KV-ENG.LNG"));
    if (archivo == QLatin1String("Kelvan.rom"))
        return {"Parametros especificos", "'", "NES", "'", "[EOF]"};
    if (archivo == QLatin1String("Kelvan.emu"))
        return {"' configured", "-NES",  "WEB1=http://nes", "*.NES", "'",
                "+FCEUX",       "WEB2=", "EXE=/emu/fceux",  "XDI=0", "ROM=/roms/",
                "IMG=",         "PAR1=", "PAR2=",           Cierre,  "[EOF]"};
    return {"' catalogue", "-NES", "WEB1=http://nes", "*.NES", "'", "+FCEUX", "WEB2=", Cierre, "[EOF]"};
}

inline const QStringList &ArchivosDatos()
{
    static const QStringList archivos{"Kelvan.cfg", "Kelvan.emu", "Kelvan.rom", "Kelvan.sye"};
    return archivos;
}

// `carpeta` ends with "/".
inline void PrepararDatos(const QString &carpeta)
{
    for (const QString &a : ArchivosDatos())
        EscribirLineas(carpeta + a, LineasBase(a));
}

// A program folder of its own for each test case.
class CarpetaDePrueba
{
public:
    // A new folder with the four data files (the last one goes); its path
    // ends with "/", empty when it could not be made.
    QString Nueva()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid())
            return QString();
        const QString carpeta = m_dir->path() + QLatin1Char('/');
        PrepararDatos(carpeta);
        return carpeta;
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// The lines `archivo` holds after EscribirVersion(.., archivo, n).
inline QStringList Esperado(const QString &archivo, int n)
{
    QStringList l = LineasBase(archivo);
    const QString v = QString::number(n);
    if (archivo == QLatin1String("Kelvan.cfg")) {
        l[11] = QStringLiteral("LastSisUsed = ") + v;
        l[12] = QStringLiteral("LastEmuUsed = ") + v;
    } else if (archivo == QLatin1String("Kelvan.rom")) {
        l.insert(1, QStringLiteral("GAME,NES,FCEUX,-p") + v);
    } else if (archivo == QLatin1String("Kelvan.emu")) {
        l[7] = QStringLiteral("EXE=/emu/v") + v;
    } else {
        l[2] = QStringLiteral("WEB1=http://v") + v;
    }
    return l;
}

// Writes version `n` of `archivo` through the program's own writer of that
// file; true when the writer reported success.
inline bool EscribirVersion(const QString &carpeta, const QString &archivo, int n)
{
    const QString v = QString::number(n);
    const QString ruta = carpeta + archivo;
    if (archivo == QLatin1String("Kelvan.cfg"))
        return GuardarUltimaSeleccion(ruta, n, n);
    if (archivo == QLatin1String("Kelvan.rom")) {
        const RegistroParametros r{QStringLiteral("GAME"), QStringLiteral("NES"), QStringLiteral("FCEUX"),
                                   QStringLiteral("-p") + v};
        return EditarBaseDatos(ruta, [&](QStringList &l) { return CambiarParametros(l, r); })
               == EstadoEdicion::Cambiada;
    }
    if (archivo == QLatin1String("Kelvan.emu")) {
        DatosGrabacion d;
        d.Sistema = QStringLiteral("NES");
        d.LineaSistema = QStringLiteral("-NES");
        d.Registro.Nombre = QStringLiteral("FCEUX");
        d.Registro.LineaWEB = QStringLiteral("WEB2=");
        d.Registro.Valores.EXE = QStringLiteral("/emu/v") + v;
        d.Registro.Valores.XDI = QStringLiteral("0");
        d.Registro.Valores.ROM = QStringLiteral("/roms/");
        return GrabarEmulador(ruta, GrabarReemplazar, d) == ResultadoEdicion::Hecha;
    }
    return CambiarWebSistemaEnArchivos(carpeta, QStringLiteral("NES"), QStringLiteral("http://v") + v, false)
           == ResultadoEdicion::Hecha;
}

// The permission bits of a file (a link's own target's when it is one).
inline QFile::Permissions Modo(const QString &ruta)
{
    return QFileInfo(ruta).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

// An octal mode as Qt's owner, group and other permissions.
inline QFile::Permissions Permisos(int modo)
{
    QFile::Permissions q;
    const QFile::Permission bits[9] = {QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner,
                                       QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup,
                                       QFile::ReadOther, QFile::WriteOther, QFile::ExeOther};
    for (int i = 0; i < 9; ++i)
        if (modo & (0400 >> i))
            q |= bits[i];
    return q;
}
