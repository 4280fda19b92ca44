#pragma once
// Kelvan.rom, the ROM database: a parameter section of per-ROM parameter
// records, then one section of name and description records per system,
// then the end line (first character "[").
//
// A section is its header line, its records one per line, and a
// terminator line holding "'". A line's items are separated by commas; an
// item that begins with a double quote runs to the next double quote on
// its line and may hold commas.
//
// Two ways of reading records:
// - The readers (the ROM list's section, the parameter look-ups) read a
//   section as a stream of items: commas and line ends separate items
//   alike, so a record that finds too few items on its line goes on with
//   the first items of the following lines, and an empty line is one empty
//   item. The section ends at the first record whose first item is exactly
//   "'"; that record is read whole like any other (it takes the first items
//   of the lines after the terminator). Running out of lines in the middle
//   of a record is a failure.
// - The editors (EdicionRom.h) find and rewrite records line by line, by
//   the items of each line alone, so that an edit changes one line and
//   copies every other one unchanged.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

// Header of the parameter section as the parameter editor finds it, and
// the shorter prefix the launcher looks for.
inline const QString EncabezadoParametros = QStringLiteral("Parametros especificos");
inline const QString EncabezadoParametrosCorto = QStringLiteral("Parametros");

// One description record: a ROM's name and the text the ROM list shows.
struct RegistroROM {
    QString Nombre;
    QString Descripcion;
};

// One parameter record: the ROM key, system and emulator it belongs to, and
// the text appended to the emulator's command line.
struct RegistroParametros {
    QString Rom;
    QString Sistema;
    QString Emulador;
    QString Parametros;
};

// The items of one line. An empty line gives one empty item; a comma right
// after another delimiter gives an empty item; a quoted item loses its
// quotes (text between its closing quote and the next comma is dropped;
// an unclosed quote runs to the line end). Blanks belong to their item.
QStringList PartirItems(const QString &linea);

// Line by line (the editors): the first `n` items of one line, missing
// ones empty.
QStringList ItemsRegistro(const QString &linea, int n);

// Line by line (the editors): a line whose first item is exactly "'" ends
// a section.
bool EsTerminador(const QString &linea);

// Line by line (the editors): one line's record, missing items empty.
RegistroROM LeerRegistroROM(const QString &linea);
RegistroParametros LeerRegistroParametros(const QString &linea);

// The readers' stream of items over `lineas`, from line `primera` on.
class LectorRegistros
{
public:
    explicit LectorRegistros(const QStringList &lineas, qsizetype primera = 0);

    // The next `n` items (continuing on the following lines as needed).
    // False when the lines end before the n-th item; `items` then holds
    // what was read.
    bool Leer(int n, QStringList &items);

private:
    const QStringList &m_lineas;
    qsizetype m_siguiente; // the next line to start
    QStringView m_linea;   // the line being read
    qsizetype m_pos = -1;  // where its next item starts; -1: line done
};

// A record read by LectorRegistros that ends its section.
bool EsRegistroTerminador(const QStringList &items);

// Writing. A field is quoted when it holds a comma; a description is
// always quoted, as the format has it.
QString CampoRegistro(const QString &campo);
QString LineaRegistroROM(const QString &nombre, const QString &descripcion);
QString LineaRegistroParametros(const RegistroParametros &r);

// False for a text that no record field can hold: a double quote or a line
// break would break the line's items.
bool CampoAdmisible(const QString &campo);

enum class EstadoSeccion {
    Leida,         // header and terminator found
    SinArchivo,    // the file could not be read
    SinSeccion,    // no line equals the system's name
    SinTerminador, // the records run to the end of the file
};

// Reads the section of `sistema` (the header is the whole line, compared
// exactly) as the readers do: its records in file order, names and
// descriptions as stored, up to the record whose first item is "'". With
// SinTerminador (the lines ended first) `registros` holds the whole
// records read before the end.
EstadoSeccion LeerSeccionSistema(const QStringList &lineas, const QString &sistema,
                                 QList<RegistroROM> &registros);
