#include "serial/serial_commands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "base/errors.h"
#include "i18n/message_catalogue.h"
#include "serial/serial_link.h"
#include "serial/serial_port.h"
#include "serial/transfer.h"
#include "serial/transfer_log.h"
#include "serial/serial_options.h"

namespace tarvosen {

namespace {

// The port settings and the command's own options.
std::vector<OptionField> LineOptionsAnd(std::initializer_list<std::string_view> own) {
    std::vector<OptionField> all = PickOptions(
        std::array{PortSettingsFields()},
        {"port", "baud", "parity", "data-bits", "stop-bits", "flow"});
    const std::vector<OptionField> more = PickOptions(std::array{TransferOptionFields()}, own);
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// A front end whose port events run only while a command serves them (the
// command line) has no port open between commands: it must be given one.
void RequirePortOption(const CommandContext& ctx, const char* command) {
    SerialPort* port = SerialLinkOf(ctx).port;
    if (ctx.options.get<TransferOptions>().port.empty() && port && !port->Enabled() &&
        port->Events().servedByCaller())
        throw UsageError(std::string(command) + " needs --port DEV");
}

}  // namespace

CommandStatus CommunicationParameterCommand(CommandContext& ctx) {
    if (!ctx.user.showOptionDialog(kPortSettingsDialog)) return CommandStatus::Cancelled;
    return OpenPortWithParameters(ctx);
}

CommandStatus DownloadCommand(CommandContext& ctx) {
    RequirePortOption(ctx, "download");
    if (!ctx.options.get<TransferOptions>().port.empty()) {
        // The port is named before the watch writes it into the log's header.
        ctx.options.get<PortSettings>().port = ctx.options.get<TransferOptions>().port;
        DownloadWatch watch(ctx, ctx.options.get<TransferOptions>().transferLog);
        const CommandStatus status = DownloadFromPort(ctx);
        SerialPort* port = SerialLinkOf(ctx).port;
        const std::string lost = port ? port->DeviceLostReason() : "";
        watch.finish(watch.sawEnd() ? "END"
                     : !lost.empty() ? "device lost (" + lost + ")"
                                     : "idle time-out");
        return status;
    }
    // The window receives whenever the port is open. It is opened here with
    // the dialog's settings when it is not; one that cannot be opened throws
    // with the reason, before the user is told the computer is ready.
    if (!PortOf(ctx).Enabled() && OpenPortWithParameters(ctx) != CommandStatus::Done)
        return CommandStatus::Stopped;
    ctx.user.information(ctx.message(msg::kDownloadNotice, kDownloadNotice));
    return CommandStatus::Done;
}
std::span<const OptionField> DownloadCliOptions() {
    static const std::vector<OptionField> kOptions = LineOptionsAnd({"idle-timeout", "transfer-log"});
    return kOptions;
}

CommandStatus UploadCommand(CommandContext& ctx) {
    RequirePortOption(ctx, "upload");
    const int kind = ctx.options.get<TransferOptions>().instrumentKind >= 0 ? ctx.options.get<TransferOptions>().instrumentKind
                                                              : ctx.state.instrumentKind;
    return UploadLines(ctx, kind);
}
std::span<const OptionField> UploadCliOptions() {
    static const std::vector<OptionField> kOptions = LineOptionsAnd({"instrument"});
    return kOptions;
}

CommandStatus TogglePortSignalCommand(CommandContext& ctx) {
    bool& visible = SerialLinkOf(ctx).signalLampsVisible;
    visible = !visible;
    return CommandStatus::Done;
}

}  // namespace tarvosen
