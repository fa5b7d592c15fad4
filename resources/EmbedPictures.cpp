// Build-time tool: turns the XPM pictures into C++ pixel arrays, so the
// editor shows them at start without decoding any picture file.
//   embed_pictures OUT.cpp NAME.xpm ...
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: embed_pictures OUT.cpp PICTURE.xpm ...\n");
        return 2;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream s(&out);
    s << "// Made by embed_pictures from the XPM files beside it; edit those.\n"
         "#include \"Pictures.h\"\n\n#include <cstdint>\n#include <cstring>\n\nnamespace {\n\n";
    QStringList entries;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const QImage image = QImage(path, "XPM").convertToFormat(QImage::Format_RGB32);
        if (image.isNull()) {
            std::fprintf(stderr, "embed_pictures: cannot read %s\n", argv[i]);
            return 1;
        }
        const QString name = QFileInfo(path).completeBaseName();
        s << "const std::uint32_t " << name << "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            s << "\n   ";
            for (int x = 0; x < image.width(); ++x)
                s << " 0x" << QString::number(image.pixel(x, y), 16) << ",";
        }
        s << "\n};\n\n";
        entries << QStringLiteral("    {\"%1\", %2, %3, %1},\n").arg(name).arg(image.width()).arg(image.height());
    }
    s << "struct Entry {\n    const char* name;\n    int width, height;\n    const std::uint32_t* pixels;\n};\n\n"
         "const Entry Entries[] = {\n"
      << entries.join(QString())
      << "};\n\n} // namespace\n\n"
         "QImage Picture(const char* name)\n{\n"
         "    for (const Entry& e : Entries)\n"
         "        if (std::strcmp(e.name, name) == 0)\n"
         "            return QImage(reinterpret_cast<const uchar*>(e.pixels), e.width, e.height, e.width * 4, "
         "QImage::Format_RGB32);\n"
         "    return {};\n}\n";
    s.flush();
    return out.commit() ? 0 : 1;
}
