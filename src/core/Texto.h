#pragma once
// Text of the data files and the one order every sorted list uses.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The code page a text falls back to where its bytes are not UTF-8.
enum class PaginaCodigos {
    Windows1252, // the data files: line by line (lines written on Windows)
    Oem437,      // the text viewer's documents: the whole text (DOS)
};

// Bytes as text: UTF-8 when the bytes are valid UTF-8. Else, for
// Windows-1252, line by line, each line UTF-8 when its bytes are valid
// UTF-8 and Windows-1252 otherwise; for code page 437, the whole text in
// code page 437.
QString DecodificarTexto(const QByteArray &bytes, PaginaCodigos pagina = PaginaCodigos::Windows1252);

// Splits text into lines; CR LF and LF alone both end a line, and a final
// line end adds no empty line.
QStringList PartirLineas(const QString &texto);

// The lines of a text (QStringView) or of ASCII bytes (QByteArrayView) as
// PartirLineas splits them, looked at in place.
template <typename Vista> class LectorLineas
{
public:
    explicit LectorLineas(Vista texto) : m_texto(texto) {}

    // The next line in `linea`; false after the last.
    bool Siguiente(Vista &linea)
    {
        const qsizetype n = m_texto.size();
        if (m_inicio >= n)
            return false;
        using Caracter = typename Vista::value_type;
        qsizetype fin = m_texto.indexOf(Caracter(u'\n'), m_inicio);
        if (fin < 0)
            fin = n;
        linea = m_texto.sliced(m_inicio, fin - m_inicio);
        if (linea.endsWith(Caracter(u'\r')))
            linea.chop(1);
        m_inicio = fin + 1;
        return true;
    }

private:
    Vista m_texto;
    qsizetype m_inicio = 0;
};

// Reads a whole data file's bytes. False when it is not a regular file (a
// FIFO is not waited for) or cannot be opened or read.
bool LeerBytes(const QString &ruta, QByteArray &bytes);

// True when every byte is below 0x80: the text is the same read as UTF-8,
// Windows-1252 or Latin-1.
bool SoloAscii(QByteArrayView bytes);

// Reads a whole data file as lines. False when it cannot be opened or read.
bool LeerLineas(const QString &ruta, QStringList &lineas);

// A data file's lines as LeerLineas makes them, read and decoded one at a
// time as they are asked for: a reader that needs the first lines of a
// large file neither reads nor decodes the rest. Each line's encoding is
// decided on its own, as DecodificarTexto decides it.
class LineasDeArchivo
{
public:
    // False when the file cannot be opened.
    bool Abrir(const QString &ruta);
    // The next line; false after the last, and when the file cannot be
    // read (Fallo).
    bool Siguiente(QString &linea);
    bool Fallo() const { return m_fallo; }

private:
    // Reads `n` more bytes (all the rest when negative); false when
    // nothing more could be read.
    bool Leer(qint64 n);

    QFile m_archivo;
    QByteArray m_datos;     // what has been read, from the file's start
    qsizetype m_inicio = 0; // where the next line starts
    bool m_todo = false;    // the whole file is in m_datos
    bool m_fallo = false;
};

// Lines as the bytes of a data file: UTF-8, every line ended by CR LF.
QByteArray CodificarLineas(const QStringList &lineas);

// A data file's lines as LeerLineas makes them, for a rewrite that gives
// back every line it keeps byte for byte: a Windows-1252 line stays in
// Windows-1252, a byte order mark stays.
class LineasArchivo
{
public:
    LineasArchivo() = default;
    explicit LineasArchivo(const QByteArray &bytes);

    const QStringList &Lineas() const { return m_lineas; }

    // `nuevas`, an edited copy of Lineas(), as the file's bytes, every line
    // ended by CR LF. A line the edit kept (the same text, copied along) is
    // written with its own bytes, and so is a new line whose text only
    // lines of one spelling held; any other line in UTF-8.
    QByteArray Codificar(const QStringList &nuevas) const;

private:
    QStringList m_lineas;
    // The lines that their text in UTF-8 would not give back: their
    // bytes, found by the data of the line's text (shared by its copies)
    // and by the text itself.
    struct Propia {
        qsizetype largo;
        QByteArray bytes;
    };
    QHash<const QChar *, Propia> m_porDatos;
    QHash<QString, QByteArray> m_porTexto;
};

// The check every text meets before the program writes it into a data
// file: true when it holds no CR, no LF and no other control character,
// nor a Unicode line or paragraph separator (U+2028, U+2029) or next-line
// character (U+0085). A line break would split its line (a pasted one
// looks like a blank in a text box, and the lists would show the text on
// two lines), and any control character is invisible there.
bool TextoSinControles(const QString &texto);

// Upper case character by character, so the text keeps its length.
QString Mayusculas(const QString &texto);

// True when the texts are equal but for the case of their letters.
bool IgualSinMayusculas(const QString &a, const QString &b);

// The order of every sorted list: upper-cased texts compared by character
// code. Negative, zero or positive like strcmp.
int CompararNombres(const QString &a, const QString &b);

inline bool MenorNombre(const QString &a, const QString &b)
{
    return CompararNombres(a, b) < 0;
}

// Listing order of file names: CompararNombres, ties by the exact name.
void OrdenarListado(QStringList &nombres);
