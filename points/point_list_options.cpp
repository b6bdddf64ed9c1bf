#include "points/point_list_options.h"

#include "base/errors.h"
#include "i18n/message_catalogue.h"

namespace tarvosen {

namespace {

void ApplyLayout(OptionsStore& o, const std::string& value) {
    if (value == "own")
        o.get<PointListOptions>().layout = PointListLayout::Own;
    else if (value == "cass")
        o.get<PointListOptions>().layout = PointListLayout::Cass;
    else
        throw UsageError("--layout takes own or cass, not \"" + value + "\"");
}

constexpr OptionField kFields[] = {
    KeptOrdinal<&PointListOptions::layout, 3>(
        "pointList/layout", msg::kPointListLayoutGroup,
        {"layout", "own|cass",
         "Read the list as name,X,Y,Z,code (own) or name,code,east,north,height (cass) instead "
         "of deciding from the file.",
         ApplyLayout}),
};

}  // namespace

std::span<const OptionField> PointListOptionFields() { return kFields; }

}  // namespace tarvosen
