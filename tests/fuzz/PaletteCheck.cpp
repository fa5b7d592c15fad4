// The palette readers, ReadPaletteData, under a name that tells nothing and
// under a colour table's name.
#include "Check.h"

#include "PaletteFile.h"

#include <QByteArray>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr qsizetype Swatches = 48;
// Enough for every colour of any list the fuzzer makes up.
constexpr qsizetype Many = 1 << 16;

const char* CheckUnder(const QByteArray& bytes, const QString& name)
{
    const PaletteColours untouched = {{0x12345678u}, 7};
    PaletteColours palette = untouched;
    const FileResult read = ReadPaletteData(bytes, name, Swatches, &palette);
    if (!read.ok()) {
        if (read.message().isEmpty())
            return "refused without a reason";
        if (palette.colours != untouched.colours || palette.total != untouched.total)
            return "refused but changed the colours";
        return nullptr;
    }
    if (palette.total <= 0)
        return "read a palette of no colours";
    if (qint64(palette.colours.size()) != std::min<qint64>(palette.total, Swatches))
        return "kept other than the first colours it counted";
    ExpectDefined(palette.colours.data(), palette.colours.size() * sizeof(QRgb));

    PaletteColours more;
    if (!ReadPaletteData(bytes, name, Many, &more).ok() || more.total != palette.total
        || !std::equal(palette.colours.begin(), palette.colours.end(), more.colours.begin()))
        return "read differently when asked to keep more";
    // The opacity comes back from the formats that hold one; the others
    // give the colour opaque.
    std::vector<QRgb> opaque = palette.colours;
    for (QRgb& c : opaque)
        c |= 0xFF000000u;
    for (const auto& [written, expected] : {std::pair{"p.gpl", &opaque}, std::pair{"p.hex", &palette.colours},
                                            std::pair{"p.pal", &opaque}, std::pair{"p.txt", &palette.colours}}) {
        PaletteColours back;
        if (!ReadPaletteData(PaletteBytes(palette.colours, written), written, Many, &back).ok() || back.colours != *expected)
            return "wrote colours that do not read back the same";
    }
    return nullptr;
}

} // namespace

const char* const Checked = "ReadPaletteData";

const char* Check(const std::uint8_t* data, std::size_t size)
{
    // Not copied, so that a read one byte past the input is caught.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const char* broken = CheckUnder(bytes, QStringLiteral("paleta")))
        return broken;
    return CheckUnder(bytes, QStringLiteral("paleta.act"));
}
