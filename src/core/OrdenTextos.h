#pragma once
// Texts in the ROM list's order: upper-cased, compared code unit by code
// unit, a text that begins another one first (CompararNombres); and texts
// stored end to end in one block.
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

// One code unit upper-cased as Mayusculas does it.
inline char16_t MayusculaDe(char16_t u)
{
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u;
    return QChar(u).toUpper().unicode();
}

inline std::u16string_view Vista(QStringView s)
{
    return std::u16string_view(reinterpret_cast<const char16_t *>(s.utf16()), size_t(s.size()));
}

// Texts stored end to end in one block: no allocation of their own, and
// nothing to free one by one. Made for a known number of texts and code
// units.
class Bloque
{
public:
    Bloque() = default;
    Bloque(size_t textos, size_t unidades) : m_unidades(new char16_t[unidades]), m_capacidad(unidades)
    {
        m_inicio.reserve(textos + 1);
    }
    // Adds `texto`, upper-cased when `mayusculas`, followed by `sufijo`.
    void Anadir(QStringView texto, bool mayusculas, std::u16string_view sufijo = {})
    {
        const size_t n = size_t(texto.size()) + sufijo.size();
        Q_ASSERT(m_inicio.back() + n <= m_capacidad);
        char16_t *d = m_unidades.get() + m_inicio.back();
        const char16_t *c = reinterpret_cast<const char16_t *>(texto.utf16());
        if (mayusculas)
            d = std::transform(c, c + texto.size(), d, MayusculaDe);
        else
            d = std::copy(c, c + texto.size(), d);
        std::copy(sufijo.begin(), sufijo.end(), d);
        m_inicio.push_back(m_inicio.back() + n);
    }
    void Anadir(std::u16string_view texto)
    {
        Anadir(QStringView(texto.data(), qsizetype(texto.size())), false);
    }
    size_t size() const { return m_inicio.size() - 1; }
    std::u16string_view operator[](size_t i) const
    {
        return std::u16string_view(m_unidades.get() + m_inicio[i], m_inicio[i + 1] - m_inicio[i]);
    }

private:
    std::unique_ptr<char16_t[]> m_unidades;
    size_t m_capacidad = 0;
    std::vector<size_t> m_inicio{0};
};

// The code units of the first `n` texts of `textos`, each followed by
// `extra` more.
size_t Unidades(const QStringList &textos, size_t n, size_t extra = 0);

// The texts 0..n-1 in order, and for each position whether its text
// equals the one before it.
struct OrdenTextos {
    std::vector<quint32> indices;
    std::vector<bool> igual;
};

// Sorts the texts of `textos` in the list's order, equal texts by their
// number.
OrdenTextos OrdenarTextos(const Bloque &textos);
OrdenTextos OrdenarTextos(const std::vector<QString> &textos);
