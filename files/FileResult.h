#pragma once

#include <QString>
#include <utility>

// Why opening or saving a picture or palette file failed, each reason with
// its one text in Spanish.
enum class FileFault {
    None,
    NotFound,
    NotRegular,
    Unreadable,
    Empty,
    Unknown,
    Damaged,
    TooBig,
    CannotPrepare,
    NoName,
    IsFolder,
    NoFolder,
    CannotCreate,
    NoPermission,
    DiskFull,
    RewriteFailed,
    NotSaved,
    NotAPalette,
    PaletteTooBig,
    NoColours,
    BadLine,
    OutOfRange,
    CountMismatch,
    ShortColourTable,
    NotAnIcon,
    IsCursor,
    TooManyEntries,
    SharedEntryBytes,
    NoSuchEntry,
    Jpeg2000,
    NoReadableImages,
    AppleIcon,
    NoSquareEntry,
    NotAFolder,
};

// What a public function of the files gives back: done, or why not.
class FileResult {
public:
    FileResult() = default;
    // Implicit, so that a function may simply return its reason.
    FileResult(FileFault fault)
        : fault_(fault)
    { }
    // A fault of one line of a text file, counted from 1.
    FileResult(FileFault fault, int line)
        : fault_(fault)
        , line_(line)
    { }
    // A fault told in words of this case alone (the sizes an icon holds),
    // in place of the fault's general reason.
    FileResult(FileFault fault, QString reason)
        : fault_(fault)
        , reason_(std::move(reason))
    { }

    bool ok() const { return fault_ == FileFault::None; }
    FileFault fault() const { return fault_; }
    // The line at fault, or 0.
    int line() const { return line_; }
    // The reason, to follow "No se pudo abrir el archivo «…»: ", with the
    // line where there is one; empty when ok.
    QString message() const;

private:
    FileFault fault_ = FileFault::None;
    int line_ = 0;
    QString reason_;
};
