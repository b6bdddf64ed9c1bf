#include "zeiss/r5_options.h"

#include "base/errors.h"
#include "i18n/message_catalogue.h"

namespace tarvosen {

namespace {

void ApplyRecordFormat(OptionsStore& options, const std::string& value) {
    if (value == "mem1")
        options.get<R5Options>().recordFormat = 0;
    else if (value == "mem2")
        options.get<R5Options>().recordFormat = 1;
    else if (value == "mem3")
        options.get<R5Options>().recordFormat = 2;
    else
        throw UsageError("--record-format takes mem1, mem2 or mem3, not \"" + value + "\"");
}

using R = R5Options;

constexpr OptionField kFields[] = {
    KeptOrdinal<&R::recordFormat, 3>(
        "r5/recordFormat", msg::kR5RecordFormatGroup,
        {"record-format", "mem1|mem2|mem3",
         "R5 Record Format (default mem1); polar observations are computed only with mem1",
         ApplyRecordFormat}),
    Kept<&R::includeCode>("r5/includeCode", msg::kIncludeCode,
                          {"no-code", "", "leave the point codes out (Include Code off)",
                           AssignSwitch<&R::includeCode, false>}),
    Kept<&R::reassignPointNames>("r5/reassignPointNames", msg::kReassignPointName,
                                 {"renumber", "", "name the points 0, 1, 2, ... (Re-Assigned Point Name on)",
                                  AssignSwitch<&R::reassignPointNames, true>}),
    Kept<&R::convertAlphabeticToNumber>(
        "r5/convertAlphabeticToNumber", msg::kLettersToNumbers,
        {"keep-letters", "",
         "Keep the letters of point names instead of converting them to numbers (A=1 ... Z=26).",
         AssignSwitch<&R::convertAlphabeticToNumber, false>}),
};

}  // namespace

std::span<const OptionField> R5OptionFields() { return kFields; }

}  // namespace tarvosen
