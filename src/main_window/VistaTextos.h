#pragma once
// A list of plain texts shown through a list view. The texts live in one
// QStringList the model takes whole, so that filling and selecting a list
// of tens of thousands of entries costs a few milliseconds: no item object
// per entry, one reset for a whole fill, and rows of one height laid out
// without measuring each text.
#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

// The texts, one row each, in the order given; selectable, never editable.
class ModeloTextos : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &padre = QModelIndex()) const override;
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;

    const QStringList &Textos() const { return m_textos; }
    // Puts `textos` in place of every row in one reset and hands back the
    // texts that were there.
    QStringList Cambiar(QStringList textos);
    void Quitar(int fila);
    void Insertar(int fila, const QString &texto);

private:
    QStringList m_textos;
};

// The view on its own ModeloTextos, one entry selected at a time.
// `filaActualCambiada` reports every change of the current row (-1 when
// none is left), and is silent while the view's signals are blocked.
class VistaTextos : public QListView
{
    Q_OBJECT

public:
    explicit VistaTextos(QWidget *padre = nullptr);

    int Cuenta() const { return int(m_modelo->Textos().size()); }
    // The text of row `fila`; empty outside the rows.
    QString Texto(int fila) const { return m_modelo->Textos().value(fila); }
    const QStringList &Textos() const { return m_modelo->Textos(); }
    // The first row whose text is exactly `texto`, or -1.
    int Fila(const QString &texto) const { return int(m_modelo->Textos().indexOf(texto)); }

    // The current row, or -1.
    int FilaActual() const { return currentIndex().row(); }
    // The current row's text; empty without one.
    QString TextoActual() const { return Texto(FilaActual()); }
    // The selected row, or -1.
    int FilaSeleccionada() const;
    // Makes row `fila` current and the only one selected; -1 (or a row
    // outside the list) leaves none current and none selected.
    void PonerFilaActual(int fila);

    // Shows `textos` in place of the entries, nothing selected.
    void Llenar(QStringList textos);
    // Leaves the list empty: the selection goes first, then the entries,
    // which are handed back.
    QStringList Vaciar();
    void Quitar(int fila);
    void Insertar(int fila, const QString &texto);

    // The row at `punto` (viewport coordinates), or -1.
    int FilaEn(const QPoint &punto) const { return indexAt(punto).row(); }
    // Row `fila`'s rectangle in viewport coordinates.
    QRect RectFila(int fila) const { return visualRect(m_modelo->index(fila)); }

signals:
    void filaActualCambiada(int fila);

private:
    ModeloTextos *m_modelo;
};
