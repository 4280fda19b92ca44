#include "core/OrdenTextos.h"

#include <algorithm>
#include <vector>

namespace {

// A text's sort key from some depth on: its next eight code units packed
// into two numbers that compare in code-unit order (0 past its end), and
// how many units it has left from that depth, 9 standing for more than
// eight. Two keys with the same units and the same count below 9 are equal
// texts from that depth on; of two with the same units, the one with
// fewer units left begins the other and comes first.
struct ClaveOrden {
    quint64 alto = 0;
    quint64 bajo = 0;
    quint32 resto = 0;
    quint32 indice = 0;
};

constexpr quint32 MasDeOcho = 9;

// How far ahead memory is asked for where it is read in no order of its own.
constexpr size_t Adelanto = 16;

bool MismoTramo(const ClaveOrden &a, const ClaveOrden &b)
{
    return a.alto == b.alto && a.bajo == b.bajo && a.resto == b.resto;
}

bool MenorClave(const ClaveOrden &a, const ClaveOrden &b)
{
    if (a.alto != b.alto)
        return a.alto < b.alto;
    if (a.bajo != b.bajo)
        return a.bajo < b.bajo;
    if (a.resto != b.resto)
        return a.resto < b.resto;
    return a.indice < b.indice;
}

// A stretch of sort keys still to sort, with the depth to which their
// texts are known to be equal.
struct Tramo {
    size_t desde, hasta, profundidad;
};

// Makes the keys of the stretch `t` from its depth on (`texto` and
// `mayusculas` as for OrdenarTextos).
template <class Texto>
void LlenarClaves(std::vector<ClaveOrden> &claves, const Tramo &t, const Texto &texto, bool mayusculas)
{
    for (size_t p = t.desde; p < t.hasta; ++p) {
        // Past the first depth the texts are read in no order of theirs:
        // each is asked for a few keys ahead.
        if (p + Adelanto < t.hasta) {
            const std::u16string_view siguiente = texto(claves[p + Adelanto].indice);
            __builtin_prefetch(siguiente.data() + std::min(t.profundidad, siguiente.size()));
        }
        ClaveOrden &c = claves[p];
        const std::u16string_view v = texto(c.indice);
        const size_t resto = v.size() > t.profundidad ? v.size() - t.profundidad : 0;
        c.alto = c.bajo = 0;
        c.resto = quint32(std::min<size_t>(resto, MasDeOcho));
        for (size_t k = 0; k < std::min<size_t>(resto, 8); ++k) {
            const char16_t u = v[t.profundidad + k];
            (k < 4 ? c.alto : c.bajo) |= quint64(mayusculas ? MayusculaDe(u) : u) << (48 - 16 * (k % 4));
        }
    }
}

// After the stretch `t` is sorted: each run of equal keys in it is either
// equal texts, marked in `igual`, or texts to look at again eight units
// further on, added to `pendientes`.
void Repartir(const std::vector<ClaveOrden> &claves, const Tramo &t, std::vector<bool> &igual,
              std::vector<Tramo> &pendientes)
{
    for (size_t p = t.desde; p < t.hasta;) {
        size_t q = p + 1;
        while (q < t.hasta && MismoTramo(claves[p], claves[q]))
            ++q;
        if (q - p > 1) {
            if (claves[p].resto == MasDeOcho)
                pendientes.push_back({p, q, t.profundidad + 8});
            else
                std::fill(igual.begin() + qsizetype(p + 1), igual.begin() + qsizetype(q), true);
        }
        p = q;
    }
}

// Sorts texts 0..n-1 (`texto(i)` gives text i as a u16string_view; it is
// upper-cased on the way when `mayusculas`) in the list's order, equal
// texts by their number. The keys are sorted as numbers, eight units at a
// time: only the texts that are still equal are looked at again, eight
// units further on, so texts sharing long beginnings (descriptions of one
// series) cost no more than a few passes.
template <class Texto> OrdenTextos OrdenarTextos(size_t n, const Texto &texto, bool mayusculas)
{
    std::vector<ClaveOrden> claves(n);
    for (size_t i = 0; i < n; ++i)
        claves[i].indice = quint32(i);
    OrdenTextos orden;
    orden.igual.assign(n, false);
    std::vector<Tramo> pendientes{{0, n, 0}};
    while (!pendientes.empty()) {
        const Tramo t = pendientes.back();
        pendientes.pop_back();
        LlenarClaves(claves, t, texto, mayusculas);
        std::sort(claves.begin() + qsizetype(t.desde), claves.begin() + qsizetype(t.hasta), MenorClave);
        Repartir(claves, t, orden.igual, pendientes);
    }
    orden.indices.reserve(n);
    for (const ClaveOrden &c : claves)
        orden.indices.push_back(c.indice);
    return orden;
}

} // namespace

size_t Unidades(const QStringList &textos, size_t n, size_t extra)
{
    size_t total = 0;
    for (size_t k = 0; k < n; ++k)
        total += size_t(textos.at(qsizetype(k)).size()) + extra;
    return total;
}

OrdenTextos OrdenarTextos(const Bloque &textos)
{
    return OrdenarTextos(
        textos.size(), [&](quint32 k) { return textos[k]; }, false);
}

OrdenTextos OrdenarTextos(const std::vector<QString> &textos)
{
    return OrdenarTextos(
        textos.size(), [&](quint32 i) { return Vista(textos[i]); }, false);
}
