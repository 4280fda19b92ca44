#pragma once
// Helpers shared by the tests that write the program folder's data files
// (Kelvan.sye, Kelvan.emu, Kelvan.rom, snapshots) and read them back.

#include <QAbstractItemView>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QTest>

#include "ayuda_archivos.h"

// The line that closes a system's block in the catalogue files.
inline const QString Cierre = QStringLiteral("'") + QString(70, QLatin1Char('-'));

// A copy of catalogue lines with `nuevas` put in at line `en`.
inline QStringList Con(QStringList lineas, int en, const QStringList &nuevas)
{
    for (int k = 0; k < nuevas.size(); ++k)
        lineas.insert(en + k, nuevas[k]);
    return lineas;
}

// A copy of catalogue lines without `cuantas` lines from line `desde`.
inline QStringList Sin(QStringList lineas, int desde, int cuantas)
{
    lineas.remove(desde, cuantas);
    return lineas;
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
