#include "core/Reescritura.h"

#include "core/Texto.h"
#include "platform/ArchivoSeguro.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

bool Fallar(QString *error, const QString &motivo)
{
    if (error)
        *error = motivo;
    return false;
}

// The lines an edit added or changed: those the old file did not hold.
// Each must pass TextoSinControles; the file's own old lines stay as they are.
bool LineasNuevasAdmisibles(const QStringList &viejas, const QStringList &nuevas)
{
    const QSet<QString> antes(viejas.cbegin(), viejas.cend());
    for (const QString &l : nuevas)
        if (!antes.contains(l) && !TextoSinControles(l))
            return false;
    return true;
}

// A folder's real path (links followed), or its absolute path when it
// cannot be resolved.
QString CarpetaReal(const QString &carpeta)
{
    const QFileInfo f(carpeta);
    const QString real = f.canonicalFilePath();
    return real.isEmpty() ? f.absoluteFilePath() : real;
}

// Where an edit's file is: the real folder of the path given (the program
// folder) and the file's real path and folder, a link followed. A missing
// file (or a dangling link) stands for itself.
struct Lugar {
    QString carpetaPropia;
    QString real;
    QString carpetaReal;
};

Lugar LugarDe(const QString &ruta)
{
    const QFileInfo f(ruta);
    Lugar l;
    l.carpetaPropia = CarpetaReal(f.absolutePath());
    l.real = f.canonicalFilePath();
    if (l.real.isEmpty())
        l.real = l.carpetaPropia + QLatin1Char('/') + f.fileName();
    l.carpetaReal = QFileInfo(l.real).absolutePath();
    return l;
}

// The locks of an edit: one per folder, taken in the order of the folders'
// real paths, so that two copies that need the same locks never wait for
// each other. Every copy takes them in that same order.
class Cerrojos
{
public:
    // Finds where the files of `ediciones` lie (`lugares`, in their order)
    // and takes the lock of every folder involved. Links may change while
    // it waits: it looks again once it holds the locks and starts over
    // when a file now lies elsewhere. False, with the reason, when a lock
    // cannot be had.
    bool Tomar(const QList<EdicionArchivo> &ediciones, QList<Lugar> &lugares, QString *motivo)
    {
        for (int intento = 0;; ++intento) {
            lugares.clear();
            QStringList carpetas;
            for (const EdicionArchivo &ed : ediciones) {
                lugares.append(LugarDe(ed.Ruta));
                carpetas << lugares.last().carpetaPropia << lugares.last().carpetaReal;
            }
            std::sort(carpetas.begin(), carpetas.end());
            carpetas.erase(std::unique(carpetas.begin(), carpetas.end()), carpetas.end());
            if (std::all_of(carpetas.cbegin(), carpetas.cend(),
                            [&](const QString &c) { return m_carpetas.contains(c); }))
                return true;
            if (intento == 3) {
                if (motivo)
                    *motivo = QStringLiteral("the data files' links keep changing");
                return false;
            }
            m_cerrojos.clear();
            m_carpetas.clear();
            for (const QString &c : carpetas) {
                auto cerrojo = std::make_unique<CerrojoArchivo>();
                if (!cerrojo->Tomar(c + QLatin1Char('/') + ArchivoCerrojo, EsperaCerrojoMs, motivo)) {
                    m_cerrojos.clear();
                    return false;
                }
                m_cerrojos.push_back(std::move(cerrojo));
            }
            m_carpetas = carpetas;
        }
    }

private:
    QStringList m_carpetas;
    std::vector<std::unique_ptr<CerrojoArchivo>> m_cerrojos;
};

} // namespace

