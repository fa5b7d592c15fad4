#include "IconSet.h"

#include "FileAccess.h"
#include "IconExport.h"
#include "IconFile.h"
#include "PictureFile.h"
#include "PngEncoder.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>
#include <future>
#include <map>

namespace {

constexpr std::array<int, 3> FaviconSides = {16, 32, 48};
constexpr std::array<int, 6> WindowsSides = {16, 24, 32, 48, 64, 256};
constexpr std::array<int, 2> WebSides = {192, 512};
constexpr int TouchSide = 180;
constexpr std::array<int, 9> HicolorSides = {16, 22, 24, 32, 48, 64, 128, 256, 512};

std::vector<int> EverySide()
{
    std::vector<int> sides(FaviconSides.begin(), FaviconSides.end());
    sides.insert(sides.end(), WindowsSides.begin(), WindowsSides.end());
    sides.insert(sides.end(), WebSides.begin(), WebSides.end());
    sides.push_back(TouchSide);
    sides.insert(sides.end(), HicolorSides.begin(), HicolorSides.end());
    for (const IcnsType& type : IcnsPngTypes)
        sides.push_back(type.side);
    std::sort(sides.begin(), sides.end());
    sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
    return sides;
}

} // namespace

FileResult SetSources(const QByteArray& bytes, std::vector<QImage>* sources)
{
    std::vector<QImage> found;
    IconFile icon;
    if (ReadIconFile(bytes, &icon).ok()) {
        std::vector<int> sides;
        for (const IconEntry& e : icon.entries)
            if (e.usable() && e.size.width() == e.size.height()
                && std::find(sides.begin(), sides.end(), e.size.width()) == sides.end())
                sides.push_back(e.size.width());
        for (const int side : sides) {
            QImage picture;
            if (const FileResult decoded = DecodeIconEntry(bytes, icon.entries[std::size_t(icon.DeepestEntry(side))], &picture);
                !decoded.ok())
                return decoded;
            found.push_back(picture);
        }
    } else {
        QImage picture;
        if (const FileResult read = ReadPictureData(bytes, &picture); !read.ok())
            return read;
        if (picture.width() == picture.height())
            found.push_back(picture);
    }
    if (found.empty())
        return FileFault::NoSquareEntry;
    std::sort(found.begin(), found.end(), [](const QImage& a, const QImage& b) { return a.width() < b.width(); });
    *sources = std::move(found);
    return {};
}

std::vector<SetSize> SetSizes(const std::vector<QImage>& sources)
{
    std::vector<int> sides;
    for (const QImage& source : sources)
        sides.push_back(source.width());
    std::vector<SetSize> sizes;
    for (const int size : EverySide()) {
        const SizeSource source = SourceOf(sides, size);
        if (source.from == 0)
            return {};
        sizes.push_back({size, source, QImage()});
    }
    // Each made on a thread of its own: the large ones take most of the time.
    std::vector<std::future<QImage>> made;
    for (const SetSize& s : sizes) {
        const QImage& entry = sources[std::size_t(std::find(sides.begin(), sides.end(), s.source.from) - sides.begin())];
        made.push_back(std::async(std::launch::async, [&entry, s] { return MadeFrom(entry, s.source, s.size); }));
    }
    for (std::size_t i = 0; i < sizes.size(); ++i)
        sizes[i].image = made[i].get();
    return sizes;
}

std::vector<int> SetIconSides() { return {WindowsSides.begin(), WindowsSides.end()}; }

