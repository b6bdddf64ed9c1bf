#include "app/load_checks.h"

#include <memory>
#include <vector>

#include "app/line_watch.h"
#include "app/user_interface.h"

namespace tarvosen {

void ReportLoadChecks(CommandContext& ctx, const std::string& file) {
    const MessageTexts texts = TextsOf(ctx);
    std::vector<std::unique_ptr<LineWatch>> watches;
    for (LineWatchMaker make : LineWatches()) watches.push_back(make());
    std::vector<LineFinding> shown;
    std::string signature = file;
    std::size_t number = 0;
    for (std::string_view line : ctx.workspace.view()) {
        ++number;
        for (auto& watch : watches)
            if (auto finding = watch->add(line, number, texts)) {
                shown.push_back({file, number, *finding});
                signature += '\n' + *finding;
            }
    }
    if (signature == ctx.state.shownAddressFindings) return;
    ctx.state.shownAddressFindings = signature;
    if (!shown.empty()) ctx.user.showLineFindings(shown);
}

}  // namespace tarvosen
