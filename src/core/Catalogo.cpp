#include "core/Catalogo.h"

#include "core/Texto.h"
#include "platform/Hilos.h"
#include "platform/Identidad.h"

#include <algorithm>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

namespace {

void Vaciar(TablaTextos *t)
{
    if (t)
        VaciarTabla(*t);
}

// The catalogue's lines are looked at in place (as ASCII bytes, or as the
// decoded text when the file has other characters); only a line that is
// stored becomes a string of its own.
bool Empieza(QByteArrayView linea, const char *prefijo)
{
    return linea.startsWith(QByteArrayView(prefijo));
}

bool Empieza(QStringView linea, const char *prefijo)
{
    return linea.startsWith(QLatin1StringView(prefijo));
}

QString Texto(QByteArrayView linea)
{
    return QString::fromLatin1(linea);
}

QString Texto(QStringView linea)
{
    return linea.toString();
}

// Reads the lines of `texto` into the tables; `s` is the system row before
// its first line (-1 at the file's start).
template <typename Vista>
void LeerLineasCatalogo(Vista texto, const TablasCatalogo &t, ResultadoCatalogo &r, int s = -1)
{
    // Emulator lines in the order their kinds are tested, after "+".
    struct LineaEmulador {
        const char *prefijo;
        TablaTextos *tabla;
    };
    const LineaEmulador deEmulador[] = {
        {"EXE", t.EmuEXE}, {"XDI", t.EmuXDI},   {"ROM", t.EmuROM},
        {"IMG", t.EmuIMG}, {"PAR1", t.EmuPAR1}, {"PAR2", t.EmuPAR2},
    };

    int e = -1;            // current emulator column (0 right after a system line)
    int k = 0;             // next extension slot of the current system
    bool emuFuera = false; // the current emulator did not fit: its lines are skipped

    LectorLineas<Vista> lector(texto);
    for (Vista l; lector.Siguiente(l);) {
        if (Empieza(l, "-")) {
            e = 0;
            k = 0;
            emuFuera = false;
            ++s;
            if (s >= MaxSistemas)
                r.FueraDeLimite = true;
            else if (t.Nombres)
                (*t.Nombres)[s][0] = Texto(l);
        }
        // Every line of a system that did not fit is skipped.
        if (s >= MaxSistemas)
            continue;

        // A line that would be stored, before any system line, has no row.
        auto sinSistema = [&] {
            if (s >= 0)
                return false;
            r.Fallo = true;
            return true;
        };

        if (Empieza(l, "+")) {
            if (sinSistema())
                break;
            ++e;
            emuFuera = e > MaxEmuladores;
            if (emuFuera) {
                r.FueraDeLimite = true;
            } else {
                if (t.ExtensionesDesdeCadaEmulador)
                    k = 0;
                if (t.Nombres)
                    (*t.Nombres)[s][e] = Texto(l);
            }
        }
        bool parar = false;
        for (const LineaEmulador &d : deEmulador) {
            if (!d.tabla || !Empieza(l, d.prefijo))
                continue;
            if (sinSistema()) {
                parar = true;
                break;
            }
            if (!emuFuera)
                (*d.tabla)[s][e] = Texto(l);
        }
        if (parar)
            break;
        if (Empieza(l, "*.") && t.SisEXT) {
            if (sinSistema())
                break;
            if (k >= MaxExtensiones)
                r.FueraDeLimite = true;
            else
                (*t.SisEXT)[s][k] = Texto(l);
            ++k;
        }
        if (Empieza(l, "WEB1") && t.SisWEB) {
            if (sinSistema())
                break;
            (*t.SisWEB)[s] = Texto(l);
        }
        if (Empieza(l, "WEB2") && t.EmuWEB) {
            if (sinSistema())
                break;
            if (!emuFuera)
                (*t.EmuWEB)[s][e] = Texto(l);
        }
    }
}

// A catalogue this large is read a few systems per thread.
constexpr qsizetype BytesEnParalelo = 256 * 1024;

// Where the system lines ("-") of `texto` begin, in file order.
template <typename Vista> std::vector<qsizetype> InicioSistemas(Vista texto)
{
    using Caracter = typename Vista::value_type;
    std::vector<qsizetype> inicios;
    for (qsizetype p = 0; p < texto.size();) {
        if (texto[p] == Caracter(u'-'))
            inicios.push_back(p);
        const qsizetype fin = texto.indexOf(Caracter(u'\n'), p);
        if (fin < 0)
            break;
        p = fin + 1;
    }
    return inicios;
}

// Reads the catalogue. Each system's lines fill its own row and nothing
// carries over from one system to the next, so a large catalogue is split
// at system lines and its parts are read side by side; what comes before
// the first system line is read first, and a failure there ends the
// reading as it would in one pass.
template <typename Vista> void LeerTextoCatalogo(Vista texto, const TablasCatalogo &t, ResultadoCatalogo &r)
{
    const std::vector<qsizetype> inicios = InicioSistemas(texto);
    const qsizetype antes = inicios.empty() ? texto.size() : inicios.front();
    LeerLineasCatalogo(texto.first(antes), t, r);
    if (r.Fallo || inicios.empty())
        return;
    // The systems past the last row are not read.
    const size_t sistemas = std::min<size_t>(inicios.size(), MaxSistemas);
    if (inicios.size() > sistemas)
        r.FueraDeLimite = true;
    const qsizetype fin = inicios.size() > sistemas ? inicios[sistemas] : texto.size();
    r.Sistemas = int(sistemas);

    const size_t partes = std::clamp<size_t>(size_t((fin - antes) / BytesEnParalelo) + 1, 1,
                                             std::min(HilosPosibles(), sistemas));
    // Parts of about the same size, each from a system line: part k reads
    // the systems desde[k] .. desde[k + 1] - 1.
    std::vector<size_t> desde{0};
    for (size_t k = 1; k < partes; ++k) {
        const qsizetype objetivo = antes + (fin - antes) * qsizetype(k) / qsizetype(partes);
        const size_t sistema =
            size_t(std::lower_bound(inicios.begin(), inicios.begin() + qsizetype(sistemas), objetivo)
                   - inicios.begin());
        if (sistema > desde.back() && sistema < sistemas)
            desde.push_back(sistema);
    }
    desde.push_back(sistemas);

    std::vector<ResultadoCatalogo> resultados(desde.size() - 1);
    auto leer = [&](size_t k) {
        const qsizetype a = inicios[desde[k]];
        const qsizetype b = desde[k + 1] < sistemas ? inicios[desde[k + 1]] : fin;
        LeerLineasCatalogo(texto.sliced(a, b - a), t, resultados[k], int(desde[k]) - 1);
    };
    EnVarios(resultados.size(), leer);
    for (const ResultadoCatalogo &p : resultados)
        r.FueraDeLimite = r.FueraDeLimite || p.FueraDeLimite;
}

// A reading started ahead, into tables of its own.
struct LecturaAdelantada {
    QString ruta;
    bool fiable = false; // the file was measured, and old enough
    Identidad antes;
    TablaTextos Nombres, EmuEXE, EmuXDI, EmuROM, EmuIMG, EmuPAR1, EmuPAR2, EmuWEB, SisEXT;
    ListaTextos<MaxSistemas> SisWEB;
    ResultadoCatalogo r;
    std::future<void> hecha;