bool SetNameIsPlain(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

std::vector<SetFile> SetFiles(const std::vector<SetSize>& sizes, const QString& name,
                              const std::function<void(const QString& path)>& progress)
{
    std::map<int, QImage> images;
    for (const SetSize& s : sizes)
        images[s.size] = s.image;
    // Each size's PNG once, for every file that holds it, all of them at
    // once so that the trials of the small ones fill the time of the large.
    // The icon's 256 is the RGBA PNG Windows reads, among them.
    std::vector<PngPicture> pictures;
    for (const SetSize& s : sizes)
        pictures.push_back({s.image});
    pictures.push_back({images[256], PngColours::Rgba});
    const std::vector<PngEncoding> encoded = EncodePngs(pictures);
    std::map<int, QByteArray> pngs;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        pngs[sizes[i].size] = encoded[i].bytes;
    const QByteArray& icon256 = encoded.back().bytes;
    const auto png = [&pngs](int side) { return pngs[side]; };
    const auto icon = [&](auto sides) {
        std::vector<QImage> entries;
        for (const int side : sides)
            entries.push_back(images[side]);
        return IcoBytes(entries, icon256);
    };
    std::vector<SetFile> files;
    const auto add = [&](const QString& path, QByteArray bytes) {
        files.push_back({path, std::move(bytes)});
        if (progress)
            progress(path);
    };
    add(QStringLiteral("favicon.ico"), icon(FaviconSides));
    add(name + QStringLiteral(".ico"), icon(WindowsSides));
    std::vector<IcnsImage> family;
    for (const IcnsType& type : IcnsPngTypes)
        family.push_back({type.type, images[type.side], png(type.side)});
    add(name + QStringLiteral(".icns"), IcnsBytes(family));
    add(QStringLiteral("apple-touch-icon.png"), png(TouchSide));
    QJsonArray listed;
    for (const int side : WebSides) {
        const QString file = QStringLiteral("icon-%1.png").arg(side);
        add(file, png(side));
        listed.append(QJsonObject{{QStringLiteral("src"), file},
                                  {QStringLiteral("sizes"), QStringLiteral("%1x%1").arg(side)},
                                  {QStringLiteral("type"), QStringLiteral("image/png")}});
    }
    add(QStringLiteral("site.webmanifest"),
        QJsonDocument(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("icons"), listed}}).toJson());
    for (const int side : HicolorSides)
        add(QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(side).arg(name), png(side));
    const bool complete = std::all_of(files.begin(), files.end(), [](const SetFile& f) { return !f.bytes.isEmpty(); });
    return complete ? files : std::vector<SetFile>{};
}

FileResult WriteSet(const QString& folder, const std::vector<SetFile>& files, const QString& source)
{
    const QFileInfo where(folder);
    if (where.exists() && !where.isDir())
        return FileResult(FileFault::NotAFolder, QStringLiteral("«%1» no es una carpeta").arg(folder));
    const QDir into(folder);
    for (const SetFile& file : files)
        if (!source.isEmpty() && QFileInfo(into.filePath(file.path)) == QFileInfo(source))
            return FileResult(
                FileFault::NotSaved,
                QStringLiteral("su archivo «%1» sería el mismo del que se hace el conjunto; elija otra carpeta u otro nombre")
                    .arg(file.path));
    // The folders made here and left empty by a failure go again.
    std::vector<QString> made;
    const auto undoFolders = [&made] {
        for (std::size_t i = made.size(); i-- > 0;)
            QDir().rmdir(made[i]);
    };
    const QDir root(folder);
    for (const SetFile& file : files) {
        const QString path = root.filePath(file.path);
        const QString parent = QFileInfo(path).path();
        if (!QFileInfo(parent).isDir()) {
            // Each missing folder in turn, from the outermost, so that each made can be named.
            QStringList missing;
            for (QString at = parent; !QFileInfo(at).exists(); at = QFileInfo(at).path())
                missing.prepend(at);
            for (const QString& at : missing) {
                if (!QDir().mkdir(at)) {
                    undoFolders();
                    return FileResult(FileFault::CannotCreate,
                                      QStringLiteral("no se pudo crear la carpeta «%1»").arg(QDir::cleanPath(at)));
                }
                made.push_back(at);
            }
        }
        if (const FileResult written = WriteFileAtomically(path, file.bytes); !written.ok()) {
            undoFolders();
            return FileResult(written.fault(), QStringLiteral("%1 (%2)").arg(written.message(), file.path));
        }
    }
    return {};
}
