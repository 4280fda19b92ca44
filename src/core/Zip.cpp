#include "core/Zip.h"

#include "core/Modulo.h"
#include "platform/ArchivoSeguro.h"

#include <QFile>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

RespuestaReemplazo UzReemplazar(Interlocutor *quien, const QString &archivo)
{
    return quien ? quien->PreguntaReemplazo(archivo) : RespuestaReemplazo::No;
}

bool UzClave(Interlocutor *quien, QString &clave)
{
    Modulo &m = modulo();
    if (m.SinClave)
        return false;
    QString texto = quien ? quien->PreguntaClave() : QString();
    if (texto.isEmpty()) {
        m.SinClave = true;
        return false;
    }
    clave = texto;
    texto.fill(QChar(0));
    return true;
}

namespace {

// The type bits of a Unix mode as stored in a member's external attributes.
constexpr zip_uint32_t TipoUnix = 0170000;
constexpr zip_uint32_t UnixCarpeta = 0040000;
constexpr zip_uint32_t UnixEnlace = 0120000;
// The MS-DOS folder attribute.
constexpr zip_uint32_t DosCarpeta = 0x10;

void Olvidar(QString &texto)
{
    texto.fill(QChar(0));
    texto.clear();
}

void Olvidar(QByteArray &bytes)
{
    std::fill(bytes.begin(), bytes.end(), '\0');
    bytes.clear();
}

QString UltimaParte(const QString &nombre)
{
    const qsizetype corte =
        std::max(nombre.lastIndexOf(QLatin1Char('/')), nombre.lastIndexOf(QLatin1Char('\\')));
    return nombre.mid(corte + 1);
}

bool EsCarpetaOEnlace(zip_t *za, zip_uint64_t i)
{
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(za, i, 0, &sistema, &atributos) != 0)
        return false;
    if (sistema == ZIP_OPSYS_UNIX) {
        const zip_uint32_t tipo = (atributos >> 16) & TipoUnix;
        if (tipo == UnixEnlace || tipo == UnixCarpeta)
            return true;
    }
    return (atributos & DosCarpeta) != 0;
}

enum class Lectura { Bien, ClaveMala, Fallo };

// A read error of an encrypted member may be a wrong password that passed
// the quick check at opening (the data then decrypts to garbage).
Lectura ErrorDeLectura(bool cifrado, int error)
{
    if (cifrado
        && (error == ZIP_ER_CRC || error == ZIP_ER_WRONGPASSWD || error == ZIP_ER_COMPRESSED_DATA
            || error == ZIP_ER_ZLIB))
        return Lectura::ClaveMala;
    return Lectura::Fallo;
}

Lectura ExtraerMiembro(zip_t *za, zip_uint64_t i, const zip_stat_t &st, bool cifrado, const QString &clave,
                       const QString &carpeta, const QString &destino, std::vector<char> &memoria)
{
    QByteArray bytes = cifrado ? clave.toUtf8() : QByteArray();
    zip_file_t *zf = zip_fopen_index_encrypted(za, i, 0, cifrado ? bytes.constData() : nullptr);
    Olvidar(bytes);
    if (!zf) {
        const int error = zip_error_code_zip(zip_get_error(za));
        zip_error_clear(za);
        if (cifrado && (error == ZIP_ER_WRONGPASSWD || error == ZIP_ER_NOPASSWD))
            return Lectura::ClaveMala;
        return Lectura::Fallo;
    }

    ArchivoProvisional salida;
    if (!salida.Crear(carpeta)) {
        zip_fclose(zf);
        return Lectura::Fallo;
    }
    // A member must unpack to the size and CRC it declares: one that
    // inflates past its size (a ZIP bomb, a damaged header) is stopped
    // there, not written out.
    const bool conTamano = st.valid & ZIP_STAT_SIZE;
    zip_uint64_t total = 0;
    zip_uint32_t crc = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(zf, memoria.data(), memoria.size());
        if (n < 0) {
            const int error = zip_error_code_zip(zip_file_get_error(zf));
            zip_fclose(zf);
            return ErrorDeLectura(cifrado, error);
        }
        if (n == 0)
            break;
        if (conTamano && zip_uint64_t(n) > st.size - total) {
            zip_fclose(zf);
            return cifrado ? Lectura::ClaveMala : Lectura::Fallo;
        }
        if (!salida.Escribir(memoria.data(), n)) {
            zip_fclose(zf);
            return Lectura::Fallo;
        }
        total += zip_uint64_t(n);
        crc = ::crc32(crc, reinterpret_cast<const Bytef *>(memoria.data()), uInt(n));
    }
    const int cierre = zip_fclose(zf);
    if (cierre != 0)
        return ErrorDeLectura(cifrado, cierre);
    if ((conTamano && total != st.size) || ((st.valid & ZIP_STAT_CRC) && crc != st.crc))
        return cifrado ? Lectura::ClaveMala : Lectura::Fallo;
    return salida.Colocar(destino) ? Lectura::Bien : Lectura::Fallo;
}

