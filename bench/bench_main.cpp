// The benchmark run by `make bench`, from a Release build of its own.
//
// Without arguments it runs its three sections, each a process of its own
// on the platform it needs, and closes with a table of every figure, its
// goal and whether the median meets it:
//   listas    the ROM list: rebuilds, their floors, scaling, selection
//             (offscreen platform);
//   espera    waiting for an emulator (xcb, under xvfb-run);
//   arranque  start-up, watched from outside (under xvfb-run).
// Each section prints its figures as `name: median (min … max)` lines on
// the standard output and its notes on the error output. `kelvbench
// <section> [part]` runs one section alone, or one part of it: memory,
// romlist, select, scaling or switch of listas; wait, lists, first (the
// first launch) or overhead of espera (to profile one measurement).
//
// KELVBENCH_SECCIONES, when set, names the sections the table is made
// from, each as `section` or `section:part`, blank- or comma-separated
// (for instance "listas:select arranque"); goals whose figures those do
// not measure are shown as not run and left out of the count.
#include "Banco.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

int MedirListas(const QString &parte); // bench_listas.cpp
int MedirEspera(const QString &parte); // bench_espera.cpp
int MedirArranque();                   // bench_arranque.cpp

namespace {

struct Meta {
    const char *nombre;
    const char *texto; // as the table shows it
    double limite;
    bool estricta; // below the limit, not at it
};

// The goals, in the order the table shows them.
const Meta Metas[] = {
    {"romlist_40000_floor_ratio", "<= 1.0", 1.0, false},
    {"romlist_40000_parallel_floor_ratio", "<= 2.0", 2.0, false},
    {"romlist_scaling_200k_10k", "<= 1.25", 1.25, false},
    {"select_snapshot_ratio", "<= 1.3", 1.3, false},
    {"select_snapshot_decode_ratio", "<= 1.5", 1.5, false},
    {"select_ratio_200k_10k", "<= 1.5", 1.5, false},
    {"switch_bigdb_floor_ratio", "<= 1.5", 1.5, false},
    {"rss_switch_ratio", "<= 1.3", 1.3, false},
    {"wait_cpu_share_300win", "<= 0.005", 0.005, false},
    {"wait_cpu_share_40k", "<= 0.005", 0.005, false},
    {"wait_cpu_share_200k", "<= 0.005", 0.005, false},
    {"wait_cpu_share_200k_first", "<= 0.005", 0.005, false},
    {"first_launch_200k_ratio", "<= 2.0", 2.0, false},
    {"startup_map_ratio", "<= 1.3", 1.3, false},
    {"startup_big_floor_ratio", "<= 1.5", 1.5, false},
    {"romlist_40000_ratio", "<= 1.0", 1.0, false},
    {"wait_cpu_share", "<= 0.005", 0.005, false},
    {"launch_overhead_ms", "< 1", 1.0, true},
};

struct Cifra {
    QString mediana, minimo, maximo;
};

struct Seccion {
    const char *nombre;
    bool x11;
};

// Runs one section and gathers its figures; false when it failed.
bool Correr(const Seccion &s, const QString &parte, const QString &xvfb,
            std::vector<std::pair<QString, Cifra>> &cifras)
{
    static const QRegularExpression linea(
        QStringLiteral("^(\\w+): (-?[0-9.]+) \\((-?[0-9.]+) \u2026 (-?[0-9.]+)\\)$"));
    QProcess proceso;
    // Notes and figures in the order the section wrote them.
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   s.x11 ? QStringLiteral("xcb") : QStringLiteral("offscreen"));
    proceso.setProcessEnvironment(entorno);
    const QString yo = QCoreApplication::applicationFilePath();
    QStringList argumentos{QString::fromLatin1(s.nombre)};
    if (!parte.isEmpty())
        argumentos << parte;
    if (s.x11)
        proceso.start(xvfb, QStringList{QStringLiteral("-a"), QStringLiteral("-s"),
                                        QStringLiteral("-screen 0 1280x1024x24"), yo}
                                + argumentos);
    else
        proceso.start(yo, argumentos);
    if (!proceso.waitForStarted(-1)) {
        Nota("section %s could not be started", s.nombre);
        return false;
    }
    auto leer = [&] {
        while (proceso.canReadLine()) {
            QString l = QString::fromUtf8(proceso.readLine());
            while (l.endsWith(QLatin1Char('\n')) || l.endsWith(QLatin1Char('\r')))
                l.chop(1);
            std::printf("%s\n", l.toUtf8().constData());
            std::fflush(stdout);
            const QRegularExpressionMatch m = linea.match(l);
            if (m.hasMatch())
                cifras.push_back({m.captured(1), {m.captured(2), m.captured(3), m.captured(4)}});
        }
    };
    while (proceso.state() != QProcess::NotRunning) {
        proceso.waitForReadyRead(1000);
        leer();
    }
    proceso.waitForFinished(-1);
    leer();
    const bool bien = proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0;
    if (!bien)
        Nota("section %s failed: its missing figures are marked in the table", s.nombre);
    return bien;
}

