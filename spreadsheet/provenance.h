#pragma once
// The record of what a workbook was built from, kept in its document
// properties: the program's version and the name and SHA-256 of each file.

#include <string_view>
#include <vector>

#include "base/file_digest.h"
#include "spreadsheet/workbook.h"

namespace tarvosen::spreadsheet {

// Sets the comments and the custom properties "Program" (the program's name
// and version, "Tarvosen Data Processor Version 4.7(Build 012)"), "Source N"
// and "Source N SHA-256".
void RecordSources(Workbook& book, std::string_view programName, std::string_view version,
                   const std::vector<SourceFile>& sources);

}  // namespace tarvosen::spreadsheet
