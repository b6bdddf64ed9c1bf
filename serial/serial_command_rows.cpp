// The rows of the serial subsystem's commands: port settings, download, upload,
// replay and the signal-lamp panel.
// The command table (commands/) places them in the menus.

#include <array>

#include "app/command.h"
#include "serial/serial_commands.h"
#include "serial/transfer_log.h"

namespace tarvosen {

namespace {

using enum RowKind;
using enum CliOutput;

const std::array kRows = std::to_array<CommandRow>({
    {.key = "transfer.settings",
     .menu = "transfer",
     .caption = {msg::kCaptionTransferSettings, "Communication Parameter"},
     .hint = {msg::kHintTransferSettings, "Communication parameters"},
     .icon = CommandIcon::Computer,
     .handler = CommunicationParameterCommand},
    {.key = "transfer.download",
     .menu = "transfer",
     .caption = {msg::kCaptionTransferDownload, "Download..."},
     .hint = {msg::kHintTransferDownload, "Download from the instrument"},
     .icon = CommandIcon::Download,
     .handler = DownloadCommand,
     .cliName = "download",
     .cliSummary = "Receive data from an instrument on a serial port and save it to OUTPUT.",
     .cliOptions = DownloadCliOptions,
     .cliOutput = Workspace,
     .cliNeedsInput = false},
    {.key = "transfer.upload",
     .menu = "transfer",
     .caption = {msg::kCaptionTransferUpload, "Upload..."},
     .hint = {msg::kHintTransferUpload, "Upload to the instrument"},
     .icon = CommandIcon::Upload,
     .handler = UploadCommand,
     .cliName = "upload",
     .cliSummary = "Send the lines of INPUT to an instrument on a serial port.",
     .cliOptions = UploadCliOptions},
    {.key = "transfer.replay",
     .menu = "transfer",
     .caption = {msg::kCaptionTransferReplay, "Transfer Logs..."},
     .handler = ReplayCommand,
     .cliName = "replay",
     .cliSummary = "Feed a transfer log through the receive path; the lines it gives go to OUTPUT.",
     .cliOutput = Workspace,
     .cliManyInputs = true},
    {.key = "transfer.signal-lamps",
     .menu = "transfer",
     .caption = {msg::kCaptionTransferSignalLamps, "View Port Signal"},
     .handler = TogglePortSignalCommand},
});

}  // namespace

std::span<const CommandRow> SerialCommandRows() { return kRows; }

}  // namespace tarvosen
