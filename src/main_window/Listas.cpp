// The system, emulator and ROM lists' handlers.
#include "core/Catalogo.h"
#include "core/InfoRom.h"
#include "core/ListaRoms.h"
#include "core/Modulo.h"
#include "core/Texto.h"
#include "main_window/Aumento.h"
#include "main_window/Formularios.h"
#include "main_window/Portada.h"
#include "main_window/VistaTextos.h"
#include "platform/LecturaRegular.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QSignalBlocker>

#include <functional>

namespace {

// Enter in a list runs `accion` and goes no further: a Return that the
// list let through would reach the window's own Enter as well.
class FiltroEnter : public QObject
{
public:
    FiltroEnter(std::function<void()> accion, QObject *padre) : QObject(padre), m_accion(std::move(accion)) {}

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
            || (tecla->modifiers() & Qt::ControlModifier))
            return false;
        m_accion();
        return true;
    }

private:
    std::function<void()> m_accion;
};

} // namespace

void Portada::ConectarListas()
{
    // `activated` comes only from the user (mouse, keys, wheel), also for
    // the entry already shown; selections from code call the handlers.
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    // Our own changes to the ROM list block its signals, so what arrives
    // here is the user's click or arrow key.
    connect(Lista1, &VistaTextos::filaActualCambiada, this, [this](int fila) {
        if (fila >= 0)
            Lista1_Click();
    });

    auto *enter = new FiltroEnter([this] { EnterEnLista(); }, &m_filtros);
    Combo1->installEventFilter(enter);
    Combo2->installEventFilter(enter);
}

void Portada::EnterEnLista()
{
    emit jugarDesdeListas();
    Jugar();
}

ParSisEmu Portada::ParDeLasListas() const
{
    return {Combo1->currentData().toInt(), Combo2->currentData().toInt() + 1};
}

std::optional<ParSisEmu> Portada::ParElegido() const
{
    if (Combo2->currentText().isEmpty())
        return std::nullopt;
    const ParSisEmu par = ParDeLasListas();
    if (!CeldaValida(par))
        return std::nullopt;
    return par;
}

void Portada::RellenarEmuladores()
{
    Modulo &m = modulo();
    Combo2->clear();
    const QList<EntradaLista> emuladores = EntradasEmuladores(m.Nombres, Combo1->currentData().toInt());
    for (const EntradaLista &e : emuladores)
        Combo2->addItem(e.Texto, e.Dato);
    // Qt selects the first entry added to an empty list; nothing is chosen yet.
    Combo2->setCurrentIndex(-1);
    // The counter as the loop over the table leaves it: one past the last
    // emulator, or the table's end.
    m.IndEmu = std::min<int>(int(emuladores.size()) + 1, MaxEmuladores);
}

void Portada::PonerTextoJugar()
{
    const int digito = DigitoModo(modulo().TipoXDI);
    if (digito >= 5 && digito <= 8)
        TXT_Boton->setText(modulo().TXT_Cargar);
    else if (digito >= 0 && digito <= 3)
        TXT_Boton->setText(modulo().TXT_Jugar);
}

void Portada::QuitarTextoJugar()
{
    TXT_Boton->setText(SinTextoJugar);
}

void Portada::MostrarImagenNegra()
{
    Aumento *lupa = aumento();
    lupa->Imagen->setPixmap(lupa->Negro->pixmap());
    Graf_Imagen->setPixmap(lupa->Negro->pixmap());
}

bool Portada::AnotarEmulador(const ParSisEmu &par)
{
    Modulo &m = modulo();
    // The value of the last store, before this choice stores its own: the
    // stores alternate between entries 1 and 2.
    const QString ultimoGuardado = m.HistorialDirROM[m.IndiceDirROM == 1 ? 1 : 2];
    GuardarHistorialDirROM(m.HistorialDirROM, m.IndiceDirROM, Mayusculas(m.EmuROM[par.sistema][par.columna]));
    const OrigenLista nueva = OrigenDeLista(par);
    return MantenerLista(ListaMostrada, ultimoGuardado, nueva.lineaROM, nueva.sistema, nueva.modo);
}

