#include "serial/serial_options.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "base/errors.h"
#include "i18n/message_catalogue.h"
#include "serial/comm_types.h"

namespace tarvosen {

namespace {

// The position of value in choices, or a UsageError naming the option.
int Choice(const std::string& value, std::initializer_list<const char*> choices,
           const char* option) {
    int i = 0;
    std::string all;
    for (const char* c : choices) {
        if (value == c) return i;
        all += (i ? "|" : "") + std::string(c);
        ++i;
    }
    throw UsageError(std::string("--") + option + " takes " + all + ", not \"" + value + "\"");
}

// The device named on the command line: the port settings' device, and the
// sign that the command opens it itself.
void ApplyPort(OptionsStore& o, const std::string& v) {
    if (v.empty()) throw UsageError("--port needs a device, for example /dev/ttyUSB0 or Com1");
    o.get<TransferOptions>().port = v;
    o.get<PortSettings>().port = v;
}

void ApplyBaud(OptionsStore& o, const std::string& v) {
    for (int i = 0; i < kBaudRateCount; ++i)
        if (v == std::to_string(BaudRateValue(static_cast<TBaudRate>(i)))) {
            o.get<PortSettings>().baudRate = i;
            return;
        }
    throw UsageError(
        "--baud takes 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, "
        "57600, 115200, 128000 or 256000, not \"" +
        v + "\"");
}

void ApplyParity(OptionsStore& o, const std::string& v) {
    o.get<PortSettings>().parity = Choice(v, {"none", "odd", "even", "mark", "space"}, "parity");
}

void ApplyDataBits(OptionsStore& o, const std::string& v) {
    o.get<PortSettings>().dataBits = da5 + Choice(v, {"5", "6", "7", "8"}, "data-bits");
}

void ApplyStopBits(OptionsStore& o, const std::string& v) {
    o.get<PortSettings>().stopBits = Choice(v, {"1", "2"}, "stop-bits") == 0 ? sb10 : sb20;
}

void ApplyFlow(OptionsStore& o, const std::string& v) {
    o.get<PortSettings>().flowControl =
        Choice(v, {"none", "cts", "dtr", "xonxoff", "default"}, "flow");
}

void ApplyIdleTimeout(OptionsStore& o, const std::string& v) {
    char* end = nullptr;
    const double s = std::strtod(v.c_str(), &end);
    if (v.empty() || *end != '\0' || !std::isfinite(s) || s <= 0 || s > 86400)
        throw UsageError("--idle-timeout takes a number of seconds above 0, not \"" + v + "\"");
    o.get<TransferOptions>().idleTimeoutSeconds = s;
}

void ApplyInstrument(OptionsStore& o, const std::string& v) {
    o.get<TransferOptions>().instrumentKind =
        Choice(v, {"nikon300", "other"}, "instrument") == 0 ? 0 : 1;
}

void ApplyTransferLog(OptionsStore& o, const std::string& v) {
    if (v.empty()) throw UsageError("--transfer-log needs a file name");
    o.get<TransferOptions>().transferLog = std::filesystem::absolute(v).string();
}

using P = PortSettings;

constexpr OptionField kPortFields[] = {
    Kept<&P::port>("port/device", msg::kPortLabel,
                   {"port", "DEV",
                    "the serial device, for example /dev/ttyUSB0 (Com1..Com4 = /dev/ttyS0..3)",
                    ApplyPort}),
    KeptOrdinal<&P::baudRate, kBaudRateCount>(
        "port/baudRate", msg::kBaudRateLabel,
        {"baud", "N", "baud rate, 300 to 256000 (default 9600)", ApplyBaud}),
    KeptOrdinal<&P::parity, paSpace + 1>(
        "port/parity", msg::kParityLabel,
        {"parity", "none|odd|even|mark|space", "parity (default none)", ApplyParity}),
    KeptOrdinal<&P::flowControl, fcDefault + 1>(
        "port/flowControl", msg::kFlowControlLabel,
        {"flow", "none|cts|dtr|xonxoff|default", "flow control (default xonxoff)", ApplyFlow}),
    KeptOrdinal<&P::dataBits, da8 + 1>(
        "port/dataBits", msg::kDataBitLabel,
        {"data-bits", "5..8", "data bits (default 8)", ApplyDataBits}),
    KeptOrdinal<&P::stopBits, sb20 + 1>(
        "port/stopBits", msg::kStopBitLabel,
        {"stop-bits", "1|2", "stop bits (default 1)", ApplyStopBits}),
};

// What the command line alone sets, for one run.
constexpr OptionField kTransferFields[] = {
    {"idle-timeout", "SECONDS", "stop when nothing has arrived for so long (default 30)",
     ApplyIdleTimeout},
    {"transfer-log", "FILE", "keep the transfer log (every burst received, with its time) in FILE",
     ApplyTransferLog},
    {"instrument", "nikon300|other",
     "nikon300 sends Nikon 300/400/700 coordinate frames, other plain lines (default other)",
     ApplyInstrument},
};

}  // namespace

std::span<const OptionField> PortSettingsFields() { return kPortFields; }
std::span<const OptionField> TransferOptionFields() { return kTransferFields; }

}  // namespace tarvosen
