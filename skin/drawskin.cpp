// drawskin: draws every picture of Kelvandor's skin and writes it as a PNG.
//
//   drawskin <outdir>
//
// Run by `make skin` on the offscreen platform. Each picture control gets a
// file named after the control (`Aceptar2.png`, `Boton1b.png`, ...); the
// pictures that belong to no control (window backgrounds, pointers, icon)
// have Spanish names of their own, listed in README.md. The program also
// rewrites <outdir>/skin.qrc with every file it drew.
//
// Everything is drawn from code with fixed values: no randomness, no clock,
// so drawing twice gives the same files byte for byte.
//
// Places and sizes are the windows' own, in twips (15 twips to a pixel).

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace {

// ---------------------------------------------------------------------------
// Units and output

// Same conversion as the windows: whole pixels, the remainder dropped.
int px(int twips)
{
    // Integer division truncates, so remainders are lost per value: 450 twips give 30 pixels, but
    // 3220 twips give 214 because the 10 twips left over are dropped.
    return twips / 15;
}

// main sets this once from the command line before any picture is drawn; guardar and escribirQrc
// resolve their file names against it.
QString gCarpeta;      // output folder
// Holds the bare file names with extension, in the order they were first written and with no
// repeats; escribirQrc sorts a copy and main prints its size.
QStringList gArchivos; // every file written, for skin.qrc
// Set by any failed write and never cleared. Drawing goes on after a failure, and main turns the
// flag into exit code 1 at the end.
bool gFallo = false;

// Takes the image by value, so the format conversion below changes only this copy. A picture is
// stored without alpha only when every pixel has alpha 255.
void guardar(QImage img, const QString &nombre)
{
    // Opaque pictures are stored without an alpha channel.
    bool opaca = true;
    // An image with no alpha channel is opaque already, so the scan is skipped. The inner break
    // leaves the row, and the `opaca` test in the outer loop ends the scan at the first
    // translucent pixel.
    if (img.hasAlphaChannel()) {
        for (int y = 0; y < img.height() && opaca; ++y) {
            // Each scan line is read as 32-bit QRgb values, which matches the 32-bit formats that
            // lienzo creates.
            const QRgb *fila = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(fila[x]) != 255) {
                    opaca = false;
                    break;
                }
        }
    }
    // RGB32 drops the alpha channel, so the PNG has none. ARGB32 is the straight, not
    // premultiplied, form, so the stored colours do not depend on the premultiplied canvas format.
    img = img.convertToFormat(opaca ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    const QString archivo = nombre + QStringLiteral(".png");
    // The path is joined to the output folder, but only the bare name is recorded, so skin.qrc
    // lists files relative to itself.
    if (!img.save(QDir(gCarpeta).filePath(archivo), "PNG")) {
        std::fprintf(stderr, "drawskin: cannot write %s\n", qPrintable(archivo));
        gFallo = true;
        return;
    }
    // A name that is saved twice overwrites its file and is still listed once.
    if (!gArchivos.contains(archivo))
        gArchivos << archivo;
}

// Premultiplied ARGB32 is the format QPainter draws into fastest. The transparent default leaves
// unpainted areas see-through, while an explicit colour gives solid corners, as for the dialog
// buttons and the logo.
QImage lienzo(int w, int h, QColor relleno = Qt::transparent)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(relleno);
    return img;
}

