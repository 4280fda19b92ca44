#include "core/Reescritura.h"

#include "core/Texto.h"
#include "platform/ArchivoSeguro.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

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

} // namespace

ResultadoEdicion EditarArchivos(const QList<EdicionArchivo> &ediciones, QStringList *escritos, QString *error)
{
    if (ediciones.isEmpty())
        return ResultadoEdicion::NoAplicada;
    CerrojoArchivo cerrojo;
    QString motivo;
    const QString carpeta = QFileInfo(ediciones.first().Ruta).absolutePath();
    if (!cerrojo.Tomar(carpeta + QLatin1Char('/') + ArchivoCerrojo, EsperaCerrojoMs, &motivo)) {
        Fallar(error, motivo);
        return ResultadoEdicion::Fallo;
    }

    struct Cambio {
        const EdicionArchivo *edicion;
        QStringList lineas;
    };
    QList<Cambio> cambios;
    bool aplicada = false;
    for (const EdicionArchivo &ed : ediciones) {
        QStringList viejas;
        if (!LeerLineas(ed.Ruta, viejas)) {
            const QFileInfo f(ed.Ruta);
            if (!ed.PuedeFaltar || f.exists() || f.isSymLink()) {
                Fallar(error, QStringLiteral("cannot read ") + ed.Ruta);
                return ResultadoEdicion::Fallo;
            }
        }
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
        cambios.append({&ed, nuevas});
    }
    if (!aplicada)
        return ResultadoEdicion::NoAplicada;

    // A data file that links into another folder is replaced there, beside
    // its real file, under that folder's lock too: another program folder
    // may link into it and use the same scratch names.
    QStringList carpetasTomadas{QFileInfo(carpeta).canonicalFilePath()};
    std::vector<std::unique_ptr<CerrojoArchivo>> otrosCerrojos;
    for (const Cambio &c : cambios) {
        const QString real = QFileInfo(c.edicion->Ruta).canonicalFilePath();
        if (real.isEmpty())
            continue;
        const QString carpetaReal = QFileInfo(real).absolutePath();
        if (carpetasTomadas.contains(carpetaReal))
            continue;
        auto otro = std::make_unique<CerrojoArchivo>();
        if (!otro->Tomar(carpetaReal + QLatin1Char('/') + ArchivoCerrojo, EsperaCerrojoMs, &motivo)) {
            Fallar(error, motivo);
            return ResultadoEdicion::Fallo;
        }
        carpetasTomadas << carpetaReal;
        otrosCerrojos.push_back(std::move(otro));
    }

    // Every scratch file is written before any file is replaced.
    std::vector<std::unique_ptr<ReemplazoArchivo>> reemplazos;
    for (qsizetype k = 0; k < cambios.size(); ++k) {
        const EdicionArchivo &ed = *cambios[k].edicion;
        const QString temporal =
            k == 0 ? ArchivoTemporalReescritura : QFileInfo(ed.Ruta).fileName() + QStringLiteral(".tmp");
        auto r = std::make_unique<ReemplazoArchivo>();
        if (!r->Preparar(ed.Ruta, temporal, ed.PuedeFaltar, &motivo)
            || !r->Escribir(CodificarLineas(cambios[k].lineas), &motivo)) {
            Fallar(error, motivo);
            return ResultadoEdicion::Fallo;
        }
        reemplazos.push_back(std::move(r));
    }
    for (qsizetype k = 0; k < cambios.size(); ++k) {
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
