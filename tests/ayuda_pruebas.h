#pragma once
// Helpers shared by the tests of the windows.

#include "core/Idioma.h"
#include "core/Modulo.h"
#include "shared_windows/Fuentes.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ayuda_archivos.h"
#include "ayuda_fifo.h"

// The top-level windows on screen now.
inline QList<QPointer<QWidget>> VentanasVisibles()
{
    QList<QPointer<QWidget>> visibles;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            visibles << w;
    return visibles;
}

// Answers the next modal dialog: call it just before the call that opens the
// dialog and runs its exec(). As soon as a modal dialog opens that was not
// on screen now, `respuesta` runs on it (from the dialog's own event loop).
// If none shows within `esperaMs`, nothing happens.
inline void ResponderSiguienteModal(std::function<void(QWidget *)> respuesta, int esperaMs = 5000)
{
    const QList<QPointer<QWidget>> anteriores = VentanasVisibles();
    auto *reloj = new QTimer;
    reloj->setInterval(5);
    const QDeadlineTimer limite(esperaMs);
    QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, anteriores, limite, respuesta] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && !anteriores.contains(modal) && modal->isVisible()) {
            reloj->stop();
            reloj->deleteLater();
            respuesta(modal);
        } else if (limite.hasExpired()) {
            reloj->stop();
            reloj->deleteLater();
        }
    });
    reloj->start();
}

// A press and release of a picture button (or any widget): the press at its
// centre, the release at `suelta` (its centre when not given), which may lie
// outside it.
inline void PulsarYSoltar(QWidget *control, Qt::MouseButton boton = Qt::LeftButton,
                          QPoint suelta = QPoint(-1, -1))
{
    const QPoint centro = control->rect().center();
    QTest::mousePress(control, boton, Qt::NoModifier, centro);
    QTest::mouseRelease(control, boton, Qt::NoModifier, suelta == QPoint(-1, -1) ? centro : suelta);
}

