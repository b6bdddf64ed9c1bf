#include "adjustment/adjustment_options.h"

#include <filesystem>

#include "adjustment/adjustment_text.h"
#include "base/errors.h"
#include "i18n/message_catalogue.h"

namespace tarvosen {

namespace {

// Names given on the command line are taken from the folder it was run in.
std::string AbsolutePath(const std::string& value) {
    if (value.empty()) throw UsageError("a file name is needed");
    return std::filesystem::absolute(value).string();
}

template <auto Member>
void AssignPath(OptionsStore& o, const std::string& v) {
    AssignText<Member>(o, AbsolutePath(v));
}

void ApplyHeightIncrement(OptionsStore& o, const std::string& v) {
    try {
        ParseHeightIncrement(v);
    } catch (const ConversionError& e) {
        throw UsageError(std::string("--height-increment: ") + e.what());
    }
    o.get<TraverseOptions>().heightIncrement = v;
}

void ApplyBook(OptionsStore& o, const std::string& v) {
    o.get<TraverseOptions>().produceBook = true;
    o.get<TraverseOptions>().bookFile = AbsolutePath(v);
}

using C = CosaOptions;
using T = TraverseOptions;

constexpr OptionField kCosaFields[] = {
    Kept<&C::knownPointFile>(
        "cosa/knownPointFile", msg::kKnownPointFileLabel,
        {"known-points", "FILE", "known points: name,X,Y[,Z] a line (default: the raw file's MP records)",
         AssignPath<&C::knownPointFile>}),
    Kept<&C::directionError>("cosa/directionError", msg::kDirectionErrorLabel,
                             {"direction-error", "TEXT",
                              "a-priori direction standard error, seconds (default 2)",
                              AssignText<&C::directionError>}),
    Kept<&C::distanceConstant>("cosa/distanceConstant", msg::kDistanceConstantLabel,
                               {"distance-constant", "TEXT",
                                "constant part of the distance error, mm (default 2)",
                                AssignText<&C::distanceConstant>}),
    Kept<&C::distancePpm>("cosa/distancePpm", msg::kDistancePpmLabel,
                          {"distance-ppm", "TEXT",
                           "distance-proportional part of the distance error, ppm (default 2)",
                           AssignText<&C::distancePpm>}),
    Kept<&C::zeroBacksight>("cosa/zeroBacksight", msg::kZeroBacksight,
                            {"no-zero-backsight", "", "keep the circle readings (角度归零 off)",
                             AssignSwitch<&C::zeroBacksight, false>}),
    Kept<&C::reduceSlope>("cosa/reduceSlope", msg::kReduceSlope,
                          {"no-reduce-slope", "", "keep the slope distances (斜距改平 off)",
                           AssignSwitch<&C::reduceSlope, false>}),
};

constexpr OptionField WithCommandLineStart(OptionField field, void (*start)(OptionsStore&)) {
    field.commandLineStart = start;
    return field;
}

constexpr OptionField kTraverseFields[] = {
    Kept<&T::model>("traverse/model", msg::kInstrumentModelLabel,
                    {"model", "TEXT", "instrument model (default DTM-330)", AssignText<&T::model>}),
    Kept<&T::lineName>("traverse/lineName", msg::kTraverseLineLabel,
                       {"line-name", "TEXT",
                        "traverse line name, stem of station names (default DGDX)",
                        AssignText<&T::lineName>}),
    Kept<&T::observer>("traverse/observer", msg::kObserverLabel,
                       {"observer", "TEXT", "observer (default GCZ)", AssignText<&T::observer>}),
    Kept<&T::heightIncrement>("traverse/heightIncrement", msg::kHeightIncrementLabel,
                              {"height-increment", "METRES",
                               "target height above the instrument height (default 0.0)",
                               ApplyHeightIncrement}),
    // The date holds for one run: the dialog starts from today.
    {"date", "YYYY-MM-DD", "observation date (default today)",
     [](OptionsStore& o, const std::string& v) { o.get<T>().date = DateOption(v); }, {},
     msg::kObservationDateLabel},
    Kept<&T::produceText>("traverse/produceText", msg::kProduceAdjustmentText,
                          {"no-text", "", "no adjustment text (转平差格式 off); the workspace stays as read",
                           AssignSwitch<&T::produceText, false>}),
    WithCommandLineStart(
        Kept<&T::produceBook>("traverse/produceBook", msg::kProduceSpreadsheet,
                              {"book", "FILE.xlsx",
                               "write the traverse record book to FILE (转电子表格格式)", ApplyBook}),
        [](OptionsStore& o) { o.get<T>().produceBook = false; }),
    Kept<&T::templateFile>(
        "traverse/templateFile", 0,
        {"template", "FILE", "record book template (default RIZUV.xlsx, looked up as documented)",
         AssignPath<&T::templateFile>}),
};

}  // namespace

std::span<const OptionField> CosaOptionFields() { return kCosaFields; }
std::span<const OptionField> TraverseOptionFields() { return kTraverseFields; }

}  // namespace tarvosen
