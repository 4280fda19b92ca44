/*
 * Bubble-sorts a clamped, inclusive range of a QStringList or a std::vector<QString> in place,
 * through one template that both overloads call.
 */
#include "core/Ordenar.h"

#include <algorithm>
#include <utility>

namespace {

template <typename Lista> void Burbuja(Lista &a, int primero, int ultimo)
{
    primero = std::max(primero, 0);
    ultimo = std::min<qsizetype>(ultimo, qsizetype(a.size()) - 1);
    if (ultimo <= primero)
        return;
    // Each pass carries the largest remaining text to the end, so pass p stops p short; for 2..5
    // at most three passes run.
    for (int pasada = 1;; ++pasada) {
        bool cambio = false;
        for (int j = primero; j <= ultimo - pasada; ++j) {
            if (a[j] > a[j + 1]) {
                std::swap(a[j], a[j + 1]);
                cambio = true;
            }
        }
        if (!cambio || pasada >= ultimo - primero)
            break;
    }
}

} // namespace

void OrdenarBurbuja(QStringList &a, int Primero, int Ultimo)
{
    Burbuja(a, Primero, Ultimo);
}

void OrdenarBurbuja(std::vector<QString> &a, int Primero, int Ultimo)
{
    Burbuja(a, Primero, Ultimo);
}
