#include "FileResult.h"

QString FileResult::message() const
{
    switch (fault_) {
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
    }
    return {};
}
