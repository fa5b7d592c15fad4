#include "FileResult.h"

namespace {

QString Reason(FileFault fault)
{
    switch (fault) {
    case FileFault::None: return {};
    case FileFault::NotFound: return QStringLiteral("el archivo no existe");
    case FileFault::NotRegular: return QStringLiteral("no es un archivo normal");
    case FileFault::Unreadable: return QStringLiteral("no se puede leer el archivo");
    case FileFault::Empty: return QStringLiteral("el archivo está vacío");
    case FileFault::Unknown: return QStringLiteral("no es una imagen reconocible");
    case FileFault::Damaged: return QStringLiteral("la imagen está dañada o incompleta");
    case FileFault::TooBig: return QStringLiteral("la imagen es demasiado grande");
    case FileFault::CannotPrepare: return QStringLiteral("no se pudo preparar la imagen");
    case FileFault::NoName: return QStringLiteral("falta el nombre del archivo");
    case FileFault::IsFolder: return QStringLiteral("es una carpeta");
    case FileFault::NoFolder: return QStringLiteral("la carpeta no existe");
    case FileFault::CannotCreate: return QStringLiteral("no se pudo crear el archivo");
    case FileFault::NoPermission: return QStringLiteral("no hay permiso para escribir en esa carpeta");
    case FileFault::DiskFull: return QStringLiteral("no se pudo escribir el archivo; puede que el disco esté lleno");
    case FileFault::RewriteFailed: return QStringLiteral("no se pudo reescribir el archivo; puede haber quedado dañado");
    case FileFault::NotSaved: return QStringLiteral("no se pudo guardar el archivo");
    case FileFault::NotAPalette: return QStringLiteral("no es una paleta reconocible");
    case FileFault::PaletteTooBig: return QStringLiteral("el archivo es demasiado grande para ser una paleta");
    case FileFault::NoColours: return QStringLiteral("la paleta no tiene colores");
    case FileFault::BadLine: return QStringLiteral("una línea está mal formada");
    case FileFault::OutOfRange: return QStringLiteral("un valor de color no está entre 0 y 255");
    case FileFault::CountMismatch: return QStringLiteral("el número de colores no coincide con el que declara la paleta");
    case FileFault::ShortColourTable: return QStringLiteral("la tabla de colores está incompleta");
    case FileFault::NotAnIcon: return QStringLiteral("no es un icono");
    case FileFault::IsCursor: return QStringLiteral("es un cursor, no un icono");
    case FileFault::TooManyEntries: return QStringLiteral("el icono tiene más de 256 imágenes");
    case FileFault::SharedEntryBytes: return QStringLiteral("el icono tiene imágenes que comparten sus datos");
    case FileFault::NoSuchEntry: return QStringLiteral("el icono no tiene ninguna imagen de ese tamaño");
    case FileFault::Jpeg2000: return QStringLiteral("es una imagen JPEG 2000, que no se puede leer");
    case FileFault::NoReadableImages: return QStringLiteral("el icono no tiene ninguna imagen que se pueda leer");
    case FileFault::AppleIcon: return QStringLiteral("es un icono de macOS (ICNS), no un icono de Windows");
    case FileFault::NoSquareEntry: return QStringLiteral("no tiene ninguna imagen cuadrada");
    case FileFault::NotAFolder: return QStringLiteral("no es una carpeta");
    }
    return {};
}

} // namespace

QString FileResult::message() const
{
    const QString reason = reason_.isEmpty() ? Reason(fault_) : reason_;
    return line_ > 0 && !reason.isEmpty() ? reason + QStringLiteral(" (línea %1)").arg(line_) : reason;
}