    void Leer()
    {
        const timespec ahora = AhoraReal();
        fiable = IdentidadDe(ruta, antes) && IdentidadFiable(antes, ahora);
        TablasCatalogo t;
        t.Nombres = &Nombres;
        t.EmuEXE = &EmuEXE;
        t.EmuXDI = &EmuXDI;
        t.EmuROM = &EmuROM;
        t.EmuIMG = &EmuIMG;
        t.EmuPAR1 = &EmuPAR1;
        t.EmuPAR2 = &EmuPAR2;
        t.EmuWEB = &EmuWEB;
        t.SisEXT = &SisEXT;
        t.SisWEB = &SisWEB;
        t.ExtensionesDesdeCadaEmulador = true;
        r = LeerCatalogo(ruta, t);
    }

    // Still the file that was read.
    bool Vigente() const
    {
        Identidad ahora;
        return fiable && IdentidadDe(ruta, ahora) && MismaIdentidad(ahora, antes);
    }
};

std::mutex g_adelantadaMutex;
std::unique_ptr<LecturaAdelantada> g_adelantada;

} // namespace

void EmpezarLecturaCatalogo(const QString &ruta)
{
    auto l = std::make_unique<LecturaAdelantada>();
    l->ruta = ruta;
    l->hecha = EnParalelo([p = l.get()] { p->Leer(); });
    if (SinHilo(l->hecha))
        return; // no thread to be had: the file is read when it is needed
    const std::lock_guard<std::mutex> bloqueo(g_adelantadaMutex);
    g_adelantada = std::move(l);
}

