#include "main_window/VistaTextos.h"

#include <QItemSelectionModel>
#include <QStyledItemDelegate>

#include <algorithm>
#include <utility>

namespace {

// Rows sized by the font alone, never by the width of their text: the
// view then makes every row as wide as the list, a long entry ends in an
// ellipsis wherever it sorts, and nothing is left to scroll sideways.
class DelegadoFilas : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &opcion, const QModelIndex &indice) const override
    {
        QSize tam = QStyledItemDelegate::sizeHint(opcion, indice);
        tam.setWidth(1);
        return tam;
    }
};

} // namespace

int ModeloTextos::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : int(m_textos.size());
}

QVariant ModeloTextos::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= m_textos.size()
        || (rol != Qt::DisplayRole && rol != Qt::EditRole))
        return {};
    return m_textos.at(indice.row());
}

Qt::ItemFlags ModeloTextos::flags(const QModelIndex &indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

QStringList ModeloTextos::Cambiar(QStringList textos)
{
    beginResetModel();
    std::swap(m_textos, textos);
    endResetModel();
    return textos;
}

void ModeloTextos::Quitar(int fila)
{
    if (fila < 0 || fila >= m_textos.size())
        return;
    beginRemoveRows(QModelIndex(), fila, fila);
    m_textos.removeAt(fila);
    endRemoveRows();
}

void ModeloTextos::Insertar(int fila, const QString &texto)
{
    fila = std::clamp(fila, 0, int(m_textos.size()));
    beginInsertRows(QModelIndex(), fila, fila);
    m_textos.insert(fila, texto);
    endInsertRows();
}

VistaTextos::VistaTextos(QWidget *padre) : QListView(padre), m_modelo(new ModeloTextos(this))
{
    setModel(m_modelo);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every entry is one line of the list's font: the view lays a long
    // list out without measuring each entry.
    setUniformItemSizes(true);
    setItemDelegate(new DelegadoFilas(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &actual) { emit filaActualCambiada(actual.row()); });
}

int VistaTextos::FilaSeleccionada() const
{
    const QModelIndexList sel = selectionModel()->selectedIndexes();
    return sel.isEmpty() ? -1 : sel.first().row();
}

void VistaTextos::PonerFilaActual(int fila)
{
    selectionModel()->setCurrentIndex(m_modelo->index(fila), QItemSelectionModel::ClearAndSelect);
}

void VistaTextos::Llenar(QStringList textos)
{
    selectionModel()->clear();
    m_modelo->Cambiar(std::move(textos));
}

QStringList VistaTextos::Vaciar()
{
    selectionModel()->clear();
    return m_modelo->Cambiar({});
}

void VistaTextos::Quitar(int fila)
{
    m_modelo->Quitar(fila);
}

void VistaTextos::Insertar(int fila, const QString &texto)
{
    m_modelo->Insertar(fila, texto);
}
