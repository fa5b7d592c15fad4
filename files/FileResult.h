#pragma once

#include <QString>

// Why opening or saving a picture file failed, each reason with its one
// text in Spanish.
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
};

// What a public function of the files gives back: done, or why not.
class FileResult {
public:
    FileResult() = default;
    // Implicit, so that a function may simply return its reason.
    FileResult(FileFault fault)
        : fault_(fault)
    { }

    bool ok() const { return fault_ == FileFault::None; }
    FileFault fault() const { return fault_; }
    // The reason, to follow "No se pudo abrir el archivo «…»: "; empty when ok.
    QString message() const;

private:
    FileFault fault_ = FileFault::None;
};
