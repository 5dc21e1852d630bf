#pragma once

// The table of the file formats the programs read and write: for each, the kind of data, the
// extension, the labels of the open and save dialogs and, for a field book, its reader. The
// dialogs' filters, the detection of a field book by its extension and the message for an
// unknown extension are all formed from this table, so a new field-book format is one reader
// file and one line here.

#include "ortix/fieldbook/book.h"

#include <span>
#include <string>
#include <string_view>

namespace ortix {

enum class FileKind {
    KnownPoints,  // the whole input of an adjustment
    FieldBook,    // the readings of the stations, read only
    Coordinates,  // a list of points with their coordinates
};

struct FileFormat {
    FileKind kind;
    std::string_view extension;               // with its dot, lower case: ".sdr"
    std::string_view openLabel;               // the open dialog's name of the format
    std::string_view saveLabel;               // the save dialog's name; empty when it is only read
    FieldBookReader readFieldBook = nullptr;  // lines -> FieldBook (ortix/fieldbook/book.h)
};

// The format of the kind with this extension (with its dot, in any case): ".SDR" finds the SDR
// field book. nullptr when there is none.
const FileFormat* FindFormat(FileKind kind, std::string_view extension);

// The kind of a file by its extension, for a file dropped on a window; false when no format has
// that extension.
bool KindOfExtension(std::string_view extension, FileKind& kind);

// The filter of the open or save dialog for the kind: "label (*.ext) | *.ext" for each format,
// joined by "|": "Libretto SDR (*.sdr) | *.sdr|Libretto Pregeo (*.dat) | *.dat|...".
std::string OpenFilter(FileKind kind);
std::string SaveFilter(FileKind kind);

// "Libretto non riconosciuto (.txt): le estensioni sono .sdr, .dat e .gsi!!"
std::string FieldBookExtensionMessage(std::string_view extension);

// The extension of a file name with its dot, as written: "dir.d/Rilievo.SDR" -> ".SDR";
// "" when the name has none.
std::string_view FileExtension(std::string_view path);

// The file name without its folder: "dir/Rilievo.sdr" -> "Rilievo.sdr".
std::string_view FileName(std::string_view path);

}  // namespace ortix
