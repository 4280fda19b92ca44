#include "shared_windows/PreguntasZip.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

RespuestaReemplazo CajaReemplazo(const QString &archivo)
{
    QMessageBox caja(QMessageBox::Warning, QStringLiteral("VBUnZip32 - File Already Exists!"),
                     QStringLiteral("Overwrite ") + archivo + QStringLiteral("?"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QApplication::activeWindow());
    caja.setTextFormat(Qt::PlainText); // the name comes from the archive
    caja.setDefaultButton(QMessageBox::Yes);
    caja.setEscapeButton(QMessageBox::Cancel);
    switch (caja.exec()) {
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
    QInputDialog caja(QApplication::activeWindow());
    caja.setWindowTitle(QApplication::applicationDisplayName());
    caja.setLabelText(QStringLiteral("Please Enter The Password!"));
    caja.setTextEchoMode(QLineEdit::Password);
    for (QLabel *etiqueta : caja.findChildren<QLabel *>())
        etiqueta->setTextFormat(Qt::PlainText);
    return caja.exec() == QDialog::Accepted ? caja.textValue() : QString();
}
