#pragma once
// Checks that follow lines one at a time as a download receives them, and
// tell what a line breaks (the continuity of R5, M5 and REC500 addresses).
// Each subsystem declares its own; the command table's folder assembles them,
// as it does the formats, so the serial link runs them knowing none of them.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "i18n/message_catalogue.h"

namespace tarvosen {

class LineWatch {
public:
    virtual ~LineWatch() = default;
    // The finding this line makes, in the language of `texts`, if any.
    virtual std::optional<std::string> add(std::string_view line, std::size_t lineNumber,
                                           const MessageTexts& texts) = 0;
};

// Makes a fresh watch for one download.
using LineWatchMaker = std::unique_ptr<LineWatch> (*)();

// Every subsystem's watches.
std::span<const LineWatchMaker> LineWatches();

}  // namespace tarvosen