// What lasts from member to member of one unpacking.
struct Desempaquetado {
    zip_t *za = nullptr;
    QString carpeta; // the destination folder, without a final "/" (but "/")
    QString prefijo; // the same, ending with "/"
    Interlocutor *quien = nullptr;
    std::vector<char> memoria = std::vector<char>(1 << 16);
    bool conservarTodos = false; // Cancel: keep every later existing file
    QString claveBuena;          // the last password that read a member; only for this call
    ResultadoZip r;
};

// The destination as a folder path: without its final "/" (but "/").
QString SinBarraFinal(QString carpeta)
{
    while (carpeta.size() > 1 && carpeta.endsWith(QLatin1Char('/')))
        carpeta.chop(1);
    return carpeta;
}

// Whether the existing entry at `ruta` is replaced: the overwrite question,
// unless a Cancel earlier in this unpacking keeps every existing file.
bool Reemplazar(Desempaquetado &d, const QString &ruta)
{
    if (d.conservarTodos)
        return false;
    const RespuestaReemplazo respuesta = UzReemplazar(d.quien, ruta);
    if (respuesta == RespuestaReemplazo::Ninguno)
        d.conservarTodos = true;
    return respuesta == RespuestaReemplazo::Si;
}

// Writes member `i` to `ruta`. An encrypted member first tries the password
// that read an earlier one; then the user is asked until it reads or the
// answer is empty.
void ExtraerConClave(Desempaquetado &d, zip_uint64_t i, const zip_stat_t &st, bool cifrado,
                     const QString &nombre, const QString &ruta)
{
    bool probarAnterior = cifrado && !d.claveBuena.isEmpty();
    for (;;) {
        QString clave;
        if (cifrado) {
            if (probarAnterior) {
                clave = d.claveBuena;
                probarAnterior = false;
            } else if (!UzClave(d.quien, clave)) {
                ++d.r.omitidos;
                return;
            }
        }
        const Lectura lectura = ExtraerMiembro(d.za, i, st, cifrado, clave, d.carpeta, ruta, d.memoria);
        if (lectura == Lectura::Bien) {
            d.r.archivos << nombre;
            if (cifrado && clave != d.claveBuena) {
                Olvidar(d.claveBuena);
                d.claveBuena = clave;
            }
            Olvidar(clave);
            return;
        }
        Olvidar(clave);
        if (lectura == Lectura::Fallo) {
            d.r.fallo = true;
            return;
        }
    }
}

// Member `i`: under the last part of its name, unless it is a folder, a
// link or no file name; over an existing entry only when the overwrite
// question says so; read with its password when it is encrypted.
void DesempaquetarMiembro(Desempaquetado &d, zip_uint64_t i)
{
    zip_stat_t st;
    zip_stat_init(&st);
    const char *bruto = zip_get_name(d.za, i, ZIP_FL_ENC_GUESS);
    if (!bruto || zip_stat_index(d.za, i, 0, &st) != 0) {
        d.r.fallo = true;
        return;
    }
    const QString nombre = UltimaParte(QString::fromUtf8(bruto));
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String("..")
        || EsCarpetaOEnlace(d.za, i)) {
        ++d.r.descartados;
        return;
    }
    const QString ruta = d.prefijo + nombre;
    if (ClaseSinSeguir(ruta) != ClaseEntrada::Ninguna && !Reemplazar(d, ruta)) {
        ++d.r.omitidos;
        return;
    }
    const bool cifrado = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    if (cifrado && !zip_encryption_method_supported(st.encryption_method, 0)) {
        d.r.fallo = true;
        return;
    }
    ExtraerConClave(d, i, st, cifrado, nombre, ruta);
}

} // namespace

ResultadoZip Descomprimir(const QString &archivo, const QString &destino, Interlocutor *quien)
{
    ResultadoZip fallido;
    fallido.fallo = true;
    if (destino.isEmpty())
        return fallido;
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY, &error);
    if (!za)
        return fallido;

    Desempaquetado d;
    d.za = za;
    d.carpeta = SinBarraFinal(destino);
    d.prefijo = d.carpeta == QLatin1String("/") ? d.carpeta : d.carpeta + QLatin1Char('/');
    d.quien = quien;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t k = 0; k < n; ++k)
        DesempaquetarMiembro(d, zip_uint64_t(k));

    Olvidar(d.claveBuena);
    zip_discard(za);
    return d.r;
}
