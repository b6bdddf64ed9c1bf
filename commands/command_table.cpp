// The one command table. Each subsystem declares the rows of its commands
// (caption, toolbar hint, shortcut, icon, handler, command-line name and
// options) in its own folder; this file places them: the menus, their
// separators, where each command sits, and the toolbar.
// The three menu bars, the toolbar and the command-line program's list of
// commands are all built from the assembled table.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "adjustment/adjustment_commands.h"
#include "adjustment/adjustment_options.h"
#include "app/command.h"
#include "app/file_commands.h"
#include "leica/leica_commands.h"
#include "leica/gsi_levelling.h"
#include "levelling/levelling_commands.h"
#include "levelling/levelling_model.h"
#include "levelling/levelling_options.h"
#include "levelling/network/level_network_options.h"
#include "points/point_commands.h"
#include "points/point_list_options.h"
#include "serial/serial_commands.h"
#include "serial/serial_options.h"
#include "zeiss/r5_options.h"
#include "zeiss/zeiss_commands.h"

namespace tarvosen {

namespace {

using enum RowKind;

// The place of a command in the layout, by its id.
constexpr CommandRow Place(std::string_view id) { return {.key = id}; }

// The subsystems whose commands the table holds: one line per subsystem.
constexpr std::span<const CommandRow> (*kDeclarations[])() = {
    AppCommandRows,   SerialCommandRows,     ZeissCommandRows,
    PointCommandRows, AdjustmentCommandRows, LevellingCommandRows,
    LeicaCommandRows,
};

// Menus and separators in full; an item by its command id alone, filled in
// from the subsystem that declares it. Adding a command adds its line here.
const std::array kLayout = std::to_array<CommandRow>({
    // Data Transfer
    {.kind = Menu, .key = "transfer", .caption = {msg::kMenuTransfer, "&Data Transfer"}},
    {.kind = Menu,
     .key = "instrument",
     .menu = "transfer",
     .caption = {msg::kMenuInstrument, "Instrument"}},
    Place("instrument.nikon300"),
    Place("instrument.nikon500"),
    Place("instrument.nikon800"),
    Place("instrument.dini"),
    Place("instrument.elta-r"),
    Place("instrument.elta-c"),
    Place("instrument.pc-e500s"),
    {.kind = Separator, .menu = "transfer"},
    Place("transfer.settings"),
    Place("transfer.download"),
    Place("transfer.upload"),
    Place("transfer.replay"),
    Place("transfer.signal-lamps"),
    {.kind = Separator, .menu = "transfer"},
    Place("app.exit"),

    // File Processing
    {.kind = Menu, .key = "file", .caption = {msg::kMenuFile, "&File Processing"}},
    Place("file.load"),
    Place("file.save"),
    Place("file.save-as"),
    Place("file.clear"),
    {.kind = Separator, .menu = "file"},
    Place("file.print-setup"),
    Place("file.print"),

    // Convert
    {.kind = Menu, .key = "convert", .caption = {msg::kMenuConvert, "&Convert"}},
    Place("convert.r5.points"),
    Place("convert.r5.dxf"),
    {.kind = Separator, .menu = "convert"},
    {.kind = Menu,
     .key = "convert.nikon",
     .menu = "convert",
     .caption = {msg::kMenuConvertNikon, "Nikon raw data"}},
    Place("convert.nikon300.points"),
    Place("convert.nikon.cosa"),
    Place("convert.nikon.traverse"),
    {.kind = Separator, .menu = "convert"},
    Place("convert.points.dxf"),
    Place("convert.points.r5"),
    Place("convert.points.cor"),
    Place("convert.points.org"),
    {.kind = Separator, .menu = "convert"},
    Place("convert.m5.r5"),
    Place("convert.r5.m5"),
    {.kind = Separator, .menu = "convert"},
    {.kind = Menu,
     .key = "convert.dini",
     .menu = "convert",
     .caption = {msg::kMenuConvertDini, "Zeiss DINI digital level"}},
    Place("book.dini"),
    Place("book.dini.checked"),
    Place("book.dini.geo"),
    Place("levelling.network"),
    Place("convert.rec500.m5"),
    Place("check.dini-audit"),
    Place("check.records"),
    {.kind = Separator, .menu = "convert"},
    {.kind = Menu,
     .key = "convert.leica",
     .menu = "convert",
     .caption = {msg::kMenuConvertLeica, "Leica GSI"}},
    Place("convert.gsi.points"),
    Place("convert.gsi.dxf"),
    Place("convert.gsi.cosa"),
    Place("book.gsi"),
    Place("book.gsi.checked"),
    Place("book.gsi.geo"),
    Place("levelling.gsi.network"),
    Place("check.gsi.audit"),
    {.kind = Separator, .menu = "convert"},
    Place("convert.r5.options"),
    Place("app.read-strictly"),

    // Language
    {.kind = Menu, .key = "language", .caption = {msg::kMenuLanguage, "&Language"}},
    Place("language.english"),
    Place("language.gb"),
    Place("language.big5"),

    // Help
    {.kind = Menu, .key = "help", .caption = {msg::kMenuHelp, "&Help"}},
    Place("help.manual"),
    Place("help.about"),
});

// Each button shows its row's icon and hint.
constexpr std::string_view kToolbar[] = {
    "file.load", "file.save", "", "transfer.settings", "transfer.download", "transfer.upload",
    "", "file.print", "",
};

[[noreturn]] void TableFault(const char* what, std::string_view key) {
    std::fprintf(stderr, "command table: %s: %.*s\n", what, int(key.size()), key.data());
    std::abort();
}

std::vector<CommandRow> AssembleTable() {
    std::map<std::string_view, const CommandRow*> declared;
    for (auto rows : kDeclarations)
        for (const CommandRow& row : rows())
            if (!declared.emplace(row.key, &row).second) TableFault("declared twice", row.key);
    std::vector<CommandRow> table;
    for (const CommandRow& row : kLayout) {
        if (row.kind != Item) {
            table.push_back(row);
            continue;
        }
        const auto found = declared.find(row.key);
        if (found == declared.end()) TableFault("placed but not declared", row.key);
        table.push_back(*found->second);
        declared.erase(found);
    }
    if (!declared.empty()) TableFault("declared but not placed", declared.begin()->first);
    return table;
}

const std::vector<CommandRow>& Rows() {
    static const std::vector<CommandRow> rows = AssembleTable();
    return rows;
}

}  // namespace

std::span<const CommandRow> CommandTable() { return Rows(); }

std::span<const std::string_view> ToolbarLayout() { return kToolbar; }

std::span<const FormatCheck> FormatChecks() {
    // Levelling first: its M5 and REC500 readers tell levelling data from the
    // coordinate records the others read.
    static const std::vector<FormatCheck> checks = [] {
        std::vector<FormatCheck> all;
        for (auto declared : {LevellingFormatChecks, ZeissFormatChecks, PointFormatChecks,
                              AdjustmentFormatChecks, LeicaFormatChecks})
            for (const FormatCheck& check : declared()) all.push_back(check);
        return all;
    }();
    return checks;
}

namespace levelling {

std::span<const LevellingReader> LevellingReaders() {
    static const std::array readers{M5LevellingReader(), leica::GsiLevellingReader()};
    return readers;
}

}  // namespace levelling

std::span<const std::span<const OptionField>> OptionTables() {
    static const std::array tables{
        PortSettingsFields(),   TransferOptionFields(),  R5OptionFields(),
        PointListOptionFields(), CosaOptionFields(),     TraverseOptionFields(),
        ToleranceOptionFields(), GeoBookOptionFields(),  CheckOptionFields(),
        LevelNetworkOptionFields(),
    };
    return tables;
}

std::span<const LineWatchMaker> LineWatches() {
    static const std::vector<LineWatchMaker> watches = [] {
        std::vector<LineWatchMaker> all;
        for (LineWatchMaker make : ZeissLineWatches()) all.push_back(make);
        return all;
    }();
    return watches;
}

const CommandRow* FindCommandByKey(std::string_view key) {
    for (const auto& row : Rows())
        if (row.kind != Separator && row.key == key) return &row;
    return nullptr;
}

const CommandRow* FindCommandByCliName(std::string_view cliName) {
    for (const auto& row : Rows())
        if (!row.cliName.empty() && row.cliName == cliName) return &row;
    return nullptr;
}

}  // namespace tarvosen