// A mouse event sent straight to `w` at `pos`; `botones` are the buttons
// held after it. `global` is the screen point, by default the one of `pos`.
inline void Raton(QWidget *w, QEvent::Type tipo, Qt::MouseButton boton, Qt::MouseButtons botones,
                  QPoint pos = QPoint(5, 5), std::optional<QPoint> global = std::nullopt)
{
    QMouseEvent ev(tipo, pos, global ? *global : w->mapToGlobal(pos), boton, botones, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// The child of `ventana` named `nombre`, or null.
template <typename T = QWidget> inline T *HijoLlamado(QWidget *ventana, const char *nombre)
{
    return ventana ? ventana->findChild<T *>(QString::fromLatin1(nombre)) : nullptr;
}

// True when `w`, painted now, shows pure red anywhere. Names made to look
// like rich text ask for red ("<font color=red>"); a widget that takes them
// for plain text shows the tags instead, in its own colours.
inline bool MuestraRojo(QWidget *w)
{
    const QImage imagen = w->grab().toImage();
    for (int y = 0; y < imagen.height(); ++y) {
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                return true;
        }
    }
    return false;
}

// The colour of a picture label's top left pixel; 0 without a picture.
inline QRgb ColorDe(const QLabel *imagen)
{
    const QImage i = imagen->pixmap().toImage();
    return i.isNull() ? 0 : i.pixel(0, 0);
}

// The texts a list view shows, in order.
inline QStringList Entradas(const QAbstractItemView *lista)
{
    QStringList r;
    const QAbstractItemModel *modelo = lista->model();
    for (int i = 0; i < modelo->rowCount(); ++i)
        r << modelo->index(i, 0).data().toString();
    return r;
}

// Notices every change of a list view's rows from its making on (a rebuild
// empties and refills the list): Intacta() is true while the rows are the
// ones that were on show then.
class MarcaLista
{
public:
    explicit MarcaLista(const QAbstractItemView *lista)
    {
        const QAbstractItemModel *modelo = lista->model();
        const auto perder = [this] { m_intacta = false; };
        QObject::connect(modelo, &QAbstractItemModel::modelAboutToBeReset, &m_contexto, perder);
        QObject::connect(modelo, &QAbstractItemModel::rowsAboutToBeRemoved, &m_contexto, perder);
        QObject::connect(modelo, &QAbstractItemModel::rowsAboutToBeInserted, &m_contexto, perder);
        QObject::connect(modelo, &QAbstractItemModel::layoutAboutToBeChanged, &m_contexto, perder);
        QObject::connect(modelo, &QAbstractItemModel::dataChanged, &m_contexto, perder);
    }
    bool Intacta() const { return m_intacta; }

private:
    QObject m_contexto;
    bool m_intacta = true;
};

// Whether the message dialog's text `mostrado` is `antes`, a name and
// `despues`, the name shown whole or as its start and its end around an
// ellipsis, each at least `minimo` characters long. The dialog may break
// the lines, dropping a blank where it breaks: blanks and line breaks are
// not compared.
inline bool MuestraNombre(const QString &mostrado, const QString &antes, const QString &nombre,
                          const QString &despues, int minimo = 6)
{
    auto sinBlancos = [](QString t) {
        t.remove(QLatin1Char(' '));
        t.remove(QLatin1Char('\n'));
        return t;
    };
    const QString texto = sinBlancos(mostrado);
    const QString a = sinBlancos(antes);
    const QString d = sinBlancos(despues);
    const QString entero = sinBlancos(nombre);
    if (texto.size() < a.size() + d.size() || !texto.startsWith(a) || !texto.endsWith(d))
        return false;
    const QString visto = texto.mid(a.size(), texto.size() - a.size() - d.size());
    if (visto == entero)
        return true;
    const qsizetype puntos = visto.indexOf(QChar(0x2026));
    if (puntos < 0)
        return false;
    const QString cabeza = visto.left(puntos);
    const QString cola = visto.mid(puntos + 1);
    return cabeza.size() >= minimo && cola.size() >= minimo && entero.startsWith(cabeza)
           && entero.endsWith(cola);
}

// The font a run of CTest asks for (KELV_FUENTE, the family that stands in
// for Arial) when the program chose another, that is, when it is not
// installed; empty otherwise. A test program skips such a run.
inline QString FuenteQueFalta()
{
    const QString pedida = qEnvironmentVariable("KELV_FUENTE");
    if (pedida.isEmpty() || QFontInfo(FuenteArial()).family().startsWith(pedida))
        return QString();
    return pedida;
}

// Lays the shipped data files out in a program folder made by a test.
inline void CopiarDatos(const QString &destino)
{
    QDirIterator it(DirectorioDatos(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString origen = it.next();
        const QString relativa = QDir(DirectorioDatos()).relativeFilePath(origen);
        QDir().mkpath(QFileInfo(destino + QLatin1Char('/') + relativa).absolutePath());
        QFile::copy(origen, destino + QLatin1Char('/') + relativa);
    }
}

// A one-pixel GIF of the given colour (Qt has no GIF writer).
inline bool Gif(const QString &ruta, QRgb color)
{
    QByteArray b("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13);
    b += char(qRed(color));
    b += char(qGreen(color));
    b += char(qBlue(color));
    b += QByteArray("\x00\x00\x00", 3);
    b += QByteArray(",\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
    b += QByteArray("\x02\x02\x44\x01\x00;", 6);
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

// The captions of the pop-up menu shown while `llamada` runs (closed at
// once), and which menu it was; empty when none showed.
inline QStringList MenuMostrado(const std::function<void()> &llamada, QWidget **cual = nullptr)
{
    QStringList captions;
    QTimer reloj;
    reloj.setInterval(5);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        if (cual)
            *cual = menu;
        for (QAction *a : menu->actions())
            captions << a->text();
        menu->close();
    });
    reloj.start();
    llamada();
    reloj.stop();
    return captions;
}

// What `llamada` writes to standard error (file descriptor 2), caught in a
// temporary file; standard error is put back afterwards.
inline QByteArray ErrorEstandar(const std::function<void()> &llamada)
{
    QTemporaryFile archivo;
    if (!archivo.open())
        return "<no temporary file>";
    std::fflush(stderr);
    const int copia = ::dup(2);
    ::dup2(archivo.handle(), 2);
    llamada();
    std::fflush(stderr);
    ::dup2(copia, 2);
    ::close(copia);
    archivo.seek(0);
    return archivo.readAll();
}

// The line a failed save writes to standard error: it names the file (its
// path) and holds `motivo`, a piece of the writer's reason.
inline bool InformaFallo(const QByteArray &error, const QString &ruta, const QString &motivo)
{
    const QString texto = QString::fromUtf8(error);
    return texto.startsWith(QStringLiteral("kelvandor: saving ")) && texto.contains(ruta)
           && texto.contains(motivo) && texto.endsWith(QLatin1Char('\n'));
}

// The shipped language file `archivo` (a name IdiomasDistribuidos gives),
// loaded into a Modulo of its own; null when it does not load.
inline std::unique_ptr<Modulo> ModuloDeIdioma(const QString &archivo)
{
    auto m = std::make_unique<Modulo>();
    if (!CargarIdioma(DirectorioDatos() + QStringLiteral("/LNG/") + archivo, *m))
        return nullptr;
    return m;
}
