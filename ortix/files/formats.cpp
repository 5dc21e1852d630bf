#include "ortix/files/formats.h"

#include "ortix/fieldbook/gsi_field_book.h"
#include "ortix/fieldbook/pregeo_field_book.h"
#include "ortix/fieldbook/sdr_field_book.h"

#include <algorithm>
#include <array>

namespace ortix {
namespace {

// The order counts: FindFormat and KindOfExtension return the first match, and the filters and the
// extension message list formats in this order. The known-points entry leaves readFieldBook at
// nullptr.
constexpr std::array<FileFormat, 5> kFormats = {{
    {FileKind::KnownPoints, ".not", "File di punti noti", "File di punti noti"},
    {FileKind::FieldBook, ".sdr", "Libretto SDR", "", ReadSdrFieldBook},
    {FileKind::FieldBook, ".dat", "Libretto Pregeo", "", ReadPregeoFieldBook},
    {FileKind::FieldBook, ".gsi", "Libretto GSI", "", ReadGsiFieldBook},
    {FileKind::Coordinates, ".asp", "Coordinate da NOTI", "File di coordinate"},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Only ASCII letters are folded. ranges::equal also needs equal lengths, so ".sd" never
    // matches ".sdr".
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// The member pointer picks which label to use. Entries with an empty label are skipped, so
// SaveFilter(FileKind::FieldBook) is "".
std::string Filter(FileKind kind, std::string_view FileFormat::*label) {
    std::string filter;
    for (const FileFormat& f : kFormats) {
        if (f.kind != kind || (f.*label).empty()) {
            continue;
        }
        if (!filter.empty()) {
            filter += '|';
        }
        filter.append(f.*label).append(" (*").append(f.extension).append(") | *");
        filter.append(f.extension);
    }
    return filter;
}

}  // namespace

const FileFormat* FindFormat(FileKind kind, std::string_view extension) {
    for (const FileFormat& f : kFormats) {
        if (f.kind == kind && EqualsIgnoringCase(f.extension, extension)) {
            return &f;
        }
    }
    return nullptr;
}

// The kind is not looked at, so the first entry with this extension wins.
bool KindOfExtension(std::string_view extension, FileKind& kind) {
    for (const FileFormat& f : kFormats) {
        if (EqualsIgnoringCase(f.extension, extension)) {
            kind = f.kind;
            return true;
        }
    }
    return false;
}

std::string OpenFilter(FileKind kind) {
    return Filter(kind, &FileFormat::openLabel);
}

std::string SaveFilter(FileKind kind) {
    return Filter(kind, &FileFormat::saveLabel);
}

std::string FieldBookExtensionMessage(std::string_view extension) {
    std::string known;
    std::string_view last;
    for (const FileFormat& f : kFormats) {
        if (f.kind != FileKind::FieldBook) {
            continue;
        }
        // The last extension is held back so it can be joined with " e ". For .sdr, .dat, .gsi the
        // loop leaves ".sdr, .dat" and ".gsi", giving ".sdr, .dat e .gsi". A single format gives
        // just its extension.
        if (!last.empty()) {
            known.append(known.empty() ? "" : ", ").append(last);
        }
        last = f.extension;
    }
    known.append(known.empty() ? "" : " e ").append(last);
    return "Libretto non riconosciuto (" + std::string(extension) + "): le estensioni sono " +
           known + "!!";
}

std::string_view FileExtension(std::string_view path) {
    // The dot is searched in the name only, so a dot in a folder is ignored. "a/b" gives "", and
    // ".profile" gives the whole name.
    const std::string_view name = FileName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::string_view FileName(std::string_view path) {
    // Only '/' separates folders; a backslash stays part of the name.
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace ortix
