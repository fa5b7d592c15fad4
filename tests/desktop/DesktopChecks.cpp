// Checks of the files installed for the desktop that need Qt to read them.
//   desktop_checks icons SOURCE.xpm ICON_THEME_DIR APP_ID SIZE...
//     each SIZExSIZE/apps/APP_ID.png is the source scaled up exactly, pixel
//     for pixel, with no smoothing
//   desktop_checks mime ENTRY.desktop
//     the entry's MimeType list is exactly the picture types of the loader's
//     formats, each one the desktop knows
#include "PictureFormats.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

int Icons(const QStringList& args)
{
    // The program name and mode are already removed, so four arguments means at least one SIZE.
    // Both modes return 2 for bad usage, 1 for a failed check and 0 for a pass.
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: desktop_checks icons SOURCE.xpm ICON_THEME_DIR APP_ID SIZE...\n");
        return 2;
    }
    // Source and icons are converted to one format so that their pixels compare as plain QRgb
    // values. Converting an unreadable, null image leaves it null, so the test below still catches
    // it.
    const QImage source = QImage(args[0], "XPM").convertToFormat(QImage::Format_ARGB32);
    if (source.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[0]));
        return 1;
    }
    int faults = 0;
    for (const QString& sizeText : args.mid(3)) {
        const int n = sizeText.toInt();
        const QString path = QStringLiteral("%1/%2x%2/apps/%3.png").arg(args[1]).arg(n).arg(args[2]);
        const QImage icon = QImage(path, "PNG").convertToFormat(QImage::Format_ARGB32);
        if (icon.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            ++faults;
            continue;
        }
        if (icon.size() != QSize(n, n)) {
            std::fprintf(stderr, "%s: %dx%d, not %dx%d\n", qPrintable(path), icon.width(), icon.height(), n, n);
            ++faults;
            continue;
        }
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Integer division picks the source pixel that covers (x, y). With a source 32
                // wide and n = 64, columns 62 and 63 both read source column 31.
                const QRgb want = source.pixel(x * source.width() / n, y * source.height() / n);
                if (icon.pixel(x, y) != want) {
                    std::fprintf(stderr, "%s: pixel (%d, %d) is #%08x, the source's is #%08x\n", qPrintable(path), x, y,
                                 icon.pixel(x, y), want);
                    ++faults;
                    // Ends both loops, so a wrong icon counts as one fault and prints one line,
                    // not one per pixel.
                    x = n, y = n;
                }
            }
    }
    // The count is folded to 1 because an exit status may keep only its low eight bits, where 256
    // faults would look like success.
    return faults ? 1 : 0;
}

int Mime(const QStringList& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: desktop_checks mime ENTRY.desktop\n");
        return 2;
    }
    QFile file(args[0]);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[0]));
        return 1;
    }
    // If several lines start with the key, the last one wins, whatever group it is in. The key is
    // nine characters long, and the empty piece after a closing semicolon is dropped.
    QStringList listed;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QStringLiteral("MimeType=")))
            listed = line.mid(9).split(u';', Qt::SkipEmptyParts);
    }
    const QStringList types = ReadableMimeTypes();
    const QSet<QString> readable(types.begin(), types.end());
    const QSet<QString> entry(listed.begin(), listed.end());
    int faults = 0;
    // A misspelt type would match no file.
    const QMimeDatabase db;
    for (const QString& type : types)
        if (!db.mimeTypeForName(type).isValid()) {
            std::fprintf(stderr, "unknown to the desktop: %s\n", qPrintable(type));
            ++faults;
        }
    // The set drops repeats, so it is smaller than the list exactly when some type occurs more
    // than once.
    if (entry.size() != listed.size()) {
        std::fprintf(stderr, "a type is listed twice\n");
        ++faults;
    }
    for (const QString& type : readable - entry) {
        std::fprintf(stderr, "missing: %s\n", qPrintable(type));
        ++faults;
    }
    for (const QString& type : entry - readable) {
        std::fprintf(stderr, "not readable: %s\n", qPrintable(type));
        ++faults;
    }
    return faults ? 1 : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // takeFirst needs a non-empty list, hence the test first. An empty mode falls through to the
    // usage message.
    const QString mode = args.isEmpty() ? QString() : args.takeFirst();
    if (mode == QStringLiteral("icons"))
        return Icons(args);
    if (mode == QStringLiteral("mime"))
        return Mime(args);
    std::fprintf(stderr, "usage: desktop_checks icons|mime ...\n");
    return 2;
}
