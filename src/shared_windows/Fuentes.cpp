#include "shared_windows/Fuentes.h"

#include "shared_windows/Conversion.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// True when the label's text, laid out as the label lays it out in
// `fuente`, fits the label: across its width, and a word-wrapped label also
// down its height.
bool CabeEnEtiqueta(const QLabel *etiqueta, const QFont &fuente)
{
    const QRect sitio = etiqueta->contentsRect();
    int banderas = int(etiqueta->alignment());
    if (etiqueta->wordWrap())
        banderas |= Qt::TextWordWrap;
    const QRect ocupa = QFontMetrics(fuente).boundingRect(sitio, banderas, etiqueta->text());
    if (ocupa.left() < sitio.left() || ocupa.right() > sitio.right())
        return false;
    return !etiqueta->wordWrap() || ocupa.height() <= sitio.height();
}

// Each stretch a window uses costs a font engine of its own, and each engine
// a font match of about a millisecond; a window fitting a dozen captions one
// stretch at a time paid for ten of them before it showed. So the stretches
// tried step by 2 from the design's down to four fifths of it, and on one
// line the search starts where the widths' proportion points (a wrapped
// text's width says nothing of its height: that one starts at the top).
// The answer is the widest of those steps at which the label's text fits,
// or the narrowest when none does.
int EstiradoQueCabe(const QLabel *etiqueta, QFont fuente, int ancho)
{
    const int paso = 2;
    const int minimo = ancho * 4 / 5;
    // Step k stands k steps below the design; the last one is the minimum,
    // whether or not the steps meet it.
    const int pasos = std::max(1, (ancho - minimo) / paso);
    const int ultimo = ancho - paso * pasos == minimo ? pasos : pasos + 1;
    const auto estirado = [&](int k) { return k > pasos ? minimo : ancho - paso * k; };
    const auto cabe = [&](int k) {
        fuente.setStretch(estirado(k));
        return CabeEnEtiqueta(etiqueta, fuente);
    };
    int apunta = ancho;
    if (!etiqueta->wordWrap()) {
        const qint64 ocupa = QFontMetrics(fuente).horizontalAdvance(etiqueta->text());
        const qint64 sitio = etiqueta->contentsRect().width();
        if (ocupa > 0)
            apunta = int(std::min<qint64>(ancho, ancho * sitio / ocupa));
    }
    int k = std::clamp((ancho - apunta + paso - 1) / paso, 1, pasos);
    if (cabe(k)) {
        while (k > 1 && cabe(k - 1))
            --k;
        return estirado(k);
    }
    while (k < ultimo) {
        ++k;
        if (cabe(k))
            break;
    }
    return estirado(k);
}

// The property that keeps the font a label was made with, from its first
// fitting on.
const char *const Disenada = "fuenteDisenada";

} // namespace

void EncajarTexto(QLabel *etiqueta)
{
    QVariant guardada = etiqueta->property(Disenada);
    if (!guardada.isValid()) {
        guardada = etiqueta->font();
        etiqueta->setProperty(Disenada, guardada);
    }
    const QFont disenada = guardada.value<QFont>();
    const int ancho = disenada.stretch() > 0 ? disenada.stretch() : int(QFont::Unstretched);
    QFont fuente = disenada;
    if (!CabeEnEtiqueta(etiqueta, fuente))
        fuente.setStretch(EstiradoQueCabe(etiqueta, fuente, ancho));
    if (fuente != etiqueta->font())
        etiqueta->setFont(fuente);
}

void FuenteDisenada(QLabel *etiqueta)
{
    const QVariant guardada = etiqueta->property(Disenada);
    if (guardada.isValid() && guardada.value<QFont>() != etiqueta->font())
        etiqueta->setFont(guardada.value<QFont>());
}

QFont FuenteArial()
{
    QFont fuente(QStringLiteral("Arial"));
    fuente.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                        QStringLiteral("DejaVu Sans Condensed")});
    fuente.setStyleHint(QFont::SansSerif);
    fuente.setPixelSize(11);
    const QString real = QFontInfo(fuente).family();
    if (!real.startsWith(QLatin1String("Arial")) && !real.startsWith(QLatin1String("Liberation Sans"))
        && !real.startsWith(QLatin1String("Arimo"))) {
        fuente.setFamilies({QStringLiteral("DejaVu Sans")});
        fuente.setStretch(QFont::Condensed);
    }
    return fuente;
}

QFont FuenteTerminal()
{
    QFont fuente(QStringLiteral("Terminal"));
    fuente.setFamilies(
        {QStringLiteral("Terminal"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    fuente.setStyleHint(QFont::TypeWriter);
    fuente.setFixedPitch(true);
    fuente.setPixelSize(12);
    // DejaVu Sans Mono stands in a pixel smaller: at 12 px its line is
    // taller than the count line's 13 px, and a "g" there loses its foot.
    if (QFontInfo(fuente).family().startsWith(QLatin1String("DejaVu Sans Mono")))
        fuente.setPixelSize(11);
    return fuente;
}

QFont FuenteCourier()
{
    QFont fuente(QStringLiteral("Courier New"));
    fuente.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Courier"),
                        QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    fuente.setStyleHint(QFont::TypeWriter);
    fuente.setFixedPitch(true);
    fuente.setPixelSize(13);
    // Set, not inherited: a window whose Arial stands in condensed would
    // otherwise squeeze the notices' monospaced face too.
    fuente.setStretch(QFont::Unstretched);
    // A face of other metrics (DejaVu Sans Mono) stands in a pixel smaller:
    // at Courier New's size its lines are taller, and a notice's third line
    // would reach its button.
    const QString real = QFontInfo(fuente).family();
    if (!real.startsWith(QLatin1String("Courier")) && !real.startsWith(QLatin1String("Liberation Mono"))
        && !real.startsWith(QLatin1String("Cousine")))
        fuente.setPixelSize(12);
    return fuente;
}

void EncajarTextos(QWidget *ventana, std::initializer_list<const QWidget *> excepto)
{
    for (QLabel *etiqueta : ventana->findChildren<QLabel *>()) {
        if (etiqueta->text().isEmpty()
            || std::find(excepto.begin(), excepto.end(), etiqueta) != excepto.end())
            continue;
        EncajarTexto(etiqueta);
    }
}

void ColorTexto(QWidget *control, quint32 color)
{
    QPalette pal = control->palette();
    pal.setColor(QPalette::WindowText, ColorBBGGRR(color));
    pal.setColor(QPalette::Text, ColorBBGGRR(color));
    control->setPalette(pal);
}

void ColorFondo(QWidget *control, quint32 color)
{
    QPalette pal = control->palette();
    pal.setColor(QPalette::Window, ColorBBGGRR(color));
    control->setPalette(pal);
    control->setAutoFillBackground(true);
}
