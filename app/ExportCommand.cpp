#include "ExportCommand.h"

#include "Drawing.h"
#include "PictureFile.h"
#include "Surface.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

namespace {

QString Sides()
{
    QStringList sides;
    for (int side : IconSides)
        sides << QString::number(side);
    return sides.join(u", ");
}

} // namespace

QString ReadEntrySide(const QString& given, int* side)
{
    bool number = false;
    const int n = given.toInt(&number);
    if (!number || n < 1 || n > MaxEntrySide)
        return QStringLiteral("el tamaño %1 de --entry no es un número entero de 1 a %2").arg(given).arg(MaxEntrySide);
    *side = n;
    return {};
}

QString ReadExportArguments(const ExportArguments& given, ExportRequest* request)
{
    ExportRequest r;
    if (!given.out) {
        const char16_t* option = given.scale ? u"--scale"
            : given.sizes                    ? u"--sizes"
            : given.transparent              ? u"--transparent"
            : given.keepOthers               ? u"--keep-others"
                                             : nullptr;
        return option ? QStringLiteral("falta --export SALIDA para %1").arg(option) : QStringLiteral("falta --export SALIDA");
    }
    if (given.out->isEmpty())
        return QStringLiteral("falta el nombre de SALIDA después de --export");
    r.out = *given.out;
    const std::optional<ExportChoice::Format> format = FormatOfName(r.out);
    if (!format)
        return QStringLiteral("la salida %1 no acaba en .png ni en .ico").arg(r.out);
    r.choice.format = *format;
    const bool png = *format == ExportChoice::Format::Png;
    if (given.scale) {
        if (!png)
            return QStringLiteral("--scale es para PNG; un icono lleva --sizes");
        bool number = false;
        r.choice.scale = given.scale->toInt(&number);
        if (!number || r.choice.scale < 1 || r.choice.scale > MaxPngScale)
            return QStringLiteral("la escala %1 no es un número entero de 1 a %2").arg(*given.scale).arg(MaxPngScale);
    }
    if (given.keepOthers && png)
        return QStringLiteral("--keep-others es para ICO; un PNG se reemplaza entero");
    if (given.entry)
        if (const QString wrong = ReadEntrySide(*given.entry, &r.entry); !wrong.isEmpty())
            return wrong;
    r.keepOthers = given.keepOthers;
    if (given.sizes) {
        if (png)
            return QStringLiteral("--sizes es para ICO; un PNG lleva --scale");
        r.choice.sides.clear();
        for (const QString& item : given.sizes->split(u',')) {
            bool number = false;
            const int side = item.trimmed().toInt(&number);
            // An entry read is written back at its own side, whatever that is.
            if (!number || !WritableSide(side, r.entry > 0 ? r.entry : DesignSide))
                return QStringLiteral("el tamaño «%1» no es uno de %2").arg(item, Sides());
            r.choice.sides.push_back(side);
        }
        std::sort(r.choice.sides.begin(), r.choice.sides.end());
        r.choice.sides.erase(std::unique(r.choice.sides.begin(), r.choice.sides.end()), r.choice.sides.end());
    }
    if (given.transparent) {
        static const QRegularExpression rgb(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!rgb.match(*given.transparent).hasMatch())
            return QStringLiteral("el color «%1» no tiene la forma #RRGGBB").arg(*given.transparent);
        r.choice.transparent = QRgb(given.transparent->mid(1).toUInt(nullptr, 16)) | 0xFF000000u;
    }
    if (given.files.isEmpty() || given.files.first().isEmpty())
        return QStringLiteral("falta el ARCHIVO que se exporta");
    if (given.files.size() > 1)
        return QStringLiteral("sobra un argumento: %1 (se exporta un solo archivo)").arg(given.files[1]);
    r.file = given.files.first();
    *request = r;
    return {};
}

QString EntryFault(int argc, char** argv, const QString& path, int side)
{
    // For the picture plugins' folder, and gone before the window's own.
    QCoreApplication app(argc, argv);
    QByteArray bytes;
    QImage picture;
    const FileResult read = ReadPictureFile(path, side, &bytes, &picture);
    return read.ok() ? QString() : QStringLiteral("no se pudo abrir el archivo «%1»: %2").arg(path, read.message());
}

int RunExport(int argc, char** argv, const ExportRequest& request)
{
    // For the picture plugins' folder; no display is asked for.
    QCoreApplication app(argc, argv);
    const auto fail = [](const QString& text) {
        std::fputs(QStringLiteral("tesela: %1.\n").arg(text).toLocal8Bit().constData(), stderr);
        return 1;
    };
    Surface ikon(DesignSide, DesignSide, Surface::Scale::Pixels, OpenedBackColour, Surface::Channels::ColourAndAlpha);
    const FileResult opened = OpenPicture(request.file, ikon, request.entry);
    if (!opened.ok())
        return fail(QStringLiteral("no se pudo abrir el archivo «%1»: %2").arg(request.file, opened.message()));
    const ExportChoice& choice = request.choice;
    if (request.keepOthers) {
        if (const FileResult written = ExportIconKeepingOthers(ikon.Image(), choice, request.out); !written.ok())
            return fail(QStringLiteral("no se pudo exportar el archivo «%1» conservando sus otras imágenes: %2")
                            .arg(request.out, written.message()));
        return 0;
    }
    if (const FileResult written = ExportIcon(ikon.Image(), choice, request.out); !written.ok())
        return fail(QStringLiteral("no se pudo exportar el archivo «%1»: %2").arg(request.out, written.message()));
    return 0;
}