ResultadoEdicion EditarArchivos(const QList<EdicionArchivo> &ediciones, QStringList *escritos, QString *error)
{
    if (ediciones.isEmpty())
        return ResultadoEdicion::NoAplicada;

    // Every lock first: nothing is read before the edit holds them all.
    Cerrojos cerrojos;
    QList<Lugar> lugares;
    QString motivo;
    if (!cerrojos.Tomar(ediciones, lugares, &motivo)) {
        Fallar(error, motivo);
        return ResultadoEdicion::Fallo;
    }

    struct Cambio {
        const EdicionArchivo *edicion;
        const Lugar *lugar;
        LineasArchivo archivo;
        QStringList lineas;
    };
    QList<Cambio> cambios;
    bool aplicada = false;
    for (qsizetype i = 0; i < ediciones.size(); ++i) {
        const EdicionArchivo &ed = ediciones[i];
        QByteArray bytes;
        if (!LeerBytes(lugares[i].real, bytes)) {
            const QFileInfo f(ed.Ruta);
            if (!ed.PuedeFaltar || f.exists() || f.isSymLink()) {
                Fallar(error, QStringLiteral("cannot read ") + ed.Ruta);
                return ResultadoEdicion::Fallo;
            }
            bytes.clear();
        }
        LineasArchivo archivo(bytes);
        const QStringList &viejas = archivo.Lineas();
        QStringList nuevas = viejas;
        if (!ed.Edicion(nuevas)) {
            if (ed.Obligatoria) {
                if (error && error->isEmpty())
                    *error = QStringLiteral("nothing to change in ") + ed.Ruta;
                return ResultadoEdicion::NoAplicada;
            }
            continue;
        }
        aplicada = true;
        if (nuevas == viejas)
            continue;
        if (!LineasNuevasAdmisibles(viejas, nuevas)) {
            Fallar(error, QStringLiteral("a new line of ") + ed.Ruta
                              + QStringLiteral(" holds a line break or control character"));
            return ResultadoEdicion::Fallo;
        }
        cambios.append({&ed, &lugares[i], std::move(archivo), nuevas});
    }
    if (!aplicada)
        return ResultadoEdicion::NoAplicada;

    // Every scratch file is written before any file is replaced. In the
    // program folder the scratch files have fixed names, and what a crash
    // left under them goes; a data file that links into another folder
    // gets a scratch file of a new name there, and nothing of that folder
    // is removed.
    std::vector<std::unique_ptr<ReemplazoArchivo>> reemplazos;
    for (qsizetype k = 0; k < cambios.size(); ++k) {
        const Cambio &c = cambios[k];
        QString temporal;
        if (c.lugar->carpetaReal == c.lugar->carpetaPropia)
            temporal = k == 0 ? ArchivoTemporalReescritura
                              : QFileInfo(c.edicion->Ruta).fileName() + QStringLiteral(".tmp");
        auto r = std::make_unique<ReemplazoArchivo>();
        if (!r->Preparar(c.lugar->real, temporal, c.edicion->PuedeFaltar, &motivo)
            || !r->Escribir(c.archivo.Codificar(c.lineas), &motivo)) {
            Fallar(error, motivo);
            return ResultadoEdicion::Fallo;
        }
        reemplazos.push_back(std::move(r));
    }
    for (qsizetype k = 0; k < cambios.size(); ++k) {
        if (k > 0 && PruebaEntreReemplazos)
            PruebaEntreReemplazos();
        if (!reemplazos[size_t(k)]->Colocar(&motivo)) {
            Fallar(error, motivo);
            return ResultadoEdicion::Fallo;
        }
        if (escritos)
            *escritos << cambios[k].edicion->Ruta;
    }
    return ResultadoEdicion::Hecha;
}

bool ModificarArchivo(const QString &ruta, const std::function<bool(QStringList &)> &cambiar, QString *error)
{
    return EditarArchivos({{ruta, cambiar, true}}, nullptr, error) == ResultadoEdicion::Hecha;
}

bool ReescribirArchivo(const QString &ruta, const QStringList &lineas, QString *error)
{
    EdicionArchivo ed;
    ed.Ruta = ruta;
    ed.Edicion = [&](QStringList &l) {
        l = lineas;
        return true;
    };
    ed.PuedeFaltar = true;
    return EditarArchivos({ed}, nullptr, error) == ResultadoEdicion::Hecha;
}

void InformarGrabacionFallida(const QStringList &rutas, const QString &motivo)
{
    QString linea =
        QStringLiteral("kelvandor: saving ") + rutas.join(QStringLiteral(", ")) + QStringLiteral(" failed");
    if (!motivo.isEmpty())
        linea += QStringLiteral(": ") + motivo;
    linea += QLatin1Char('\n');
    std::fputs(QFile::encodeName(linea).constData(), stderr);
    std::fflush(stderr);
}