ResultadoCatalogo LeerCatalogoPortada(Modulo &m)
{
    const QString ruta = RutaCatalogoPortada(m);
    std::unique_ptr<LecturaAdelantada> l;
    {
        const std::lock_guard<std::mutex> bloqueo(g_adelantadaMutex);
        l = std::move(g_adelantada);
    }
    if (l) {
        bool entera = true;
        try {
            l->hecha.get();
        } catch (...) {
            entera = false; // read again below, where a failure shows as it would have
        }
        if (entera && l->ruta == ruta && l->Vigente()) {
            for (auto [propia, leida] : {std::pair{&m.Nombres, &l->Nombres}, std::pair{&m.EmuEXE, &l->EmuEXE},
                                         std::pair{&m.EmuXDI, &l->EmuXDI}, std::pair{&m.EmuROM, &l->EmuROM},
                                         std::pair{&m.EmuIMG, &l->EmuIMG}, std::pair{&m.EmuPAR1, &l->EmuPAR1},
                                         std::pair{&m.EmuPAR2, &l->EmuPAR2}, std::pair{&m.EmuWEB, &l->EmuWEB},
                                         std::pair{&m.SisEXT, &l->SisEXT}})
                propia->Intercambiar(*leida);
            m.SisWEB.swap(l->SisWEB);
            return l->r;
        }
    }
    return LeerCatalogo(ruta, TablasPortada(m));
}

TablasCatalogo TablasPortada(Modulo &m)
{
    TablasCatalogo t;
    t.Nombres = &m.Nombres;
    t.EmuEXE = &m.EmuEXE;
    t.EmuXDI = &m.EmuXDI;
    t.EmuROM = &m.EmuROM;
    t.EmuIMG = &m.EmuIMG;
    t.EmuPAR1 = &m.EmuPAR1;
    t.EmuPAR2 = &m.EmuPAR2;
    t.EmuWEB = &m.EmuWEB;
    t.SisEXT = &m.SisEXT;
    t.SisWEB = &m.SisWEB;
    t.ExtensionesDesdeCadaEmulador = true;
    return t;
}

TablasCatalogo TablasConfiguracion1(Modulo &m)
{
    TablasCatalogo t;
    t.Nombres = &m.CatNombres;
    t.EmuWEB = &m.CatEmuWEB;
    t.SisEXT = &m.CatSisEXT;
    t.SisWEB = &m.CatSisWEB;
    t.ExtensionesDesdeCadaEmulador = false;
    return t;
}

ResultadoCatalogo LeerCatalogo(const QString &ruta, const TablasCatalogo &t)
{
    for (TablaTextos *tabla :
         {t.Nombres, t.EmuEXE, t.EmuXDI, t.EmuROM, t.EmuIMG, t.EmuPAR1, t.EmuPAR2, t.EmuWEB, t.SisEXT})
        Vaciar(tabla);
    if (t.SisWEB)
        VaciarLista(*t.SisWEB);

    ResultadoCatalogo r;
    QByteArray bytes;
    if (!LeerBytes(ruta, bytes)) {
        r.Fallo = true;
        return r;
    }
    if (SoloAscii(bytes)) {
        LeerTextoCatalogo(QByteArrayView(bytes), t, r);
    } else {
        const QString texto = DecodificarTexto(bytes);
        LeerTextoCatalogo(QStringView(texto), t, r);
    }
    return r;
}

QString RutaCatalogoPortada(const Modulo &m)
{
    return m.DirectorioPrograma + (m.VerTodos ? ArchivoCatalogoCompleto : ArchivoCatalogoConfigurado);
}

bool CeldaValida(const ParSisEmu &par)
{
    return par.sistema >= 0 && par.sistema < MaxSistemas && par.columna > 0 && par.columna < MaxColumnas;
}

void OrdenarEntradas(QList<EntradaLista> &entradas)
{
    std::stable_sort(entradas.begin(), entradas.end(), [](const EntradaLista &a, const EntradaLista &b) {
        return CompararNombres(a.Texto, b.Texto) < 0;
    });
}

QList<EntradaLista> EntradasSistemas(const TablaTextos &nombres, int totalSis)
{
    QList<EntradaLista> lista;
    for (int s = 0; s < std::min(totalSis, MaxSistemas); ++s)
        lista.append({nombres[s][0].mid(1), s});
    OrdenarEntradas(lista);
    return lista;
}

QList<EntradaLista> EntradasEmuladores(const TablaTextos &nombres, int sistema)
{
    QList<EntradaLista> lista;
    if (sistema < 0 || sistema >= MaxSistemas)
        return lista;
    for (int e = 1; e <= MaxEmuladores; ++e) {
        const QString &linea = nombres[sistema][e];
        if (linea.isEmpty())
            break;
        lista.append({linea.mid(1), e - 1});
    }
    OrdenarEntradas(lista);
    return lista;
}