int Conducir()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    double carga[3] = {0, 0, 0};
    getloadavg(carga, 3);
    std::printf("kelvbench: %d cores, load average %.2f at start; every figure is the median "
                "(min \u2026 max) of its runs\n",
                QThread::idealThreadCount(), carga[0]);
    std::fflush(stdout);

    // Qt wants a private runtime folder; without one every program the
    // sections start says so on its error output.
    QTemporaryDir ejecucion;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") && ejecucion.isValid()) {
        QFile::setPermissions(ejecucion.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(ejecucion.path()));
    }

    const Seccion secciones[] = {{"listas", false}, {"espera", true}, {"arranque", true}};
    // The sections to run, each with its part (empty: the whole section).
    std::vector<std::pair<const Seccion *, QString>> elegidas;
    const QString pedidas = qEnvironmentVariable("KELVBENCH_SECCIONES").simplified();
    const bool todas = pedidas.isEmpty();
    if (todas) {
        for (const Seccion &s : secciones)
            elegidas.push_back({&s, QString()});
    } else {
        for (const QString &pedida :
             pedidas.split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts)) {
            const QString nombre = pedida.section(QLatin1Char(':'), 0, 0);
            const auto s = std::find_if(std::begin(secciones), std::end(secciones),
                                        [&](const Seccion &x) { return nombre == QLatin1String(x.nombre); });
            if (s == std::end(secciones)) {
                Nota("KELVBENCH_SECCIONES: no section \"%s\"", qPrintable(nombre));
                return 2;
            }
            elegidas.push_back({s, pedida.section(QLatin1Char(':'), 1)});
        }
    }
    std::vector<std::pair<QString, Cifra>> cifras;
    bool bien = true;
    for (const auto &[s, parte] : elegidas) {
        if (s->x11 && xvfb.isEmpty()) {
            Nota("xvfb-run is missing: section %s is not measured", s->nombre);
            bien = false;
            continue;
        }
        std::vector<std::pair<QString, Cifra>> propias;
        bool hecha = Correr(*s, parte, xvfb, propias);
        // A virtual display that could not start (another one took its
        // number meanwhile) gives no figure at all: one more try.
        if (!hecha && propias.empty() && s->x11)
            hecha = Correr(*s, parte, xvfb, propias);
        bien = hecha && bien;
        cifras.insert(cifras.end(), propias.begin(), propias.end());
    }

    std::map<QString, Cifra> porNombre(cifras.begin(), cifras.end());
    std::printf("\n%-36s %10s %10s %10s  %-9s %s\n", "figure", "median", "min", "max", "goal", "");
    int fallidas = 0, medidas = 0;
    auto fila = [](const QString &nombre, const Cifra &c, const char *meta, const char *veredicto) {
        std::printf("%-36s %10s %10s %10s  %-9s %s\n", nombre.toUtf8().constData(),
                    c.mediana.toUtf8().constData(), c.minimo.toUtf8().constData(),
                    c.maximo.toUtf8().constData(), meta, veredicto);
    };
    for (const Meta &m : Metas) {
        const auto it = porNombre.find(QString::fromLatin1(m.nombre));
        if (it == porNombre.end()) {
            fila(QString::fromLatin1(m.nombre),
                 {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}, m.texto,
                 todas ? "NOT MEASURED" : "not run");
            if (todas) {
                ++fallidas;
                ++medidas;
            }
            continue;
        }
        ++medidas;
        const double v = it->second.mediana.toDouble();
        const bool cumple = m.estricta ? v < m.limite : v <= m.limite;
        if (!cumple)
            ++fallidas;
        fila(it->first, it->second, m.texto, cumple ? "met" : "MISSED");
        porNombre.erase(it);
    }
    for (const auto &[nombre, c] : cifras)
        if (porNombre.count(nombre))
            fila(nombre, c, "-", "");
    std::printf("\n%d of %d goals met.\n", medidas - fallidas, medidas);
    std::fflush(stdout);
    return bien ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    const QString seccion = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString parte = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (seccion == QLatin1String("listas")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return MedirListas(parte);
    }
    if (seccion == QLatin1String("espera")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        QApplication app(argc, argv);
        return MedirEspera(parte);
    }
    if (seccion == QLatin1String("arranque")) {
        QCoreApplication app(argc, argv);
        return MedirArranque();
    }
    if (!seccion.isEmpty()) {
        std::fprintf(stderr, "usage: kelvbench [listas [memory|romlist|select|scaling|switch] | espera "
                             "[wait|lists|first|overhead] | "
                             "arranque]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    return Conducir();
}
