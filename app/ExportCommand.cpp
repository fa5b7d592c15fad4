#include "ExportCommand.h"

#include "CommandLine.h"
#include "Drawing.h"
#include "FileAccess.h"
#include "IconSet.h"
#include "PictureFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace {

bool Listed(int side) { return std::find(IconSides.begin(), IconSides.end(), side) != IconSides.end(); }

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

QString ReadTransparent(const QString& given, std::optional<QRgb>* colour)
{
    static const QRegularExpression rgb(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!rgb.match(given).hasMatch())
        return QStringLiteral("el color «%1» no tiene la forma #RRGGBB").arg(given);
    *colour = QRgb(given.mid(1).toUInt(nullptr, 16)) | 0xFF000000u;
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
            // An entry read is written back at its own side, whatever that
            // is; so is a picture, whose side is known once it is read.
            if (!number || side < 1 || side > MaxEntrySide || (r.entry > 0 && !WritableSide(side, r.entry)))
                return QStringLiteral("el tamaño «%1» no es uno de %2").arg(item, Sides());
            if (!Listed(side) && side != r.entry)
                r.ownSides.push_back(side);
            r.choice.sides.push_back(side);
        }
        for (std::vector<int>* sides : {&r.choice.sides, &r.ownSides}) {
            std::sort(sides->begin(), sides->end());
            sides->erase(std::unique(sides->begin(), sides->end()), sides->end());
        }
    }
    if (given.transparent)
        if (const QString wrong = ReadTransparent(*given.transparent, &r.choice.transparent); !wrong.isEmpty())
            return wrong;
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

QImage ConversionSource(const QImage& picture, ExportChoice::Format format)
{
    const int side = std::max(picture.width(), picture.height());
    if (format == ExportChoice::Format::Png || picture.width() == picture.height() || !PictureFits(QSize(side, side)))
        return picture;
    QImage square(side, side, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    for (int y = 0; y < picture.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(picture.constScanLine(y)), picture.width(),
                    reinterpret_cast<QRgb*>(square.scanLine(y)));
    return square;
}

namespace {

QString SizeText(QSize size) { return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height()); }

// Why the picture did not read; one too large for the readers by its size.
QString WhyNotRead(const FileResult& read, const QByteArray& bytes)
{
    const QSize claimed = read.fault() == FileFault::TooBig ? ClaimedPictureSize(bytes) : QSize();
    if (claimed.isEmpty())
        return read.message();
    return QStringLiteral("la imagen es de %1 píxeles, más de los %2 que se leen")
        .arg(SizeText(claimed), SizeText(MaxPictureSize));
}

// Says why on standard error; the exit status of a file that could not be read or written.
int Fail(const QString& text)
{
    std::fputs(QStringLiteral("tesela: %1.\n").arg(text).toLocal8Bit().constData(), stderr);
    return 1;
}

} // namespace

int RunExport(int argc, char** argv, const ExportRequest& request)
{
    // For the picture plugins' folder; no display is asked for.
    QCoreApplication app(argc, argv);
    // The picture at its own size, never through a drawing of the window's.
    QByteArray bytes;
    QImage picture;
    if (const FileResult read = ReadPictureFile(request.file, request.entry, &bytes, &picture); !read.ok())
        return Fail(QStringLiteral("no se pudo abrir el archivo «%1»: %2").arg(request.file, WhyNotRead(read, bytes)));
    const ExportChoice& choice = request.choice;
    const QImage source = ConversionSource(picture, choice.format);
    const bool png = choice.format == ExportChoice::Format::Png;
    for (const int side : request.ownSides)
        if (side != source.width() || source.width() != source.height()) {
            std::fputs(QStringLiteral("tesela: el tamaño «%1» no es uno de %2 ni el lado de la imagen (%3)\n%4")
                           .arg(side)
                           .arg(Sides(), SizeText(picture.size()), UsageText())
                           .toLocal8Bit()
                           .constData(),
                       stderr);
            return 2;
        }
    const QSize written = png ? source.size() * choice.scale : source.size();
    if (!PictureFits(written))
        return Fail(
            png ? QStringLiteral("la imagen «%1» es de %2 píxeles: a escala %3 serían %4, más de los %5 que se escriben")
                      .arg(request.file, SizeText(picture.size()))
                      .arg(choice.scale)
                      .arg(SizeText(written), SizeText(MaxPictureSize))
                : QStringLiteral("la imagen «%1» es de %2 píxeles: un icono de ella sería de %3, más de los %4 que se escriben")
                      .arg(request.file, SizeText(picture.size()), SizeText(written), SizeText(MaxPictureSize)));
    if (request.keepOthers) {
        if (const FileResult done = ExportIconKeepingOthers(source, choice, request.out); !done.ok())
            return Fail(QStringLiteral("no se pudo exportar el archivo «%1» conservando sus otras imágenes: %2")
                            .arg(request.out, done.message()));
        return 0;
    }
    if (const FileResult done = ExportIcon(source, choice, request.out); !done.ok())
        return Fail(QStringLiteral("no se pudo exportar el archivo «%1»: %2").arg(request.out, done.message()));
    return 0;
}

int RunExportSet(int argc, char** argv, const SetRequest& request)
{
    QCoreApplication app(argc, argv);
    QByteArray bytes;
    std::vector<QImage> sources;
    FileResult read = ReadRegularFile(request.file, &bytes);
    if (read.ok())
        read = SetSources(bytes, &sources);
    if (!read.ok())
        return Fail(QStringLiteral("no se pudo abrir el archivo «%1»: %2").arg(request.file, WhyNotRead(read, bytes)));
    for (QImage& source : sources)
        source = WithTransparency(source, request.transparent);
    // A line of progress on a terminal, once the set takes more than a moment.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    QElapsedTimer clock;
    clock.start();
    int made = 0;
    const auto progress = [&](const QString&) {
        ++made;
        if (terminal && clock.elapsed() > 500)
            std::fputs(QStringLiteral("\rtesela: %1 archivos del conjunto hechos…").arg(made).toLocal8Bit().constData(), stderr);
    };
    const std::vector<SetFile> files = SetFiles(SetSizes(sources), request.name, progress);
    if (terminal && clock.elapsed() > 500)
        std::fputs("\n", stderr);
    if (files.empty())
        return Fail(QStringLiteral("no se pudo exportar el conjunto de iconos en «%1»: %2")
                        .arg(request.folder, FileResult(FileFault::CannotPrepare).message()));
    if (const FileResult written = WriteSet(request.folder, files, request.file); !written.ok())
        return Fail(
            QStringLiteral("no se pudo exportar el conjunto de iconos en «%1»: %2").arg(request.folder, written.message()));
    return 0;
}
