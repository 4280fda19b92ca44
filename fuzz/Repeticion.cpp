// The plain program of a fuzz target: runs the target once on every file
// named on the command line, and on every file of each folder named there
// (in name order). Without a single file to run it fails, so an empty or
// missing seed folder does not pass unnoticed.
#include "AyudaFuzz.h"

#include <QDirIterator>
#include <QFileInfo>

int main(int argc, char **argv)
{
    QStringList archivos;
    for (int i = 1; i < argc; ++i) {
        const QString ruta = QFile::decodeName(argv[i]);
        if (QFileInfo(ruta).isDir()) {
            QStringList dentro;
            QDirIterator it(ruta, QDir::Files);
            while (it.hasNext())
                dentro << it.next();
            dentro.sort();
            archivos << dentro;
        } else {
            archivos << ruta;
        }
    }
    for (const QString &ruta : archivos) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(ruta));
            return 1;
        }
        const QByteArray bytes = f.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    }
    std::printf("%lld inputs replayed\n", static_cast<long long>(archivos.size()));
    return archivos.isEmpty() ? 1 : 0;
}