EstadoSeccion LeerSeccionSistema(const QString &rutaBaseDatos, const QString &sistema,
                                 QList<RegistroROM> &registros);

// A description record's two items where they stand in the file's text.
struct RegistroVista {
    QStringView Nombre;
    QStringView Descripcion;
};

// The same reading of the file without copying the items: `texto` gets the
// file's whole text and `registros` the records' items as views into it,
// valid while `texto` is neither changed nor freed.
EstadoSeccion LeerSeccionSistema(const QString &rutaBaseDatos, const QString &sistema, QString &texto,
                                 std::vector<RegistroVista> &registros);

// The shared arrays BDNombre and BDDescripcion as the ROM list holds them:
// names upper-cased, records in file order.
void ListasBaseDatos(const QList<RegistroROM> &registros, QStringList &BDNombre, QStringList &BDDescripcion);

// Number of records that count: record 0 always does; the first later
// record with an empty name ends them.
qsizetype RegistrosValidos(const QStringList &BDNombre);

class IndiceDescripciones;

// The current system's description records as the ROM list holds them, in
// file order: BDNombre (names upper-cased) and BDDescripcion (descriptions)
// at the same index, with the index that finds a record by its description.
struct RegistrosBD {
    QStringList BDNombre;
    QStringList BDDescripcion;
    // Made for the two lists; it answers only while they are unchanged
    // (IndiceDescripciones::Sirve), else the records are searched one by
    // one.
    std::shared_ptr<const IndiceDescripciones> Indice;

    RegistrosBD() = default;
    // The two lists, and their index made here.
    RegistrosBD(QStringList nombres, QStringList descripciones);
    // The two lists with the index already made for them.
    RegistrosBD(QStringList nombres, QStringList descripciones,
                std::shared_ptr<const IndiceDescripciones> indice);
};

// The record a list entry stands for: the first record, from index 0, whose
// description equals `texto` exactly (same case). Record 0 is always
// examined; the search ends before the first later record with an empty
// name (see RegistrosValidos). -1 when the entry is no description.
//
// The answer comes from the records' index in constant time while it
// serves them; otherwise the records are searched one by one.
qsizetype BuscarDescripcion(const RegistrosBD &registros, const QString &texto);

// A hash from description to record over BDNombre and BDDescripcion, with
// BuscarDescripcion's answers: for each description the first record that
// counts. It keeps a shared copy of the two lists it was made for, so any
// later change to the caller's lists makes them detach from that copy:
// Sirve then tells that the index no longer answers for them.
class IndiceDescripciones
{
public:
    IndiceDescripciones() = default;
    IndiceDescripciones(const QStringList &BDNombre, const QStringList &BDDescripcion);

    // True when made for these lists, unchanged since.
    bool Sirve(const QStringList &BDNombre, const QStringList &BDDescripcion) const;
    // The first record that counts whose description is `texto`, or -1.
    qsizetype Buscar(QStringView texto) const;

private:
    QStringList m_nombres;
    QStringList m_descripciones;
    // Open addressing: each slot holds the upper half of the description's
    // hash and the record's index plus one (0: an empty slot).
    std::vector<quint64> m_huecos;
    size_t m_mascara = 0;
};

// The ROM key of a list entry: the record's name for a described entry,
// else the entry's own text.
QString ClaveRom(const RegistrosBD &registros, const QString &texto);

// Looks a ROM's parameters up as the readers do: from the line after the
// first one that begins with `encabezado` (EncabezadoParametros or
// EncabezadoParametrosCorto), records of four items up to the one whose
// first item is "'"; the first whose ROM, system and emulator equal the
// given ones ignoring case. False (and `parametros` empty) when the
// section ends, the lines end, or there is no such section or file.
bool BuscarParametros(const QStringList &lineas, const QString &encabezado, const QString &rom,
                      const QString &sistema, const QString &emulador, QString &parametros);
bool BuscarParametros(const QString &rutaBaseDatos, const QString &encabezado, const QString &rom,
                      const QString &sistema, const QString &emulador, QString &parametros);
