#pragma once
// A command of the system and the rows of the command table.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_context.h"
#include "app/option_field.h"

namespace tarvosen {

enum class CommandStatus {
    Done,       // finished its work
    Stopped,    // ended with its own message (a file that is not R5, say)
    Cancelled,  // the user cancelled a dialog
    // Ended by a failure it has reported, with part of its result in the
    // workspace worth keeping (a download cut off when the device went away).
    Interrupted,
    // A checking command ran to its end and found what it checks for.
    Found,
};

using CommandHandler = CommandStatus (*)(CommandContext&);


// What the command line writes after the command has run.
enum class CliOutput {
    None,       // the command writes nothing itself (or only to a device)
    Workspace,  // the workspace is saved to OUTPUT, or printed on standard output
    ChosenFile, // OUTPUT answers the command's save dialog (file or workbook)
};

enum class RowKind { Menu, Item, Separator };

// A catalogue text and its English, written together where the text is
// declared (scripts/catalogue compares the two). Id 0 is no text.
struct CaptionText {
    int id = 0;
    std::string_view english = {};

    bool empty() const { return id == 0; }
    // The text in the language of `texts` ("&" marks stay in).
    std::string in(const MessageTexts& texts) const { return texts(id, english); }
};

// The picture of a toolbar button; the window draws it from its style.
enum class CommandIcon { None, Open, Save, Computer, Download, Upload, Printer };

// One row of the command table, written with designated initializers
// (`.key = ..., .menu = ..., .caption = {msg::kX, "English"}, .handler = ...`).
struct CommandRow {
    RowKind kind = RowKind::Item;
    std::string_view key = {};  // the handler's name for items, a menu key for menus
    std::string_view menu = {};  // the key of the menu that holds it; empty for a top-level menu
    CaptionText caption = {};  // the menu caption; empty: a command of the command line only
    CaptionText hint = {};     // the tooltip of its toolbar button
    std::string_view shortcut = {};  // in the notation of QKeySequence ("Ctrl+Shift+S")
    CommandIcon icon = CommandIcon::None;
    CommandHandler handler = nullptr;  // nullptr: the front end handles it by key
    std::string_view radioGroup = {};  // "instrument" or "language"
    int radioValue = 0;
    std::string_view cliName = {};  // empty: not offered on the command line
    std::string_view cliSummary = {};
    std::span<const OptionField> (*cliOptions)() = nullptr;
    CliOutput cliOutput = CliOutput::None;
    bool cliNeedsInput = true;  // the command reads INPUT into the workspace
    // INPUT... : the paths go to AppState::inputFiles and the command reads them.
    bool cliManyInputs = false;
};

// The one command table; menu bars, toolbar and command list are built from it.
std::span<const CommandRow> CommandTable();
const CommandRow* FindCommandByKey(std::string_view key);
const CommandRow* FindCommandByCliName(std::string_view cliName);

// The toolbar from left to right: command keys, an empty key for a separator.
// A button shows its row's icon with its hint as text and tooltip.
std::span<const std::string_view> ToolbarLayout();

// Throws NotBuiltError naming the command.
[[noreturn]] void ThrowNotBuilt(std::string_view what);

}  // namespace tarvosen