void Portada::Combo1_Click()
{
    Modulo &m = modulo();
    if (!m.Combo1Listo)
        return;
    // An empty text is no choice (nothing can be typed into the list).
    if (Combo1->currentText().isEmpty())
        return;

    if (!m.VerTodos && Lista1->Cuenta() == 0)
        LineaInfo(m.TXT_NingunaROM);

    Combo2->clear();
    m.IndEmu = 0;
    QCoreApplication::processEvents();

    RellenarEmuladores();
    if (m.IndEmu - 1 == 1)
        SeleccionarEmulador(0);

    if (!Combo1->currentText().isEmpty() && Combo2->currentText().isEmpty()) {
        {
            const QSignalBlocker bloqueo(Lista1);
            Lista1->Vaciar();
        }
        ListaMostrada = OrigenLista();
        if (!m.RestaurarRom)
            TXT_InfoRoms->setText(m.TXT_EmuNoSelec);
        QuitarTextoJugar();
        if (!m.VerTodos)
            LineaInfo(m.TXT_NingunaROM);
        MostrarImagenNegra();
        if (m.IndiceDirROM == 2)
            m.IndiceDirROM = 0;
        GuardarHistorialDirROM(m.HistorialDirROM, m.IndiceDirROM, QString());
    }

    if (Combo1->currentText().isEmpty() && Combo2->currentText().isEmpty()) {
        TXT_InfoRoms->setText(CuentaVacia);
        QuitarTextoJugar();
    }

    Combo1->setFocus();
}

void Portada::Combo2_Click()
{
    Modulo &m = modulo();
    const std::optional<ParSisEmu> par = ParElegido();
    const bool sinEmulador = Combo2->currentText().isEmpty();

    if (par)
        m.TipoXDI = m.EmuXDI[par->sistema][par->columna].right(1);

    if (sinEmulador || Combo1->currentText().isEmpty()) {
        QuitarTextoJugar();
    } else if (!Check1->isChecked()) {
        PonerTextoJugar();
    }

    if (sinEmulador && m.VerTodos)
        TXT_InfoRoms->setText(m.TXT_EmuNoSelec);
    if (Lista1->Cuenta() == 0 && m.VerTodos)
        TXT_InfoRoms->setText(QStringLiteral("---"));

    if (m.VerTodos || !m.Combo2Listo || sinEmulador)
        return;
    if (!par)
        return;

    if (m.RecargarLista) {
        Llena_Lista();
        return;
    }

    if (AnotarEmulador(*par)) {
        if (Lista1->Cuenta() == 0)
            TXT_InfoRoms->setText(CuentaVacia);
        return;
    }

    QCoreApplication::processEvents();
    Llena_Lista();
    Combo2->setFocus();
    if (m.NumROMs == 0) {
        LineaInfo(m.TXT_NingunaROM);
        Combo2->setFocus();
    }
}

void Portada::ImagenNegraEnCaptura()
{
    Modulo &m = modulo();
    m.ImagenNegra = 1;
    MostrarImagenNegra();
    // The zoom is switched off: its light shows again.
    if (!BotonABJ->isHidden())
        BotonARR->show();
}

void Portada::Lista1_Click()
{
    Modulo &m = modulo();
    LLena_INFO();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    m.ImagenNegra = 0;
    BotonARR->hide();

    if (m.FactorZoom == 0 && m.PrimeraSeleccion == 0) {
        ImagenNegraEnCaptura();
        QApplication::restoreOverrideCursor();
        return;
    }
    m.PrimeraSeleccion = 0;

    // The snapshot folder of the cell the lists name, even without a
    // selected emulator.
    const ParSisEmu celda = ParDeLasListas();
    const bool valida = CeldaValida(celda);
    if (!Combo2->currentText().isEmpty() && valida)
        m.TipoXDI = m.EmuXDI[celda.sistema][celda.columna].right(1);

    const QString texto = Lista1->TextoActual();
    const QString carpetaIMG =
        valida ? ValorDeLinea(m.EmuIMG[celda.sistema][celda.columna], u"IMG") : QString();

    Graf_Imagen->show();
    const std::optional<QString> archivo = ArchivoCaptura(texto, m.BD, DigitoModo(m.TipoXDI), carpetaIMG);
    if (archivo) {
        // Only a regular file is read (a FIFO would never end).
        QPixmap captura;
        QByteArray bytes;
        if (!archivo->isEmpty() && LeerArchivoRegular(*archivo, bytes) && captura.loadFromData(bytes)) {
            Graf_Imagen->setPixmap(captura);
            aumento()->Imagen->setPixmap(captura);
        } else {
            ImagenNegraEnCaptura();
        }
    }
    // No picture for this mode digit: the previous one stays.
    QApplication::restoreOverrideCursor();
}
