/*
 * Each question is a standard box made on the heap over the active window and run through
 * EjecutarModal, which reads the answer and deletes the box. If the box is deleted while it is up,
 * the answer is the empty value.
 */
#include "shared_windows/PreguntasZip.h"

#include "shared_windows/Modal.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

RespuestaReemplazo CajaReemplazo(const QString &archivo)
{
    auto *caja = new QMessageBox(QMessageBox::Warning, QStringLiteral("VBUnZip32 - File Already Exists!"),
                                 QStringLiteral("Overwrite ") + archivo + QStringLiteral("?"),
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                 QApplication::activeWindow());
    caja->setTextFormat(Qt::PlainText); // the name comes from the archive
    caja->setDefaultButton(QMessageBox::Yes);
    caja->setEscapeButton(QMessageBox::Cancel);
    // Cancel and Escape give Ninguno. No gives No, and so does a box deleted while up, whose empty
    // StandardButton falls to default.
    switch (EjecutarModal(caja, [](QMessageBox &c) { return c.standardButton(c.clickedButton()); })) {
    case QMessageBox::Yes:
        return RespuestaReemplazo::Si;
    case QMessageBox::Cancel:
        return RespuestaReemplazo::Ninguno;
    default:
        return RespuestaReemplazo::No;
    }
}

QString CajaClave()
{
    auto *caja = new QInputDialog(QApplication::activeWindow());
    caja->setWindowTitle(QApplication::applicationDisplayName());
    caja->setLabelText(QStringLiteral("Please Enter The Password!"));
    caja->setTextEchoMode(QLineEdit::Password);
    for (QLabel *etiqueta : caja->findChildren<QLabel *>())
        etiqueta->setTextFormat(Qt::PlainText);
    // Cancelling and deletion both give an empty QString, so an empty password looks the same as
    // cancelling.
    return EjecutarModal(
        caja, [](QInputDialog &c) { return c.result() == QDialog::Accepted ? c.textValue() : QString(); });
}
