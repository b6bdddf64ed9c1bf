// The compression level of the workbooks libxlsxwriter packs.
//
// libxlsxwriter asks minizip for zlib's default level (6) and offers no way
// to choose another. For a book of 10,000 stations (a 15 MB sheet) level 6
// takes four times as long as level 2 for a file only a fifth smaller, and
// packing was the largest part of writing the book. The library calls
// minizip's zipOpenNewFileInZip4_64 through the dynamic linker, so this
// definition, in the program, comes first; it passes the call on to
// minizip's own with the level below.

#include <dlfcn.h>
#include <zip.h>

#include "spreadsheet/xlsx.h"

namespace tarvosen::spreadsheet {

int WorkbookDeflateLevel() { return 2; }

}  // namespace tarvosen::spreadsheet

extern "C" __attribute__((visibility("default"))) int zipOpenNewFileInZip4_64(
    zipFile file, const char* filename, const zip_fileinfo* zipfi, const void* extrafield_local,
    uInt size_extrafield_local, const void* extrafield_global, uInt size_extrafield_global,
    const char* comment, int method, int level, int raw, int windowBits, int memLevel,
    int strategy, const char* password, uLong crcForCrypting, uLong versionMadeBy,
    uLong flagBase, int zip64) {
    using Open = int (*)(zipFile, const char*, const zip_fileinfo*, const void*, uInt,
                         const void*, uInt, const char*, int, int, int, int, int, int,
                         const char*, uLong, uLong, uLong, int);
    static const auto minizipOpen =
        reinterpret_cast<Open>(dlsym(RTLD_NEXT, "zipOpenNewFileInZip4_64"));
    if (!minizipOpen) return ZIP_INTERNALERROR;
    if (level == Z_DEFAULT_COMPRESSION) level = tarvosen::spreadsheet::WorkbookDeflateLevel();
    return minizipOpen(file, filename, zipfi, extrafield_local, size_extrafield_local,
                       extrafield_global, size_extrafield_global, comment, method, level, raw,
                       windowBits, memLevel, strategy, password, crcForCrypting, versionMadeBy,
                       flagBase, zip64);
}
