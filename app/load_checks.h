#pragma once
// The checks a loaded text gets at once, before any command reads it: every
// subsystem's line watches (the ones a download runs on each received line:
// the continuity of R5, M5 and REC500 addresses) over its lines.

#include <string>

#include "app/command_context.h"

namespace tarvosen {

// Shows what the watches find in the workspace's lines, named after `file`;
// the same findings for the same text are shown only once.
void ReportLoadChecks(CommandContext& ctx, const std::string& file);

}  // namespace tarvosen
