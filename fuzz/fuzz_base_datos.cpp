// The ROM database Kelvan.rom: the readers (a system's section, the
// parameter look-up) and the line edits of descriptions and parameters.
//
// Properties: an edit that is refused or finds nothing leaves the lines as
// they were; an edit changes one line only, and every other line of the
// file keeps its bytes; a failed rewrite leaves the file byte for byte as
// it was; what an edit writes into a well-formed section is what the
// readers then find.
#include "AyudaFuzz.h"

#include "core/BaseDatosRom.h"
#include "core/EdicionRom.h"
#include "core/Texto.h"

#include <algorithm>

namespace {

// A record of the section from line `desde` on: the `n`-th line's record,
// when the fuzzer asks for one that is there.
QString LineaElegida(const QStringList &lineas, unsigned eleccion)
{
    return lineas.isEmpty() ? QString() : lineas[qsizetype(eleccion % unsigned(lineas.size()))];
}

// True when every line from `desde` up to `hasta` (not included) holds
// exactly `items` items and none ends the section: the readers, which read
// items across lines, then see each line as one record.
bool Alineadas(const QStringList &lineas, qsizetype desde, qsizetype hasta, int items)
{
    for (qsizetype i = desde; i < hasta; ++i)
        if (PartirItems(lineas[i]).size() != items || EsTerminador(lineas[i]))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    Entrada e(datos, n);
    const unsigned op = e.Byte() % 3;
    const bool bloquear = (e.Byte() & 3) == 0;
    const bool deLaLista = e.Byte() & 1; // take names from a line of the file
    const unsigned eleccion = e.Byte();
    const QString sistema = e.Texto(16);
    QString t1 = e.Texto(16);
    QString t2 = e.Texto(16);
    QString t3 = e.Texto(16);
    const QString t4 = e.Texto(24);
    const QByteArray archivo = e.Resto();

    const QString carpeta = Carpeta();
    const QString ruta = ArchivoDeDatos(QStringLiteral("Kelvan.rom"), archivo);
    QStringList antes;
    EXIGIR(LeerLineas(ruta, antes));

    // The readers.
    QList<RegistroROM> registros;
    LeerSeccionSistema(antes, sistema, registros);
    QStringList BDNombre, BDDescripcion;
    ListasBaseDatos(registros, BDNombre, BDDescripcion);
    EXIGIR(BDNombre.size() == BDDescripcion.size());
    const qsizetype validos = RegistrosValidos(BDNombre);
    EXIGIR(validos >= 0 && validos <= BDNombre.size());
    const qsizetype k = BuscarDescripcion(RegistrosBD(BDNombre, BDDescripcion), t1);
    EXIGIR(k < 0 || (k < qMax<qsizetype>(validos, 1) && BDDescripcion[k] == t1));
    // Without an index the records are searched one by one, to the same answer.
    RegistrosBD sinIndice;
    sinIndice.BDNombre = BDNombre;
    sinIndice.BDDescripcion = BDDescripcion;
    EXIGIR(BuscarDescripcion(sinIndice, t1) == k);
    QString parametros;
    BuscarParametros(antes, EncabezadoParametrosCorto, t1, t2, t3, parametros);

    if (deLaLista) {
        // Names of a record that is in the file, so that edits find it.
        const QString linea = LineaElegida(antes, eleccion);
        if (op == 1) {
            t1 = LeerRegistroROM(linea).Descripcion;
        } else if (op == 2) {
            const RegistroParametros r = LeerRegistroParametros(linea);
            t1 = r.Rom;
            t2 = r.Sistema;
            t3 = r.Emulador;
        }
    }
    const RegistroParametros nuevo{t1, t2, t3, t4};
    auto edicion = [&](QStringList &l) {
        switch (op) {
        case 0:
            return AnadirDescripcion(l, sistema, t1, t2);
        case 1:
            return CambiarDescripcion(l, sistema, t1, t2);
        default:
            return CambiarParametros(l, nuevo);
        }
    };

    QStringList editadas = antes;
    const EstadoEdicion estado = edicion(editadas);
    if (estado != EstadoEdicion::Cambiada) {
        EXIGIR(editadas == antes);
    } else {
        EXIGIR(UnaLineaCambiada(antes, editadas));

        // What the readers find afterwards.
        if (op == 0) {
            QList<RegistroROM> despues;
            LeerSeccionSistema(editadas, sistema, despues);
            EXIGIR(!despues.isEmpty() && despues[0].Nombre == t1 && despues[0].Descripcion == t2);
        } else if (op == 1) {
            const qsizetype cabecera = antes.indexOf(sistema);
            qsizetype cambiada = cabecera + 1;
            while (cambiada < antes.size() && antes[cambiada] == editadas[cambiada])
                ++cambiada;
            if (Alineadas(antes, cabecera + 1, cambiada, 2)) {
                QList<RegistroROM> despues;
                LeerSeccionSistema(editadas, sistema, despues);
                const qsizetype r = cambiada - cabecera - 1;
                EXIGIR(r < despues.size() && despues[r].Descripcion == t2
                       && despues[r].Nombre == Mayusculas(LeerRegistroROM(antes[cambiada]).Nombre));
            }
        } else if (!t4.isEmpty()) {
            const auto es = [](const QString &l) { return l.startsWith(EncabezadoParametros); };
            const qsizetype cabecera = std::find_if(antes.cbegin(), antes.cend(), es) - antes.cbegin();
            qsizetype cambiada = cabecera + 1;
            while (cambiada < antes.size() && cambiada < editadas.size()
                   && antes[cambiada] == editadas[cambiada])
                ++cambiada;
            const bool anadida = editadas.size() > antes.size();
            if (anadida || Alineadas(antes, cabecera + 1, cambiada, 4)) {
                QString hallados;
                EXIGIR(BuscarParametros(editadas, EncabezadoParametros, t1, t2, t3, hallados));
                EXIGIR(hallados == t4);
            }
        }
    }

    // The same edit on the file.
    BloquearReescritura(carpeta, bloquear);
    const EstadoEdicion enArchivo = EditarBaseDatos(ruta, edicion);
    if (enArchivo != EstadoEdicion::Cambiada) {
        EXIGIR(Leer(ruta) == archivo);
        EXIGIR(enArchivo == (estado == EstadoEdicion::Cambiada ? EstadoEdicion::FalloArchivo : estado));
        return 0;
    }
    EXIGIR(!bloquear && estado == EstadoEdicion::Cambiada);
    QStringList despues;
    EXIGIR(LeerLineas(ruta, despues));
    EXIGIR(despues == editadas);
    // Every other line keeps its bytes, whatever their encoding.
    EXIGIR(UnaLineaCambiada(LineasCrudas(archivo), LineasCrudas(Leer(ruta))));
    return 0;
}
