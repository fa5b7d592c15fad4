#pragma once

// What every palette format shares: where its reader puts the colours, and
// the entry each format makes in the one list of them.
#include "FileResult.h"
#include "PaletteFile.h"

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <vector>

// Keeps the first colours a reader finds, as many as the caller can use,
// and counts them all.
class ColourSink {
public:
    explicit ColourSink(qsizetype keep)
        : keep_(keep)
    { }
    // A colour of a format that holds no opacity: opaque.
    void Add(QRgb rgb) { AddWithAlpha(0xFF000000u | rgb); }
    // A colour with the opacity its format gives it.
    void AddWithAlpha(QRgb argb)
    {
        if (qsizetype(palette_.colours.size()) < keep_)
            palette_.colours.push_back(argb);
        ++palette_.total;
    }
    qint64 Total() const { return palette_.total; }
    PaletteColours Take() { return std::move(palette_); }

private:
    qsizetype keep_;
    PaletteColours palette_;
};

struct PaletteFormat {
    // The extension a palette is written under in this format; null for a
    // format only read.
    const char* extension;
    // Whether the bytes are of this format; the name counts only for a
    // format content cannot tell.
    bool (*recognises)(const QByteArray& bytes, const QString& fileName);
    FileResult (*read)(const QByteArray& bytes, ColourSink& sink);
    // Null for a format only read.
    QByteArray (*write)(const std::vector<QRgb>& colours);
};
