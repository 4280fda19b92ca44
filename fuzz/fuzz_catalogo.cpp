// The catalogue files Kelvan.sye and Kelvan.emu: the reader into the system
// and emulator tables, the sorted lists made from them, and the edits that
// add or remove systems and emulators.
//
// Properties: the tables hold only what the grammar allows, in its limits;
// an edit that is not made, or whose rewrite fails, leaves the file byte for
// byte as it was; a removal only takes lines out; an addition puts its lines
// in one place and changes nothing else; every line an edit keeps keeps its
// bytes; a system added with a name the catalogue admits is read back.
#include "AyudaFuzz.h"

#include "core/Catalogo.h"
#include "core/EdicionCatalogo.h"
#include "core/EdicionCatalogoPaso1.h"
#include "core/Modulo.h"
#include "core/Texto.h"

#include <functional>

namespace {

// The tables as the reader must leave them.
void ComprobarTablas(const Modulo &m, const ResultadoCatalogo &r)
{
    EXIGIR(r.Sistemas >= 0 && r.Sistemas <= MaxSistemas);
    // The rows read, and the first row after them, which stays empty.
    for (int s = 0; s <= r.Sistemas && s < MaxSistemas; ++s) {
        const QString &sistema = m.Nombres[s][0];
        EXIGIR(s < r.Sistemas ? sistema.startsWith(QLatin1Char('-')) : sistema.isEmpty());
        int e = 1;
        while (e < MaxColumnas && !m.Nombres[s][e].isEmpty())
            EXIGIR(s < r.Sistemas && m.Nombres[s][e++].startsWith(QLatin1Char('+')));
        if (e < MaxColumnas - 1)
            EXIGIR(m.Nombres[s][e + 1].isEmpty());
    }
    const QList<EntradaLista> lista = EntradasSistemas(m.Nombres, r.Sistemas);
    EXIGIR(lista.size() == r.Sistemas);
    for (qsizetype i = 1; i < lista.size(); ++i)
        EXIGIR(CompararNombres(lista[i - 1].Texto, lista[i].Texto) <= 0);
    for (int s = 0; s < r.Sistemas; ++s)
        for (const EntradaLista &e : EntradasEmuladores(m.Nombres, s))
            EXIGIR(e.Dato >= 0 && e.Dato < MaxEmuladores && !m.Nombres[s][e.Dato + 1].isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    Entrada e(datos, n);
    const unsigned op = e.Byte() % 5;
    const bool bloquear = (e.Byte() & 3) == 0;
    const QString nombre = e.TextoEscribible(24);
    const QString otro = e.TextoEscribible(24);
    const QByteArray archivo = e.Resto();
    const QString carpeta = Carpeta();
    const QString ruta = ArchivoDeDatos(QStringLiteral("Kelvan.sye"), archivo);

    Modulo &m = Memoria();
    const ResultadoCatalogo leido = LeerCatalogo(ruta, TablasPortada(m));
    ComprobarTablas(m, leido);

    QStringList antes;
    EXIGIR(LeerLineas(ruta, antes));
    std::function<bool(QStringList &)> edicion;
    switch (op) {
    case 0:
        edicion = [&](QStringList &l) { return AnadirSistemaCatalogo(l, nombre); };
        break;
    case 1:
        edicion = [&](QStringList &l) { return QuitarSistemaCatalogo(l, nombre); };
        break;
    case 2:
        edicion = [&](QStringList &l) { return QuitarEmuladorConfigurado(l, nombre, otro); };
        break;
    case 3:
        edicion = [&](QStringList &l) { return QuitarEmuladorCatalogo(l, nombre, otro); };
        break;
    default:
        edicion = [&](QStringList &l) { return AnadirEmuladorCatalogo(l, QLatin1Char('-') + nombre, otro); };
        break;
    }

    // The edit in memory: nothing changes when it finds nothing.
    QStringList editadas = antes;
    const bool cambia = edicion(editadas);
    if (!cambia)
        EXIGIR(editadas == antes);
    else if (op == 1 || op == 2 || op == 3)
        EXIGIR(editadas.size() < antes.size() && SoloQuitadas(antes, editadas));
    else
        EXIGIR(editadas.size() > antes.size() && SoloQuitadas(editadas, antes));
    if (op == 0 && cambia) {
        // One block, in one place.
        const QStringList bloque = BloqueSistemaNuevo(nombre);
        bool enUnSitio = false;
        for (qsizetype i = 0; i + bloque.size() <= editadas.size() && !enUnSitio; ++i)
            enUnSitio = editadas.mid(i, bloque.size()) == bloque
                        && editadas.mid(0, i) + editadas.mid(i + bloque.size()) == antes;
        EXIGIR(enUnSitio);
    }

    // The same edit on the file.
    BloquearReescritura(carpeta, bloquear);
    const ResultadoEdicion estado = EditarCatalogo(ruta, edicion);
    if (estado != ResultadoEdicion::Hecha) {
        EXIGIR(Leer(ruta) == archivo);
        EXIGIR(estado == (cambia ? ResultadoEdicion::Fallo : ResultadoEdicion::NoAplicada));
        return 0;
    }
    EXIGIR(cambia && !bloquear);
    QStringList despues;
    EXIGIR(LeerLineas(ruta, despues));
    EXIGIR(despues == editadas);

    // In bytes too, whatever the encoding of each line: a removal only
    // takes lines out, an addition only puts lines in, and a new system's
    // block stands in one place.
    const QList<QByteArray> crudasAntes = LineasCrudas(archivo);
    const QList<QByteArray> crudasDespues = LineasCrudas(Leer(ruta));
    if (op == 1 || op == 2 || op == 3)
        EXIGIR(SoloQuitadas(crudasAntes, crudasDespues));
    else
        EXIGIR(SoloQuitadas(crudasDespues, crudasAntes));
    if (op == 0) {
        const qsizetype n = BloqueSistemaNuevo(nombre).size();
        bool enUnSitio = false;
        for (qsizetype i = 0; i + n <= crudasDespues.size() && !enUnSitio; ++i)
            enUnSitio = despues.mid(i, n) == BloqueSistemaNuevo(nombre)
                        && crudasDespues.mid(0, i) + crudasDespues.mid(i + n) == crudasAntes;
        EXIGIR(enUnSitio);
    }

    // A new system is read back under its name, with its extension.
    const ResultadoCatalogo relectura = LeerCatalogo(ruta, TablasConfiguracion1(m));
    ComprobarTablas(Memoria(), LeerCatalogo(ruta, TablasPortada(m)));
    if (op == 0 && NombreCatalogoAdmisible(nombre) && !leido.Fallo && !leido.FueraDeLimite
        && leido.Sistemas < MaxSistemas) {
        EXIGIR(!relectura.Fallo && relectura.Sistemas == leido.Sistemas + 1);
        bool hallado = false;
        for (int s = 0; s < relectura.Sistemas && !hallado; ++s)
            hallado = m.CatNombres[s][0] == QLatin1Char('-') + nombre
                      && m.CatSisEXT[s][0] == QLatin1String("*.ZIP");
        EXIGIR(hallado);
    }
    return 0;
}