// Turns on all three smoothing hints. bisel, panel, ranura and pixeles switch antialiasing off
// again inside save/restore, so their one-pixel lines and cells land on whole pixels.
void suave(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// ---------------------------------------------------------------------------
// Palette: a dark blue-grey metal console

const QColor kBase(44, 53, 65);
const QColor kLuz(150, 168, 190);  // bevel highlight
const QColor kSombra(10, 13, 17);  // bevel shadow
// kCian is the default accent of Boton and placa. kVerde, kRojo and kAmbar are passed in by main
// for particular pairs, and kVerde also fills the play arrow of marca.
const QColor kCian(150, 230, 255); // lit glyphs
const QColor kVerde(120, 240, 140);
const QColor kRojo(255, 110, 95);
const QColor kAmbar(255, 200, 90);

// fuente reads this at every call, so main must replace it with a loaded font's family before
// anything is drawn.
QString gFamilia = QStringLiteral("DejaVu Sans");

// The pixel size is rounded and kept at least 1, so a fraction such as 0.3 still yields a valid
// font. With hinting off, an outline keeps its shape when glifoTexto and titulo lay text out at
// 100 pixels and scale it down.
QFont fuente(qreal pixeles, bool negrita = true)
{
    QFont f(gFamilia);
    f.setPixelSize(qMax(1, qRound(pixeles)));
    f.setBold(negrita);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// ---------------------------------------------------------------------------
// Seamless brushed-metal texture (period 197 pixels, the background tile)

const int kTesela = px(2955); // 197

// Mixes two 32-bit values into one. Unsigned arithmetic wraps modulo 2^32, so the overflow is
// defined and equal inputs always give the same output; this keeps the drawing repeatable.
uint32_t mezcla(uint32_t a, uint32_t b)
{
    uint32_t h = a * 374761393u + b * 668265263u + 0x9E3779B9u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Takes the low 16 bits and maps them to [-0.5, 0.5]: 0 gives -0.5, 65535 gives 0.5.
double ruido(int x, int y)
{
    return (mezcla(uint32_t(x), uint32_t(y)) & 0xffff) / 65535.0 - 0.5;
}

// The double modulo wraps negative coordinates too. For x = -1, -1 % 197 is -1, plus 197 is 196,
// and 196 % 197 is 196. Every pixel outside the tile therefore repeats one inside it.
QColor metal(int x, int y)
{
    const int tx = ((x % kTesela) + kTesela) % kTesela;
    const int ty = ((y % kTesela) + kTesela) % kTesela;
    // t and u each run through one full turn across the tile, and every wave below uses a whole
    // multiple of them, so column 196 flows smoothly into column 0.
    const double t = 2.0 * M_PI * ty / kTesela;
    const double u = 2.0 * M_PI * tx / kTesela;
    // Slow waves that repeat exactly once per tile, brushed rows, grain.
    double v = 3.0 * std::sin(t + 0.7) + 2.0 * std::sin(3 * t + 2.1) + 1.2 * std::sin(7 * t + 0.3)
               + 1.5 * std::sin(u + 1.3) * std::cos(2 * t);
    // ruido(7, ty) is the same along a whole row, which gives the brushed rows. ruido(tx / 9, …)
    // changes only every 9 pixels, which gives short streaks. ruido(tx, ty) is per-pixel grain.
    // All three use the wrapped coordinates, so the noise repeats with the tile as well.
    v += 5.0 * ruido(7, ty) + 2.0 * ruido(tx / 9, ty + 4000) + 2.2 * ruido(tx, ty);
    // Each channel is the base plus v times its weight, rounded and clamped to 0..255. With v =
    // 10, kBase (44, 53, 65) becomes (54, 64, 77), because green 63.5 rounds away from zero. Blue
    // is weighted most, so bright streaks turn bluer.
    auto c = [&](int base, double k) { return qBound(0, int(std::lround(base + v * k)), 255); };
    return QColor(c(kBase.red(), 1.0), c(kBase.green(), 1.05), c(kBase.blue(), 1.15));
}

// Writes each pixel directly with alpha 255. For opaque pixels the premultiplied and straight
// values are the same. ox and oy shift into the texture, but every call here uses 0.
void pintarMetal(QImage &img, int ox = 0, int oy = 0)
{
    for (int y = 0; y < img.height(); ++y) {
        QRgb *fila = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            fila[x] = metal(x + ox, y + oy).rgba();
    }
}

// Mean colour of the tile: what dialog buttons put in their rounded corners.
QColor mediaMetal()
{
    // Averages the whole 197 × 197 tile (38809 pixels). The largest channel sum, 255 × 38809, fits
    // comfortably in a long, and the division truncates.
    long r = 0, g = 0, b = 0;
    for (int y = 0; y < kTesela; ++y)
        for (int x = 0; x < kTesela; ++x) {
            const QColor c = metal(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
        }
    const long n = long(kTesela) * kTesela;
    return QColor(int(r / n), int(g / n), int(b / n));
}

// ---------------------------------------------------------------------------
// Bevels, panels, slots

void bisel(QPainter &p, const QRectF &r, bool elevado, int alfaLuz = 150, int alfaSombra = 200)
{
    // A raised bevel is light at the top and left and dark at the bottom and right; a recessed one
    // is the reverse. The alphas let the metal underneath show through both.
    QColor luz = kLuz, sombra = kSombra;
    luz.setAlpha(alfaLuz);
    sombra.setAlpha(alfaSombra);
    const QColor arribaIzq = elevado ? luz : sombra;
    const QColor abajoDer = elevado ? sombra : luz;
    p.save();
    // Without antialiasing, the one-pixel lines fall on single pixel rows instead of smearing
    // across two.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(arribaIzq);
    p.drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
    p.drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
    p.setPen(abajoDer);
    // The bottom line starts one pixel in and the right line one pixel down, so the bottom-left
    // and top-right corner pixels keep the top-left colour.
    p.drawLine(QPointF(r.left() + 1, r.bottom()), QPointF(r.right(), r.bottom()));
    p.drawLine(QPointF(r.right(), r.top() + 1), QPointF(r.right(), r.bottom()));
    p.restore();
}

// A panel: `hundido` gives a darker recess, otherwise a slightly lit plate.
void panel(QPainter &p, const QRect &r, bool hundido)
{
    // A sunken panel darkens r with 70-alpha black and adds three fading lines one pixel inside
    // its top edge (alpha 50, 35, 20) and left edge (40, 28, 16). A raised one gets a faint
    // white-to-black gradient.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    if (hundido) {
        p.fillRect(r, QColor(0, 0, 0, 70));
        // Soft inner shadow along the top and left edges.
        for (int i = 0; i < 3; ++i) {
            p.fillRect(QRect(r.left() + 1, r.top() + 1 + i, r.width() - 2, 1), QColor(0, 0, 0, 50 - i * 15));
            p.fillRect(QRect(r.left() + 1 + i, r.top() + 1, 1, r.height() - 2), QColor(0, 0, 0, 40 - i * 12));
        }
    } else {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(255, 255, 255, 22));
        g.setColorAt(1, QColor(0, 0, 0, 30));
        p.fillRect(r, g);
    }
    p.restore();
    // Drawn after restore, on r shrunk by one at the right and bottom so the lines sit on r's last
    // row and column. Its direction is the opposite of `hundido`.
    bisel(p, QRectF(r.adjusted(0, 0, -1, -1)), !hundido);
}

// A dark slot behind a black-backed label or a list: a small display window.
void ranura(QPainter &p, const QRect &r)
{
    // The near-black fill spreads one pixel beyond r on every side, so the label sits on it and
    // the sunken bevel, with its shadow at full alpha, frames it from outside.
    const QRect fuera = r.adjusted(-1, -1, 1, 1);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(fuera, QColor(6, 8, 11));
    p.restore();
    bisel(p, QRectF(fuera.adjusted(0, 0, -1, -1)), false, 110, 255);
}

// Countersunk screw head.
void tornillo(QPainter &p, QPointF c, qreal r = 3.5)
{
    // The gradient's centre is moved up and left by 0.4r and reaches 1.6r, so the light seems to
    // come from the upper left and covers the whole head. The slot is a single diagonal from lower
    // left to upper right.
    p.save();
    suave(p);
    QRadialGradient g(c - QPointF(r * 0.4, r * 0.4), r * 1.6);
    g.setColorAt(0, QColor(190, 200, 212));
    g.setColorAt(1, QColor(60, 68, 80));
    p.setPen(QPen(QColor(12, 15, 19), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(30, 36, 44), 1.0));
    p.drawLine(c + QPointF(-r * 0.6, r * 0.6), c + QPointF(r * 0.6, -r * 0.6));
    p.restore();
}

// Horizontal vent slots.
void rejilla(QPainter &p, const QRect &r, int paso)
{
    // Each step draws a 2-pixel dark slot and a 1-pixel light line under it. With r.top() 16,
    // height 40 and step 5, bottom() is 55, and slots start at 16, 21, … 51: eight in all.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int y = r.top(); y + 1 < r.bottom(); y += paso) {
        p.fillRect(QRect(r.left(), y, r.width(), 2), QColor(8, 10, 14));
        p.fillRect(QRect(r.left(), y + 2, r.width(), 1), QColor(120, 135, 155, 90));
    }
    p.restore();
}

// ---------------------------------------------------------------------------
// Glyphs. Each draws its symbol into the box in the given colour.

using Glifo = std::function<void(QPainter &, const QRectF &, const QColor &)>;

// Gives the largest square centred in b. A 20 × 10 box yields a 10 × 10 square starting 5 pixels
// in.
QRectF cuadrado(const QRectF &b)
{
    const qreal s = qMin(b.width(), b.height());
    return QRectF(b.center().x() - s / 2, b.center().y() - s / 2, s, s);
}

// A text symbol, scaled to fill the box's height.
void glifoTexto(QPainter &p, const QRectF &b, const QString &texto, const QColor &c, qreal escala = 1.0)
{
    // The text is laid out once at 100 pixels to get an outline. k is the smaller of the height
    // fit (times escala) and the width fit, so the symbol never runs wider than the box. The
    // transforms apply to points in reverse order of the calls: move the outline's centre to the
    // origin, scale by k, then move it to the box's centre.
    QPainterPath camino;
    camino.addText(0, 0, fuente(100), texto);
    const QRectF br = camino.boundingRect();
    const qreal k = qMin(b.height() * escala / br.height(), b.width() / br.width());
    QTransform t;
    t.translate(b.center().x(), b.center().y());
    t.scale(k, k);
    t.translate(-br.center().x(), -br.center().y());
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(t.map(camino));
    p.restore();
}

// The symbol is sized from the centred square. The round-joined outline, 0.08h wide, softens the
// three corners and makes the filled shape slightly larger.
void gJugar(QPainter &p, const QRectF &caja, const QColor &c)
{
    const QRectF b = cuadrado(caja);
    const qreal h = b.height();
    // Shifted right a little so that the triangle's mass looks centred.
    const qreal x0 = b.left() + h * 0.22;
    QPainterPath tri;
    tri.moveTo(x0, b.top());
    tri.lineTo(x0 + h * 0.88, b.center().y());
    tri.lineTo(x0, b.bottom());
    tri.closeSubpath();
    p.setPen(QPen(c, h * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    p.drawPath(tri);
}

// The frame is inset by half a pixel, so its 1-pixel lines cover whole pixels. The chevron sits at
// 45% of the height, and the cursor line runs from 0.40h to two pixels short of the right edge,
// 0.2h above the bottom.
void gTerminal(QPainter &p, const QRectF &b, const QColor &c)
{
    // A console window: frame, prompt chevron and cursor.
    const QRectF r = b.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(c, 1.0));
    p.setBrush(QColor(0, 0, 0, 120));
    p.drawRect(r);
    p.setPen(QPen(c, 1.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    const qreal h = r.height();
    const qreal x = r.left() + 2, ym = r.top() + h * 0.45;
    p.drawPolyline(QPolygonF() << QPointF(x, ym - h * 0.22) << QPointF(x + h * 0.25, ym)
                               << QPointF(x, ym + h * 0.22));
    p.drawLine(QPointF(x + h * 0.40, r.bottom() - h * 0.2), QPointF(r.right() - 2, r.bottom() - h * 0.2));
}

// The box is derived from the width only: 0.84 of it tall, centred vertically. The folder keeps
// its proportions whatever the box's height. The back is darker, with a tab that steps down 16% of
// the height between 38% and 48% of the width; the front flap slants from the bottom left.
void gCarpetaDibujo(QPainter &p, const QRectF &caja, const QColor &c)
{
    const QRectF b(caja.left(), caja.center().y() - caja.width() * 0.42, caja.width(), caja.width() * 0.84);
    const qreal w = b.width(), h = b.height();
    p.setPen(Qt::NoPen);
    p.setBrush(c.darker(135));
    QPainterPath fondo;
    fondo.moveTo(b.left(), b.bottom());
    fondo.lineTo(b.left(), b.top());
    fondo.lineTo(b.left() + w * 0.38, b.top());
    fondo.lineTo(b.left() + w * 0.48, b.top() + h * 0.16);
    fondo.lineTo(b.right(), b.top() + h * 0.16);
    fondo.lineTo(b.right(), b.bottom());
    fondo.closeSubpath();
    p.drawPath(fondo);
    p.setBrush(c);
    p.drawPolygon(QPolygonF() << QPointF(b.left(), b.bottom())
                              << QPointF(b.left() + w * 0.12, b.top() + h * 0.36)
                              << QPointF(b.right() + 0.3, b.top() + h * 0.36)
                              << QPointF(b.right() - w * 0.10, b.bottom()));
}

// Seven points: the tip at the middle of the left edge, the head reaching 48% across, and the
// shaft between a third from the top and a third from the bottom, so it is a third of the square
// tall.
void gFlechaIzquierda(QPainter &p, const QRectF &caja, const QColor &c)
{
    const QRectF b = cuadrado(caja);
    const qreal s = b.width();
    QPolygonF f;
    f << QPointF(b.left(), b.center().y()) << QPointF(b.left() + s * 0.48, b.top() + s * 0.08)
      << QPointF(b.left() + s * 0.48, b.top() + s * 0.33) << QPointF(b.right(), b.top() + s * 0.33)
      << QPointF(b.right(), b.bottom() - s * 0.33) << QPointF(b.left() + s * 0.48, b.bottom() - s * 0.33)
      << QPointF(b.left() + s * 0.48, b.bottom() - s * 0.08);
    p.setPen(QPen(c, s * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    p.drawPolygon(f);
}

// The frame is an open polyline, 0.11 of the side thick, with its gap on the right between 26%
// from the top and 26% from the bottom. The arrow's shaft and head pass through that gap to the
// right edge.
void gSalir(QPainter &p, const QRectF &caja, const QColor &c)
{
    // An open door frame with an arrow leaving it: exit.
    const QRectF b = cuadrado(caja);
    const qreal s = b.width();
    p.setPen(QPen(c, s * 0.11, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF() << QPointF(b.left() + s * 0.50, b.top() + s * 0.26)
                               << QPointF(b.left() + s * 0.50, b.top() + s * 0.06)
                               << QPointF(b.left() + s * 0.06, b.top() + s * 0.06)
                               << QPointF(b.left() + s * 0.06, b.bottom() - s * 0.06)
                               << QPointF(b.left() + s * 0.50, b.bottom() - s * 0.06)
                               << QPointF(b.left() + s * 0.50, b.bottom() - s * 0.26));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const qreal y = b.center().y();
    p.drawRect(QRectF(b.left() + s * 0.26, y - s * 0.09, s * 0.44, s * 0.18));
    p.drawPolygon(QPolygonF() << QPointF(b.right(), y) << QPointF(b.right() - s * 0.34, y - s * 0.30)
                              << QPointF(b.right() - s * 0.34, y + s * 0.30));
}

// The stem runs right at 32% of the height. The arc's box starts at that height and is centred on
// the stem's end, so the arc begins exactly there and turns clockwise (start 90°, sweep −180°)
// down to 0.60h lower, where the stem returns left. Flat caps keep the ends square under the
// filled head.
void gVolver(QPainter &p, const QRectF &b, const QColor &c)
{
    // A U-turn arrow: back.
    const qreal h = b.height(), w = b.width();
    const qreal grosor = h * 0.2;
    QPainterPath tallo;
    const qreal yArriba = b.top() + h * 0.32;
    tallo.moveTo(b.left() + w * 0.40, yArriba);
    tallo.lineTo(b.right() - w * 0.28, yArriba);
    tallo.arcTo(QRectF(b.right() - w * 0.28 - (h * 0.62) / 2, yArriba, h * 0.62, h * 0.60), 90, -180);
    tallo.lineTo(b.left() + w * 0.45, yArriba + h * 0.60);
    p.setPen(QPen(c, grosor, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tallo);
    p.setPen(QPen(c, h * 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(c);
    const qreal punta = b.left() + w * 0.12;
    p.drawPolygon(QPolygonF() << QPointF(punta, yArriba) << QPointF(b.left() + w * 0.42, yArriba - h * 0.27)
                              << QPointF(b.left() + w * 0.42, yArriba + h * 0.27));
}

// A three-point tick stroked at a fifth of the side, with round caps and joins.
void gVisto(QPainter &p, const QRectF &caja, const QColor &c)
{
    const QRectF b = cuadrado(caja);
    const qreal s = b.width();
    p.setPen(QPen(c, s * 0.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF() << QPointF(b.left() + s * 0.10, b.top() + s * 0.55)
                               << QPointF(b.left() + s * 0.40, b.top() + s * 0.84)
                               << QPointF(b.right() - s * 0.06, b.top() + s * 0.16));
}

// The body has its top-right corner cut by 16% of the side. The label and its lines take c's
// alpha, so a translucent glyph colour fades the whole disk evenly.
void gDisquete(QPainter &p, const QRectF &caja, const QColor &c)
{
    const QRectF b = cuadrado(caja);
    const qreal s = b.width();
    QPainterPath cuerpo;
    cuerpo.moveTo(b.topLeft());
    cuerpo.lineTo(b.right() - s * 0.16, b.top());
    cuerpo.lineTo(b.right(), b.top() + s * 0.16);
    cuerpo.lineTo(b.bottomRight());
    cuerpo.lineTo(b.bottomLeft());
    cuerpo.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(cuerpo);
    // Metal shutter with its window, and the paper label.
    const QColor oscuro = c.darker(280);
    p.setBrush(oscuro);
    p.drawRect(QRectF(b.left() + s * 0.22, b.top(), s * 0.52, s * 0.34));
    p.setBrush(c);
    p.drawRect(QRectF(b.left() + s * 0.54, b.top() + s * 0.06, s * 0.12, s * 0.22));
    p.setBrush(QColor(236, 240, 244, c.alpha()));
    p.drawRect(QRectF(b.left() + s * 0.14, b.top() + s * 0.50, s * 0.72, s * 0.42));
    p.setBrush(QColor(120, 140, 165, c.alpha()));
    p.drawRect(QRectF(b.left() + s * 0.22, b.top() + s * 0.62, s * 0.56, s * 0.06));
    p.drawRect(QRectF(b.left() + s * 0.22, b.top() + s * 0.76, s * 0.42, s * 0.06));
}

// The bar is 26% of the square's height but never under 2 pixels, so the tiny plates still show
// it. Its corner radius is 30% of that thickness.
void gMenos(QPainter &p, const QRectF &caja, const QColor &c)
{
    const QRectF b = cuadrado(caja);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const qreal g = qMax(2.0, b.height() * 0.26);
    p.drawRoundedRect(QRectF(b.left(), b.center().y() - g / 2, b.width(), g), g * 0.3, g * 0.3);
}

// Only c's lightness is used: above 150 the full palette is drawn, otherwise every colour is
// scaled to 62%. White lightened by dibujarBoton stays at 255 and is lit. When pressed, its value
// drops to 140 and it is dimmed. Black, used for the halo mask, is dimmed too, but the mask uses
// only alpha.
void gEditorDos(QPainter &p, const QRectF &b, const QColor &c)
{
    // A blue text-mode screen with a menu bar, grey lines and a cursor.
    const bool encendido = c.lightness() > 150;
    const qreal k = encendido ? 1.0 : 0.62;
    auto t = [&](int r, int g, int bl) { return QColor(int(r * k), int(g * k), int(bl * k)); };
    const QRectF r = b.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(t(200, 205, 212), 1.0));
    p.setBrush(t(0, 0, 192));
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(t(170, 172, 176));
    p.drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, 3));
    p.setBrush(t(192, 192, 192));
    const qreal x = r.left() + 3;
    // Four lines share the height left after the 6-pixel top and a 1-pixel bottom, split in five
    // steps. The cursor sits just after the end of the fourth line, whose length is 0.40.
    const qreal paso = (r.height() - 7) / 5.0;
    const qreal largo[] = {0.78, 0.55, 0.70, 0.40};
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(x, r.top() + 6 + i * paso, (r.width() - 6) * largo[i], 1.3));
    p.setBrush(t(255, 255, 120));
    p.drawRect(QRectF(x + (r.width() - 6) * 0.40 + 1.5, r.top() + 6 + 3 * paso - 0.5, 2.2, 2.4));
}

// Uses the same lit or dimmed rule as gEditorDos. The sheet starts 2 pixels below the top to leave
// room for the rings, which are 2 × 4 ellipses every 3.5 pixels, straddling its top edge. Ruled
// lines are 3.2 pixels apart, and the red margin is 4.5 pixels in.
void gBlocNotas(QPainter &p, const QRectF &b, const QColor &c)
{
    // A ruled writing pad with its spiral binding.
    const bool encendido = c.lightness() > 150;
    const qreal k = encendido ? 1.0 : 0.62;
    auto t = [&](int r, int g, int bl) { return QColor(int(r * k), int(g * k), int(bl * k)); };
    const QRectF hoja(b.left() + b.width() * 0.10, b.top() + 2, b.width() * 0.80, b.height() - 2);
    p.setPen(QPen(t(60, 70, 82), 0.8));
    p.setBrush(t(240, 244, 236));
    p.drawRect(hoja);
    p.setPen(QPen(t(110, 160, 230), 1.0));
    for (qreal y = hoja.top() + 5; y < hoja.bottom() - 1.5; y += 3.2)
        p.drawLine(QPointF(hoja.left() + 2, y), QPointF(hoja.right() - 2, y));
    p.setPen(QPen(t(230, 90, 90), 0.9));
    p.drawLine(QPointF(hoja.left() + 4.5, hoja.top() + 3), QPointF(hoja.left() + 4.5, hoja.bottom() - 0.5));
    p.setPen(QPen(t(205, 210, 218), 1.1));
    p.setBrush(Qt::NoBrush);
    for (qreal x = hoja.left() + 2.5; x < hoja.right() - 1; x += 3.5)
        p.drawEllipse(QRectF(x - 1.0, b.top(), 2.0, 4.0));
}

// Pixel symbols for the smallest plates (faces of 6 to 8 pixels), where a
// scaled vector symbol would blur: '#' is the symbol's colour, '+' a dim
// shade of it. Centred on the box, snapped to whole pixels.
Glifo pixeles(QStringList filas)
{
    // The rows are captured by value. The pattern's width is its longest row: shorter rows stay
    // left-aligned, and any character other than '#' or '+' is left transparent. floor snaps the
    // top-left corner to a whole pixel: a centre of 15 and width 7 give floor(11.5) = 11.
    return [filas](QPainter &p, const QRectF &b, const QColor &c) {
        const int alto = int(filas.size());
        int ancho = 0;
        for (const QString &f : filas)
            ancho = qMax(ancho, int(f.size()));
        const int x0 = int(std::floor(b.center().x() - ancho / 2.0));
        const int y0 = int(std::floor(b.center().y() - alto / 2.0));
        QColor tenue = c;
        // The dim shade keeps 45% of the alpha in integer arithmetic: 255 becomes 114.
        tenue.setAlpha(c.alpha() * 45 / 100);
        p.save();
        // Without antialiasing, each 1 × 1 fill covers exactly one pixel.
        p.setRenderHint(QPainter::Antialiasing, false);
        for (int y = 0; y < alto; ++y)
            for (int x = 0; x < int(filas[y].size()); ++x) {
                const QChar ch = filas[y][x];
                if (ch == QLatin1Char('#'))
                    p.fillRect(QRect(x0 + x, y0 + y, 1, 1), c);
                else if (ch == QLatin1Char('+'))
                    p.fillRect(QRect(x0 + x, y0 + y, 1, 1), tenue);
            }
        p.restore();
    };
}

// main turns these tables into symbols through pixeles. kPxPregunta and kPxBocadillo have five
// rows; the others have seven.
const QStringList kPxEngranaje = {"#..#..#", ".#####.", ".#+++#.", "##+++##",
                                  ".#+++#.", ".#####.", "#..#..#"};
const QStringList kPxReguladores = {"..##.......", "###########", "..##.......", "...........",
                                    ".......##..", "###########", ".......##.."};
const QStringList kPxConvertir = {"........#.", "##########", "........#.", "..........",
                                  ".#........", "##########", ".#........"};
const QStringList kPxInfo = {".#.", "...", "##.", ".#.", ".#.", ".#.", "###"};
const QStringList kPxLapiz = {".....##", "....#+#", "...#+#.", "..#+#..", ".###...", ".##....", "#......"};
const QStringList kPxPapelera = {"..###..", "#######", ".......", ".#####.", ".#+#+#.", ".#+#+#.", ".#####."};
const QStringList kPxLibro = {".##...##.", "####.####", "####.####", "####.####",
                              "####.####", "####.####", "...#.#..."};
const QStringList kPxHoja = {"####..", "#####.", "######", "#++++#", "######", "#+++##", "######"};
const QStringList kPxPregunta = {".##.", "#..#", "..#.", "....", "..#."};
const QStringList kPxBocadillo = {".#####.", "#######", "#######", ".#####.", "##....."};

// ---------------------------------------------------------------------------
// Glow: a soft halo behind lit glyphs (box blur of the glyph's mask).

QImage desenfocar(const QImage &fuenteImg, int radio)
{
    // Blurs only the alpha channel. Two rounds of a horizontal box pass followed by a vertical one
    // give a softer falloff than a single box. Only neighbours inside the image are averaged, so
    // the edges do not fade toward zero. Every output pixel is black with the blurred alpha, and
    // radius 2 means a 5-pixel window.
    QImage a = fuenteImg.convertToFormat(QImage::Format_ARGB32);
    QImage b = a;
    const int w = a.width(), h = a.height();
    for (int pasada = 0; pasada < 2; ++pasada) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int suma = 0, n = 0;
                for (int d = -radio; d <= radio; ++d) {
                    const int xx = x + d;
                    if (xx < 0 || xx >= w)
                        continue;
                    suma += qAlpha(a.pixel(xx, y));
                    ++n;
                }
                b.setPixel(x, y, qRgba(0, 0, 0, suma / qMax(1, n)));
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int suma = 0, n = 0;
                for (int d = -radio; d <= radio; ++d) {
                    const int yy = y + d;
                    if (yy < 0 || yy >= h)
                        continue;
                    suma += qAlpha(b.pixel(x, yy));
                    ++n;
                }
                a.setPixel(x, y, qRgba(0, 0, 0, suma / qMax(1, n)));
            }
    }
    return a;
}

// The mask has the button's full size, so the glyph box keeps the same coordinates in it. The
// blurred alpha is scaled by alfa percent and capped: with alfa 150, a blurred alpha of 200
// becomes 255. qPremultiply is needed because setPixel writes raw values into a premultiplied
// canvas. The tint is drawn at the origin, before the glyph, so it lies behind it.
void halo(QPainter &p, const QSize &tam, const Glifo &glifo, const QRectF &caja, const QColor &color,
          int radio, int alfa)
{
    QImage mascara = lienzo(tam.width(), tam.height());
    {
        QPainter q(&mascara);
        suave(q);
        // Only the mask's alpha is used later, so the colour does not matter.
        glifo(q, caja, Qt::black);
    }
    QImage borroso = desenfocar(mascara, radio);
    QImage tinte = lienzo(tam.width(), tam.height());
    for (int y = 0; y < tam.height(); ++y)
        for (int x = 0; x < tam.width(); ++x) {
            const int a = qMin(255, qAlpha(borroso.pixel(x, y)) * alfa / 100);
            tinte.setPixel(x, y, qPremultiply(qRgba(color.red(), color.green(), color.blue(), a)));
        }
    p.drawImage(0, 0, tinte);
}

// ---------------------------------------------------------------------------
// Picture buttons: a raised, lit released picture and a sunken, darker
// pressed picture, its symbol moved 1 pixel right and down.

enum class Forma { Placa, Redonda };

// Describes a picture button. main builds most of them with placa and then adjusts the shape,
// corner radius or face colour.
struct Boton {
    Forma forma = Forma::Placa;
    Glifo glifo;
    QColor acento = kCian;
    qreal margen = 2.0; // space between the face's edge and the symbol
    qreal margenX = -1; // horizontal space, when it differs
    qreal radio = 2.0;  // corner radius of a plate
    QColor cara = QColor(70, 83, 102);
};

// `fondo` is what lies behind the picture (a crop of the window's
// background); corners outside a round or rounded face show it.
QImage dibujarBoton(const QSize &tam, const Boton &b, bool pulsado, const QImage &fondo)
{
    // The steps run in order: background crop, face, bevel ring, then the symbol, each painted
    // over the last. exterior is inset half a pixel, so the 1-pixel outline covers whole pixels.
    QImage img = lienzo(tam.width(), tam.height());
    QPainter p(&img);
    suave(p);
    p.drawImage(0, 0, fondo);

    const QRectF exterior(0.5, 0.5, tam.width() - 1.0, tam.height() - 1.0);
    QPainterPath forma;
    if (b.forma == Forma::Redonda)
        forma.addEllipse(exterior);
    else
        forma.addRoundedRect(exterior, b.radio, b.radio);

    // Face: a lit metal gradient, or a dark hollow when pressed.
    QLinearGradient cara(0, 0, 0, tam.height());
    // Released, the face goes from lighter at the top through the base colour to darker at the
    // bottom. Pressed, it is darker overall and darkest at the top, like a hollow in shadow.
    if (!pulsado) {
        cara.setColorAt(0, b.cara.lighter(135));
        cara.setColorAt(0.5, b.cara);
        cara.setColorAt(1, b.cara.darker(165));
    } else {
        cara.setColorAt(0, b.cara.darker(330));
        cara.setColorAt(1, b.cara.darker(210));
    }
    p.setPen(QPen(kSombra, 1.0));
    p.setBrush(cara);
    p.drawPath(forma);

    // Bevel: light above, shadow below; reversed when pressed.
    const QRectF interior = exterior.adjusted(1, 1, -1, -1);
    QPainterPath borde;
    if (b.forma == Forma::Redonda)
        borde.addEllipse(interior);
    else
        borde.addRoundedRect(interior, qMax(0.0, b.radio - 1), qMax(0.0, b.radio - 1));
    // Released, the light fades out by the middle and the shadow grows below it. The stop at 0.51
    // switches colour at zero alpha, so the two halves never blend through grey. Pressed, the
    // order is reversed: dark above, faint light below.
    QLinearGradient luz(0, 0, 0, tam.height());
    if (!pulsado) {
        luz.setColorAt(0, QColor(220, 232, 245, 190));
        luz.setColorAt(0.5, QColor(220, 232, 245, 0));
        luz.setColorAt(0.51, QColor(0, 0, 0, 0));
        luz.setColorAt(1, QColor(0, 0, 0, 150));
    } else {
        luz.setColorAt(0, QColor(0, 0, 0, 200));
        luz.setColorAt(0.5, QColor(0, 0, 0, 0));
        luz.setColorAt(0.51, QColor(160, 175, 195, 0));
        luz.setColorAt(1, QColor(160, 175, 195, 90));
    }
    p.setPen(QPen(QBrush(luz), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(borde);

    // The symbol.
    const qreal mx = b.margenX >= 0 ? b.margenX : b.margen;
    QRectF caja = exterior.adjusted(1 + mx, 1 + b.margen, -1 - mx, -1 - b.margen);
    // The pressed symbol moves one pixel right and down, as described above.
    if (pulsado)
        caja.translate(1, 1);
    // Clipping to the face keeps the halo and the symbol off the background corners.
    p.setClipPath(forma);
    if (!pulsado) {
        // Faces at least 20 pixels on both sides get radius 2 and strength 150; smaller plates,
        // such as 30 × 10, get a tighter, fainter glow (1 and 90).
        const int r = qMin(tam.width(), tam.height()) >= 20 ? 2 : 1;
        halo(p, tam, b.glifo, caja, b.acento, r, qMin(tam.width(), tam.height()) >= 20 ? 150 : 90);
        b.glifo(p, caja, b.acento.lighter(112));
    } else {
        // Pressed symbols have no halo and are dulled to 70% saturation and 55% value. kCian (150,
        // 230, 255) goes from saturation 105 and value 255 to 73 and 140.
        QColor apagado = b.acento;
        apagado.setHsv(apagado.hue(), int(apagado.saturation() * 0.7), int(apagado.value() * 0.55));
        b.glifo(p, caja, apagado);
    }
    p.end();
    return img;
}

// Draws `de` shifted by (−x, −y) onto a transparent w × h canvas, which copies that region. Any
// part outside `de` stays transparent.
QImage recorte(const QImage &de, int x, int y, int w, int h)
{
    QImage r = lienzo(w, h);
    QPainter p(&r);
    p.drawImage(QPoint(-x, -y), de);
    return r;
}

// ---------------------------------------------------------------------------
// The main window's background (411 x 381)

struct Caja {
    // Coordinates in twips. rt converts each field separately, so rt({120, 1320, 2295, 2580}) is
    // (8, 88, 153, 172).
    int l, t, w, h;
}; // twips
QRect rt(const Caja &c)
{
    return QRect(px(c.l), px(c.t), px(c.w), px(c.h));
}

QImage fondoPortada()
{
    // The metal goes down first, then the rim, panels, slots and screws over it. The title, strip,
    // TV and main-window buttons are later cropped from this image, so their corners match what
    // lies around them.
    const int W = px(6165), H = px(5715); // 411 x 381
    QImage img = lienzo(W, H);
    pintarMetal(img);
    QPainter p(&img);
    suave(p);

    // Outer rim of the console.
    bisel(p, QRectF(0, 0, W - 1, H - 1), true, 200, 255);
    bisel(p, QRectF(1, 1, W - 3, H - 3), true, 90, 150);

    // Header: the name plate behind the title and the strip, vents on both
    // sides, screws in the corners.
    const QRect titulo = rt({1200, 100, 3600, 675});
    const QRect tira = rt({1515, 800, 2880, 210});
    panel(p, QRect(titulo.left() - 5, 3, titulo.width() + 10, tira.bottom() - 1), true);
    // With titulo.left() at 80, the left vents run from x 16 to x 63, 16 pixels clear of the
    // title. The right vents start 17 pixels after titulo.right() (319) and end 16 pixels before
    // the right edge.
    rejilla(p, QRect(16, 16, titulo.left() - 32, 40), 5);
    rejilla(p, QRect(titulo.right() + 17, 16, W - titulo.right() - 33, 40), 5);
    // The screw centres are on half pixels, 8.5 from the edges, so the circles sit symmetrically
    // on the pixel grid.
    tornillo(p, QPointF(8.5, 8.5));
    tornillo(p, QPointF(W - 8.5, 8.5));
    tornillo(p, QPointF(8.5, 64.5));
    tornillo(p, QPointF(W - 8.5, 64.5));

    // Left column: the ROM list with its count line above it.
    const QRect lista = rt({120, 1320, 2295, 2580});
    const QRect cuenta = rt({120, 1125, 2250, 195});
    panel(p, QRect(4, cuenta.top() - 4, lista.right() - 4 + 4, lista.bottom() - cuenta.top() + 6), true);
    ranura(p, cuenta);
    ranura(p, lista);

    // Left column, lower part: describe / delete, the two lists with their
    // delete buttons, the emulator's documentation and configuration.
    const int yBajo = lista.bottom() + 3;
    panel(p, QRect(4, yBajo, lista.right() - 4 + 4, H - 4 - yBajo), false);
    ranura(p, rt({480, 4200, 1935, 330}));
    ranura(p, rt({480, 4560, 1935, 330}));
    for (const Caja &c : {Caja{600, 3930, 645, 210}, Caja{1800, 3930, 465, 210}, Caja{780, 5055, 1410, 210},
                          Caja{780, 5280, 1455, 210}})
        ranura(p, rt(c));

    // TV: a recess with a drop shadow under the set.
    const QRect tv = rt({2520, 1080, 3480, 3360});
    panel(p, tv.adjusted(-3, -3, 4, 4), true);
    p.fillRect(QRect(tv.left() + 3, tv.bottom() + 1, tv.width(), 2), QColor(0, 0, 0, 90));
    p.fillRect(QRect(tv.right() + 1, tv.top() + 3, 2, tv.height()), QColor(0, 0, 0, 90));

    // Bottom middle: the play button's socket, the web link and the play caption.
    const int yPie = tv.bottom() + 5;
    const QRect jugar = rt({2490, 4850, 540, 540});
    const int xBotones = px(3220) - 5;
    panel(p, QRect(lista.right() + 4, yPie, xBotones - lista.right() - 6, H - 4 - yPie), false);
    {
        // The socket's centre is moved to the middle of a pixel. The radius is 18 + 3 = 21, and
        // the shadow fades from 150 alpha at 80% of 23 pixels to nothing at the edge. The arc, in
        // 1/16 degrees, runs from 200° through 340°, a light edge along the socket's lower rim.
        const QPointF m = QRectF(jugar).center() + QPointF(0.5, 0.5);
        const qreal r = jugar.width() / 2.0 + 3;
        QRadialGradient g(m, r + 2);
        g.setColorAt(0.80, QColor(0, 0, 0, 150));
        g.setColorAt(0.92, QColor(0, 0, 0, 60));
        g.setColorAt(1.00, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(m, r + 2, r + 2);
        p.setPen(QPen(QColor(150, 168, 190, 120), 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(m.x() - r, m.y() - r, 2 * r, 2 * r), 200 * 16, 140 * 16);
    }
    ranura(p, rt({2540, 4545, 345, 210})); // WEB2
    ranura(p, rt({2490, 5400, 540, 210})); // TXT_Boton, as wide as the play button

    // Bottom right: the program's buttons and their captions.
    const int xDerecha = px(5620) - 4;
    panel(p, QRect(xBotones, yPie, xDerecha - xBotones - 2, H - 4 - yPie), false);
    for (const Caja &c :
         {Caja{3740, 4560, 1650, 210}, Caja{3740, 4800, 1680, 210}, Caja{3740, 5040, 690, 210},
          Caja{3735, 5280, 675, 210}, Caja{4850, 5040, 480, 210}, Caja{4850, 5280, 330, 210}})
        ranura(p, rt(c));

    // Far right: the catalogue view box's caption, the shell and file
    // browser, the exit.
    panel(p, QRect(xDerecha, yPie, W - 4 - xDerecha, H - 4 - yPie), false);
    ranura(p, rt({5895, 4515, 195, 210})); // TXT_dB

    p.end();
    return img;
}

// ---------------------------------------------------------------------------
// The TV set (232 x 224) with its screen, switches and lights

QImage marcoTV(const QImage &portada)
{
    // The TV starts as a crop of the window background, so the corners outside the rounded cabinet
    // match the recess drawn there.
    const QRect tv = rt({2520, 1080, 3480, 3360});
    QImage img = recorte(portada, tv.left(), tv.top(), tv.width(), tv.height());
    const int W = img.width(), H = img.height();
    QPainter p(&img);
    suave(p);

    // Silver-grey cabinet.
    const QRectF caja(0.5, 0.5, W - 1.0, H - 1.0);
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0.0, QColor(222, 227, 233));
    g.setColorAt(0.45, QColor(188, 195, 204));
    g.setColorAt(1.0, QColor(146, 154, 165));
    p.setPen(QPen(QColor(22, 26, 32), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(caja, 9, 9);
    p.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(caja.adjusted(1, 1, -1, -1), 8, 8);

    // The information line's strip at the top edge (black text goes there).
    const QRect info = rt({720, 15, 2085, 210});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(206, 212, 219));
    p.drawRoundedRect(QRectF(info).adjusted(-3, 0.5, 3, 0), 3, 3);
    p.setPen(QPen(QColor(120, 128, 138), 1.0));
    p.drawLine(QPointF(info.left() - 2, info.bottom() + 1.5), QPointF(info.right() + 2, info.bottom() + 1.5));

    // Screen bezel and glass. The snapshot image covers the glass.
    const QRect pantalla = rt({300, 320, 2880, 2160});
    const QRectF marcoPantalla(pantalla.left() - 8, pantalla.top() - 6, pantalla.width() + 16,
                               pantalla.height() + 12);
    QLinearGradient gb(0, marcoPantalla.top(), 0, marcoPantalla.bottom());
    gb.setColorAt(0, QColor(58, 64, 74));
    gb.setColorAt(1, QColor(24, 27, 32));
    // The bezel is drawn twice. The first pass has a light outline and is one pixel taller; the
    // second draws a dark outline on the true rectangle. Only a one-pixel light edge along the
    // bottom shows through.
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
    p.setBrush(gb);
    p.drawRoundedRect(marcoPantalla.adjusted(0, 0, 0, 1), 7, 7);
    p.setPen(QPen(QColor(10, 12, 15), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(marcoPantalla.adjusted(0, 0, 0, 0), 7, 7);

    const QRectF vidrio = QRectF(pantalla).adjusted(-1, -1, 1, 1);
    // The gradient is centred on the glass and reaches 62% of its width, so the edges are darker
    // than the middle.
    QRadialGradient gv(vidrio.center(), vidrio.width() * 0.62);
    gv.setColorAt(0, QColor(30, 44, 40));
    gv.setColorAt(1, QColor(6, 10, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(gv);
    p.drawRoundedRect(vidrio, 5, 5);
    // A faint reflection across the upper left of the glass.
    QPainterPath brillo;
    brillo.moveTo(vidrio.left() + 6, vidrio.top() + 4);
    brillo.lineTo(vidrio.left() + vidrio.width() * 0.55, vidrio.top() + 4);
    brillo.quadTo(vidrio.left() + vidrio.width() * 0.25, vidrio.top() + vidrio.height() * 0.25,
                  vidrio.left() + 6, vidrio.top() + vidrio.height() * 0.55);
    brillo.closeSubpath();
    p.setBrush(QColor(255, 255, 255, 16));
    p.drawPath(brillo);

    // Maker's name under the screen, engraved.
    auto grabado = [&](const QRectF &r, const QString &t, qreal tam, Qt::Alignment al = Qt::AlignCenter) {
        p.setFont(fuente(tam));
        p.setPen(QColor(255, 255, 255, 200));
        p.drawText(r.translated(0, 1), al, t);
        p.setPen(QColor(40, 46, 54));
        p.drawText(r, al, t);
    };
    // An 80 × 10 box, centred across the cabinet, 2 pixels under the bezel.
    grabado(QRectF(W / 2.0 - 40, marcoPantalla.bottom() + 2, 80, 10), QStringLiteral("KELVANDOR"), 7.5);

    // Switches: X2..X5 and OFF, each a grey key in a dark slot, with its
    // number (or OFF) above it. The marker and the OFF lights lie over them.
    const QRect sw[] = {rt({680, 3000, 195, 120}), rt({930, 3000, 195, 120}), rt({1180, 3000, 195, 120}),
                        rt({1440, 3000, 195, 120}), rt({2680, 3000, 255, 135})};
    const QString rotulo[] = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                              QStringLiteral("5"), QStringLiteral("OFF")};
    // Each key is a dark socket 1.5 pixels larger all round, a grey gradient key, and a one-pixel
    // highlight along its top. Its label goes in a 10-pixel-high box that ends one pixel above the
    // key and is 6 pixels wider on each side, so "OFF" fits.
    for (int i = 0; i < 5; ++i) {
        const QRectF r(sw[i]);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 34, 40));
        p.drawRoundedRect(r.adjusted(-1.5, -1.5, 1.5, 1.5), 2, 2);
        QLinearGradient gk(0, r.top(), 0, r.bottom());
        gk.setColorAt(0, QColor(128, 136, 146));
        gk.setColorAt(1, QColor(70, 77, 86));
        p.setBrush(gk);
        p.drawRoundedRect(r.adjusted(0, 0, 0, 0), 1.5, 1.5);
        p.setPen(QPen(QColor(255, 255, 255, 90), 1.0));
        p.drawLine(QPointF(r.left() + 1.5, r.top() + 0.5), QPointF(r.right() - 1.5, r.top() + 0.5));
        grabado(QRectF(r.left() - 6, r.top() - 11, r.width() + 12, 10), rotulo[i], 8.5);
    }
    // "ZOOM" is right-aligned in a 36-pixel box that ends 4 pixels left of the first key.
    grabado(QRectF(sw[0].left() - 40, sw[0].top() - 11, 36, 10), QStringLiteral("ZOOM"), 7.5,
            Qt::AlignRight | Qt::AlignVCenter);

    // The socket of the upper OFF light: an unlit red lamp.
    {
        // This socket has the same size, 250 × 120 twips, and the same 2.5 radius as the lit
        // "BotonARR" lamp that main draws with luzRoja.
        const QRectF r(rt({3025, 2640, 250, 120}));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 34, 40));
        p.drawRoundedRect(r.adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
        QLinearGradient gl(0, r.top(), 0, r.bottom());
        gl.setColorAt(0, QColor(110, 40, 36));
        gl.setColorAt(1, QColor(60, 16, 14));
        p.setBrush(gl);
        p.drawRoundedRect(r, 2.5, 2.5);
    }

    // Speaker grille between the zoom keys and OFF.
    {
        // Dots are 4.5 pixels apart, from 12 pixels after the last zoom key to 12 pixels before
        // OFF, in four rows starting 6 pixels above OFF's top. Each dot is a light copy 0.6 pixels
        // lower under a dark one, like the engraved text.
        const qreal x0 = sw[3].right() + 12, x1 = sw[4].left() - 12;
        p.setPen(Qt::NoPen);
        for (int fila = 0; fila < 4; ++fila)
            for (qreal x = x0; x <= x1; x += 4.5) {
                const QPointF c(x, sw[4].top() - 6 + fila * 4.5);
                p.setBrush(QColor(255, 255, 255, 150));
                p.drawEllipse(c + QPointF(0, 0.6), 1.2, 1.2);
                p.setBrush(QColor(36, 40, 46));
                p.drawEllipse(c, 1.2, 1.2);
            }
    }
    p.end();
    return img;
}

// A lit red key or lamp of the TV.
QImage luzRoja(int w, int h, qreal radio)
{
    // The canvas is filled with the socket's dark colour (30, 34, 40), so the corners outside the
    // rounded lamp match the sockets in marcoTV. A soft radial highlight in the upper part of the
    // lamp makes it look lit.
    QImage img = lienzo(w, h, QColor(30, 34, 40));
    QPainter p(&img);
    suave(p);
    const QRectF r(0.5, 0.5, w - 1.0, h - 1.0);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(255, 150, 130));
    g.setColorAt(0.45, QColor(245, 40, 24));
    g.setColorAt(1, QColor(150, 10, 4));
    p.setPen(QPen(QColor(70, 6, 2), 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r, radio, radio);
    QRadialGradient c(QPointF(w / 2.0, h * 0.35), w * 0.45);
    c.setColorAt(0, QColor(255, 235, 220, 200));
    c.setColorAt(1, QColor(255, 235, 220, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radio, radio);
    p.end();
    return img;
}

// ---------------------------------------------------------------------------
// Title, strip, tile, first-run background, pointers, icon and logo

QImage titulo(const QImage &portada)
{
    // A crop of the window background at (80, 6), 240 × 45 pixels, so the rounded plate's corners
    // show the recess behind it.
    const QRect r = rt({1200, 100, 3600, 675});
    QImage img = recorte(portada, r.left(), r.top(), r.width(), r.height());
    const int W = img.width(), H = img.height();
    QPainter p(&img);
    suave(p);

    // Dark name plate with a bevelled edge.
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0, QColor(14, 18, 24));
    g.setColorAt(1, QColor(28, 35, 45));
    p.setPen(QPen(kSombra, 1.0));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, W - 1.0, H - 1.0), 5, 5);
    p.setPen(QPen(QColor(150, 168, 190, 110), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 1.5, W - 3.0, H - 3.0), 4, 4);

    // The name, fitted to the plate.
    const QString nombre = QStringLiteral("Kelvandor");
    QPainterPath texto;
    texto.addText(0, 0, fuente(100), nombre);
    const QRectF br = texto.boundingRect();
    // The scale leaves at least 14 pixels on each side and 6 above and below; whichever fit is
    // smaller wins.
    const qreal k = qMin((W - 28.0) / br.width(), (H - 12.0) / br.height());
    QTransform t;
    t.translate(W / 2.0, H / 2.0);
    t.scale(k, k);
    t.translate(-br.center().x(), -br.center().y());
    const QPainterPath letras = t.map(texto);

    // Cyan glow, dark outline, brushed silver face with a bright upper edge.
    QImage mascara = lienzo(W, H);
    {
        QPainter q(&mascara);
        suave(q);
        q.setPen(Qt::NoPen);
        q.setBrush(Qt::black);
        q.drawPath(letras);
    }
    const QImage borroso = desenfocar(mascara, 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int a = qMin(255, qAlpha(borroso.pixel(x, y)) * 170 / 100);
            if (!a)
                continue;
            QColor base = img.pixelColor(x, y);
            const qreal f = a / 255.0 * 0.55;
            base.setRgbF(base.redF() + (0.35 - base.redF()) * f, base.greenF() + (0.80 - base.greenF()) * f,
                         base.blueF() + (1.0 - base.blueF()) * f);
            img.setPixelColor(x, y, base);
        }
    // A dark stroke 2.2 pixels wide, offset by (0.8, 1.2), shows as an outline and shadow. The
    // silver face is drawn over it.
    p.setPen(QPen(QColor(4, 6, 9), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letras.translated(0.8, 1.2));
    const QRectF lb = letras.boundingRect();
    // The gradient spans the letters' height and dips sharply between 45% and 52%, which gives a
    // bright upper half and a horizon line.
    QLinearGradient plata(0, lb.top(), 0, lb.bottom());
    plata.setColorAt(0.00, QColor(255, 255, 255));
    plata.setColorAt(0.45, QColor(196, 214, 232));
    plata.setColorAt(0.52, QColor(130, 150, 172));
    plata.setColorAt(1.00, QColor(214, 230, 244));
    p.setPen(QPen(QColor(20, 26, 34), 0.9));
    p.setBrush(plata);
    p.drawPath(letras);
    p.end();
    return img;
}

QImage tiraDecorativa(const QImage &portada)
{
    // A crop of the background at (101, 53), 192 × 14 pixels. The rail is inset 3.5 pixels at the
    // top and bottom.
    const QRect r = rt({1515, 800, 2880, 210});
    QImage img = recorte(portada, r.left(), r.top(), r.width(), r.height());
    const int W = img.width(), H = img.height();
    QPainter p(&img);
    suave(p);
    // A thin recessed rail with a glowing line and scale ticks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(8, 11, 15));
    p.drawRoundedRect(QRectF(0.5, 3.5, W - 1.0, H - 7.0), 3, 3);
    // A faint 5-pixel band lies under a 2-pixel bright line. The line's gradient fades to zero
    // alpha at both ends and is brightest in the middle.
    QLinearGradient g(0, 0, W, 0);
    g.setColorAt(0.0, QColor(70, 200, 255, 0));
    g.setColorAt(0.2, QColor(70, 200, 255, 220));
    g.setColorAt(0.5, QColor(190, 245, 255, 255));
    g.setColorAt(0.8, QColor(70, 200, 255, 220));
    g.setColorAt(1.0, QColor(70, 200, 255, 0));
    p.setBrush(QColor(70, 200, 255, 50));
    p.drawRect(QRectF(4, H / 2.0 - 2.5, W - 8, 5));
    p.setBrush(g);
    p.drawRect(QRectF(4, H / 2.0 - 1, W - 8, 2));
    p.setPen(QPen(QColor(150, 168, 190, 150), 1.0));
    // There are 25 ticks spread evenly from x 8.5 to W − 8.5; with W 192 they are about 7.3 pixels
    // apart. Every fourth tick is longer (2.5 instead of 1.5), at both the top and the bottom.
    for (int i = 0; i <= 24; ++i) {
        const qreal x = 8.5 + i * (W - 17.0) / 24;
        const qreal largo = (i % 4 == 0) ? 2.5 : 1.5;
        p.drawLine(QPointF(x, 4), QPointF(x, 4 + largo));
        p.drawLine(QPointF(x, H - 4), QPointF(x, H - 4 - largo));
    }
    p.end();
    return img;
}

// One 197 × 197 tile. Because metal wraps its coordinates, repeating this picture gives a seamless
// background, and mediaMetal averages exactly these pixels.
QImage teselaFondo()
{
    QImage img = lienzo(kTesela, kTesela);
    pintarMetal(img);
    return img;
}

// Drawn at the given rectangle: a shaded sphere, a narrow meridian ellipse, the central axes and
// two latitude lines cut 2.5 pixels short of the edge.
void globo(QPainter &p, const QRectF &r)
{
    // A small globe: the language choice.
    p.save();
    suave(p);
    QRadialGradient g(r.center() - QPointF(r.width() * 0.2, r.height() * 0.2), r.width() * 0.7);
    g.setColorAt(0, QColor(120, 210, 255));
    g.setColorAt(1, QColor(20, 80, 150));
    p.setPen(QPen(QColor(8, 20, 40), 1.0));
    p.setBrush(g);
    p.drawEllipse(r);
    p.setPen(QPen(QColor(210, 240, 255, 170), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(r.center().x() - r.width() * 0.22, r.top(), r.width() * 0.44, r.height()));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
    p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    p.drawLine(QPointF(r.left() + 2.5, r.top() + r.height() * 0.27),
               QPointF(r.right() - 2.5, r.top() + r.height() * 0.27));
    p.drawLine(QPointF(r.left() + 2.5, r.bottom() - r.height() * 0.27),
               QPointF(r.right() - 2.5, r.bottom() - r.height() * 0.27));
    p.restore();
}

QImage fondoPrimeraInstalacion()
{
    // 188 × 154 pixels, with the same metal and double rim as the main window. The slot and panel
    // rectangles come from twips like the main window's.
    const int W = px(2820), H = px(2310); // 188 x 154
    QImage img = lienzo(W, H);
    pintarMetal(img);
    QPainter p(&img);
    suave(p);
    bisel(p, QRectF(0, 0, W - 1, H - 1), true, 200, 255);
    bisel(p, QRectF(1, 1, W - 3, H - 3), true, 90, 150);
    ranura(p, rt({360, 270, 1335, 1425}));                             // List1
    panel(p, rt({170, 1800, 2430, 255}).adjusted(-2, -1, 2, 1), true); // Label6
    globo(p, QRectF(158.5, 66.5, 23, 23));
    // The screws here use a 2.5-pixel radius and sit 6.5 pixels from each corner, smaller than the
    // main window's.
    tornillo(p, QPointF(6.5, 6.5), 2.5);
    tornillo(p, QPointF(W - 6.5, 6.5), 2.5);
    tornillo(p, QPointF(6.5, H - 6.5), 2.5);
    tornillo(p, QPointF(W - 6.5, H - 6.5), 2.5);
    p.end();
    return img;
}

// Half of the 2-pixel black pen lies outside the white shape, which gives a one-pixel dark border.
void trazoCursor(QPainter &p, const QPainterPath &camino)
{
    // White shape with a black outline, readable on any background.
    p.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(camino);
}

QImage cursorLupa()
{
    QImage img = lienzo(32, 32);
    QPainter p(&img);
    suave(p);
    // Handle, then the lens: hot spot at the lens's centre (11, 11).
    QPainterPath mango;
    mango.moveTo(17, 19.5);
    mango.lineTo(19.5, 17);
    mango.lineTo(29.5, 27);
    mango.lineTo(27, 29.5);
    mango.closeSubpath();
    trazoCursor(p, mango);
    p.setPen(QPen(Qt::black, 6.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(11, 11), 8, 8);
    p.setPen(QPen(Qt::white, 3.0));
    p.drawEllipse(QPointF(11, 11), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 225, 255, 110));
    p.drawEllipse(QPointF(11, 11), 6.3, 6.3);
    p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7.5, 11), QPointF(14.5, 11));
    p.drawLine(QPointF(11, 7.5), QPointF(11, 14.5));
    p.end();
    return img;
}

// The rounded rectangles and the thumb are united and simplified into one outline, so the black
// stroke traces only the outer edge and not the overlaps. The finger creases are drawn afterwards.
QImage cursorEnlace()
{
    QImage img = lienzo(32, 32);
    QPainter p(&img);
    suave(p);
    // A pointing hand; hot spot at the fingertip (12, 2).
    QPainterPath mano;
    mano.addRoundedRect(QRectF(9.5, 1.5, 5, 17), 2.5, 2.5);
    mano.addRoundedRect(QRectF(14.5, 10.5, 4.5, 9), 2.2, 2.2);
    mano.addRoundedRect(QRectF(18.5, 11.5, 4.5, 9), 2.2, 2.2);
    mano.addRoundedRect(QRectF(22.5, 12.5, 4.5, 9), 2.2, 2.2);
    mano.addRoundedRect(QRectF(9.5, 15.5, 17.5, 12), 4, 4);
    QPainterPath pulgar;
    pulgar.moveTo(10, 20);
    pulgar.lineTo(5.5, 15.5);
    pulgar.quadTo(3, 14.5, 3.5, 17.5);
    pulgar.lineTo(10, 26);
    pulgar.closeSubpath();
    mano = mano.united(pulgar).simplified();
    trazoCursor(p, mano);
    p.setPen(QPen(QColor(60, 60, 60), 0.9));
    p.drawLine(QPointF(14.5, 13), QPointF(14.5, 18));
    p.drawLine(QPointF(18.75, 13.5), QPointF(18.75, 18.5));
    p.drawLine(QPointF(22.75, 14.5), QPointF(22.75, 19));
    p.end();
    return img;
}

// 24 points trace four arrows around the centre: arms 2 pixels either side of the axis, heads 6
// pixels either side, tips 14 from the centre. The shape spans 2 to 30 on both axes.
QImage cursorMover()
{
    QImage img = lienzo(32, 32);
    QPainter p(&img);
    suave(p);
    // Four-way arrow for dragging the window; hot spot at the centre (16, 16).
    QPainterPath cruz;
    const qreal c = 16, g = 2.0, a = 6.0, L = 14.0;
    QPolygonF pol;
    pol << QPointF(c, c - L) << QPointF(c + a, c - L + a) << QPointF(c + g, c - L + a)
        << QPointF(c + g, c - g) << QPointF(c + L - a, c - g) << QPointF(c + L - a, c - a)
        << QPointF(c + L, c) << QPointF(c + L - a, c + a) << QPointF(c + L - a, c + g)
        << QPointF(c + g, c + g) << QPointF(c + g, c + L - a) << QPointF(c + a, c + L - a)
        << QPointF(c, c + L) << QPointF(c - a, c + L - a) << QPointF(c - g, c + L - a)
        << QPointF(c - g, c + g) << QPointF(c - L + a, c + g) << QPointF(c - L + a, c + a)
        << QPointF(c - L, c) << QPointF(c - L + a, c - a) << QPointF(c - L + a, c - g)
        << QPointF(c - g, c - g) << QPointF(c - g, c - L + a) << QPointF(c - a, c - L + a);
    cruz.addPolygon(pol);
    cruz.closeSubpath();
    trazoCursor(p, cruz);
    p.end();
    return img;
}

// The program's mark: a screen-shaped tile with a bold K and a play arrow.
QImage marca(int lado, const QColor &esquinas)
{
    // The canvas is filled with `esquinas`, so the corners outside the rounded square show it:
    // transparent for the icon, the tile's mean colour for the logo. For lado 32, the corner
    // radius is 6.4. The K is drawn twice, a dark copy offset (0.7, 0.9) and then the light face.
    QImage img = lienzo(lado, lado, esquinas);
    QPainter p(&img);
    suave(p);
    const qreal s = lado;
    const QRectF r(0.5, 0.5, s - 1, s - 1);
    QLinearGradient g(0, 0, 0, s);
    g.setColorAt(0, QColor(70, 96, 128));
    g.setColorAt(1, QColor(22, 30, 42));
    p.setPen(QPen(kSombra, 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r, s * 0.2, s * 0.2);
    p.setPen(QPen(QColor(200, 220, 240, 140), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), s * 0.18, s * 0.18);
    const QRectF cajaK(s * 0.14, s * 0.16, s * 0.60, s * 0.68);
    glifoTexto(p, cajaK.translated(0.7, 0.9), QStringLiteral("K"), QColor(4, 8, 12, 200));
    glifoTexto(p, cajaK, QStringLiteral("K"), QColor(226, 236, 246));
    const qreal t = s * 0.30;
    QPainterPath tri;
    tri.moveTo(s * 0.64, s * 0.56);
    tri.lineTo(s * 0.64 + t * 0.88, s * 0.56 + t / 2);
    tri.lineTo(s * 0.64, s * 0.56 + t);
    tri.closeSubpath();
    p.setPen(QPen(QColor(4, 8, 12), 1.0));
    p.setBrush(kVerde);
    p.drawPath(tri);
    p.end();
    return img;
}

// ---------------------------------------------------------------------------
// The pairs

struct Par {
    // The released and pressed pictures may differ in size; for example, the main-window plates
    // are 30 × 10 released and 28 × 10 pressed.
    QString suelto, pulsado; // control names: released picture, pressed picture
    QSize tamSuelto, tamPulsado;
    Boton boton;
};

// Converts both sides with px: tamTw(450, 150) is 30 × 10.
QSize tamTw(int w, int h)
{
    return QSize(px(w), px(h));
}

// Draws a pair placed on the main window at (l, t) twips; the corners of
// each picture show the background found there.
void parPortada(const QImage &portada, int l, int t, const Par &par)
{
    // Both pictures crop the background from the same top-left corner, each at its own size.
    const int x = px(l), y = px(t);
    guardar(dibujarBoton(par.tamSuelto, par.boton, false,
                         recorte(portada, x, y, par.tamSuelto.width(), par.tamSuelto.height())),
            par.suelto);
    guardar(dibujarBoton(par.tamPulsado, par.boton, true,
                         recorte(portada, x, y, par.tamPulsado.width(), par.tamPulsado.height())),
            par.pulsado);
}

// Draws a dialog pair: dialogs tile the background, so the corners get the
// tile's mean colour.
void parDialogo(const QColor &media, const Par &par)
{
    // The corners are filled with `media` instead of a crop, because a dialog's tiled background
    // has no fixed place under the button.
    guardar(dibujarBoton(par.tamSuelto, par.boton, false,
                         lienzo(par.tamSuelto.width(), par.tamSuelto.height(), media)),
            par.suelto);
    guardar(dibujarBoton(par.tamPulsado, par.boton, true,
                         lienzo(par.tamPulsado.width(), par.tamPulsado.height(), media)),
            par.pulsado);
}

// Builds a plate-shaped button. The default margin here is 1.0, not Boton's 2.0, and margenX −1
// means the margin applies on all four sides.
Boton placa(Glifo g, QColor acento = kCian, qreal margen = 1.0, qreal margenX = -1)
{
    Boton b;
    b.glifo = std::move(g);
    b.acento = acento;
    b.margen = margen;
    b.margenX = margenX;
    return b;
}

void escribirQrc()
{
    // Sorting makes the file's contents independent of the drawing order, so repeated runs give
    // the same bytes.
    QStringList lista = gArchivos;
    lista.sort();
    // QSaveFile writes to a temporary file and replaces skin.qrc only on commit, so a failed write
    // leaves any previous file in place.
    QSaveFile f(QDir(gCarpeta).filePath(QStringLiteral("skin.qrc")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "drawskin: cannot write skin.qrc\n");
        gFallo = true;
        return;
    }
    QTextStream s(&f);
    s << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/skin\">\n";
    for (const QString &a : lista)
        s << "    <file>" << a << "</file>\n";
    s << "</qresource>\n</RCC>\n";
    s.flush();
    if (!f.commit()) {
        std::fprintf(stderr, "drawskin: cannot write skin.qrc\n");
        gFallo = true;
    }
}

} // namespace

int main(int argc, char **argv)
{
    // QGuiApplication must exist before fonts are loaded or text is painted, so it is created
    // before the arguments are checked.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawskin <outdir>\n");
        return 2;
    }
    gCarpeta = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(gCarpeta)) {
        std::fprintf(stderr, "drawskin: cannot create %s\n", argv[1]);
        return 1;
    }

    // Use the DejaVu files themselves, so the drawing does not depend on the
    // machine's font configuration.
    for (const char *ttf : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        // Each font file that loads and reports a family overwrites gFamilia, so the last one to
        // succeed decides it. If neither loads, the family is requested by name.
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(ttf));
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
            gFamilia = QFontDatabase::applicationFontFamilies(id).first();
    }

    // --- Window backgrounds, the tile, the black picture -----------------
    const QImage portada = fondoPortada();
    guardar(portada, QStringLiteral("FondoPortada"));
    guardar(teselaFondo(), QStringLiteral("Fondo"));
    guardar(fondoPrimeraInstalacion(), QStringLiteral("FondoPrimeraInstalacion"));
    // 194 × 146 is the glass in marcoTV: the 192 × 144 screen grown by a pixel on each side.
    guardar(lienzo(194, 146, Qt::black), QStringLiteral("Negro"));

    // --- Title, strip, TV and its lights ---------------------------------
    guardar(titulo(portada), QStringLiteral("Titulo1"));
    guardar(tiraDecorativa(portada), QStringLiteral("Picture1"));
    guardar(marcoTV(portada), QStringLiteral("Graf_TV"));
    // The lamp sizes are 13 × 8, 16 × 8 and 18 × 8 pixels. The last one is 130 twips high, which
    // truncates to 8 as well.
    guardar(luzRoja(px(195), px(120), 1.5), QStringLiteral("Boton"));
    guardar(luzRoja(px(250), px(120), 2.5), QStringLiteral("BotonARR"));
    guardar(luzRoja(px(280), px(130), 1.5), QStringLiteral("BotonABJ"));

    // --- Pointers, icon, logo ---------------------------------------------
    guardar(cursorLupa(), QStringLiteral("CursorLupa"));
    guardar(cursorEnlace(), QStringLiteral("CursorEnlace"));
    guardar(cursorMover(), QStringLiteral("CursorMover"));
    guardar(marca(32, Qt::transparent), QStringLiteral("Icono"));
    // Computed once; it fills the logo's corners and the corners of every dialog pair.
    const QColor media = mediaMetal();
    guardar(marca(px(550), media), QStringLiteral("Logotipo"));

    // --- Main window's picture buttons ------------------------------------
    const QSize ancha = tamTw(450, 150), estrecha = tamTw(420, 150); // 30 x 10, 28 x 10
    const QSize chica = tamTw(255, 120), chicaP = tamTw(270, 120);   // 17 x 8, 18 x 8
    parPortada(portada, 3220, 4600, {"Boton1b", "Boton1a", ancha, estrecha, placa(pixeles(kPxEngranaje))});
    parPortada(portada, 3220, 4840, {"Boton2b", "Boton2a", ancha, estrecha, placa(pixeles(kPxReguladores))});
    parPortada(portada, 3220, 5080, {"Boton3b", "Boton3a", ancha, estrecha, placa(pixeles(kPxConvertir))});
    parPortada(portada, 3220, 5320, {"Boton4b", "Boton4a", ancha, estrecha, placa(pixeles(kPxInfo))});
    parPortada(portada, 4500, 5090,
               {"Boton5b", "Boton5a", chica, chicaP, placa(pixeles(kPxPregunta), kVerde)});
    parPortada(portada, 4500, 5330,
               {"Boton6b", "Boton6a", chica, chicaP, placa(pixeles(kPxBocadillo), kVerde)});
    parPortada(portada, 120, 3960, {"BotonA2", "BotonA1", ancha, estrecha, placa(pixeles(kPxLapiz), kAmbar)});
    parPortada(portada, 1320, 3960,
               {"BotonB2", "BotonB1", ancha, estrecha, placa(pixeles(kPxPapelera), kRojo)});
    parPortada(portada, 250, 5080, {"BotonC2", "BotonC1", ancha, estrecha, placa(pixeles(kPxLibro))});
    parPortada(portada, 250, 5320, {"BotonD2", "BotonD1", ancha, estrecha, placa(pixeles(kPxHoja))});
    {
        // A round 36 × 36 face with margin 9 leaves a symbol box of (10.5, 10.5, 15, 15).
        Boton b = placa(gJugar, kVerde, 9.0);
        b.forma = Forma::Redonda;
        b.cara = QColor(70, 104, 92);
        parPortada(portada, 2490, 4850, {"JugarB1", "JugarB2", tamTw(540, 540), tamTw(540, 540), b});
    }
    parPortada(portada, 5620, 4940,
               {"D1", "D2", tamTw(270, 225), tamTw(270, 225), placa(gTerminal, kCian, 1.0, 1.0)});
    parPortada(portada, 5620, 4700,
               {"E1", "E2", tamTw(255, 270), tamTw(255, 270), placa(gCarpetaDibujo, kAmbar, 1.5, 1.5)});
    {
        Boton b = placa(gMenos, kRojo, 4.0);
        b.forma = Forma::Redonda;
        b.cara = QColor(110, 70, 72);
        // The same button is drawn at two places. Each placement takes its own crop, so the
        // corners differ.
        parPortada(portada, 150, 4260, {"Menos2a", "Menos1a", tamTw(270, 270), tamTw(270, 270), b});
        parPortada(portada, 150, 4600, {"Menos2b", "Menos1b", tamTw(270, 270), tamTw(270, 270), b});
    }
    {
        Boton b = placa(gSalir, kCian, 5.0);
        b.radio = 4.0;
        parPortada(portada, 5640, 5160,
                   {"Portada_Flecha2", "Portada_Flecha1", tamTw(465, 465), tamTw(465, 465), b});
    }

    // --- Viewer buttons (placed by the viewer layout) -----------------------
    {
        // These pictures are cropped from the main window background at the given twips, like the
        // main-window pairs.
        Boton b = placa(gFlechaIzquierda, kCian, 6.0);
        b.radio = 4.0;
        parPortada(portada, 120, 5140, {"FlechaE2", "FlechaE1", tamTw(465, 465), tamTw(465, 465), b});
        // With a white accent, gEditorDos and gBlocNotas draw in full colour when released and
        // dimmed when pressed, because the pressed value of 140 is under their lightness limit of
        // 150.
        Boton e = placa(gEditorDos, Qt::white, 4.0);
        e.radio = 4.0;
        parPortada(portada, 4920, 5140, {"Edit2", "Edit1", tamTw(510, 495), tamTw(510, 495), e});
        Boton n = placa(gBlocNotas, Qt::white, 4.0, 5.0);
        n.radio = 4.0;
        parPortada(portada, 5520, 5140,
                   {"BlocDeNotas2", "BlocDeNotas1", tamTw(510, 495), tamTw(510, 495), n});
    }

    // --- Dialog buttons -----------------------------------------------------
    {
        Boton ok = placa(gVisto, kVerde, 4.0);
        ok.radio = 4.0;
        parDialogo(media, {"Aceptar2", "Aceptar1", tamTw(465, 405), tamTw(465, 405), ok});
        Boton volver = placa(gVolver, kCian, 4.0, 6.0);
        volver.radio = 4.0;
        parDialogo(media, {"Flecha2", "Flecha1", tamTw(615, 375), tamTw(615, 375), volver});
        // Step 2 of the configuration names its back pair the other way round.
        parDialogo(media, {"Configuracion2_Flecha1", "Configuracion2_Flecha2", tamTw(615, 375),
                           tamTw(615, 375), volver});
        Boton disco = placa(gDisquete, QColor(120, 190, 255), 5.0);
        disco.radio = 4.0;
        parDialogo(media, {"Disco1", "Disco2", tamTw(435, 435), tamTw(435, 435), disco});
    }

    // Written last, so it lists every picture saved above.
    escribirQrc();
    // Only successful saves are counted, and skin.qrc is not among them.
    std::printf("drawskin: %lld pictures in %s\n", static_cast<long long>(gArchivos.size()),
                qPrintable(gCarpeta));
    // Exit code 1 if any picture or skin.qrc failed to write, even though all the others were
    // still written.
    return gFallo ? 1 : 0;
}
