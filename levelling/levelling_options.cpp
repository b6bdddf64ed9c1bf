#include "levelling/levelling_options.h"

#include <charconv>
#include <filesystem>

#include "base/errors.h"
#include "i18n/message_catalogue.h"
#include "levelling/network/tolerance_profile.h"
#include "levelling/tolerance_classes.h"

namespace tarvosen {

namespace {

void ApplyClass(OptionsStore& options, const std::string& value) {
    if (value != "1" && value != "2" && value != "3")
        throw UsageError("--class takes 1, 2 or 3 (一等, 二等, 三等), not \"" + value + "\"");
    const int levellingClass = value[0] - '1';
    ToleranceOptions& tolerances = options.get<ToleranceOptions>();
    // Choosing the class loads its limits, as in the dialog; limits given
    // with --limits stay whichever option comes first.
    const bool limitsTyped = tolerances.limits != levelling::ClassLimitTexts(tolerances.levellingClass);
    if (limitsTyped)
        tolerances.levellingClass = levellingClass;
    else
        levelling::SelectLevellingClass(tolerances, levellingClass);
}

void ApplyLimits(OptionsStore& options, const std::string& value) {
    std::array<std::string, levelling::kLimitCount> texts;
    std::size_t field = 0, start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        if (field == texts.size()) throw UsageError("--limits takes five values");
        texts[field++] = value.substr(start, comma - start);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (field != texts.size())
        throw UsageError("--limits takes five values: SIGHT,SIGHTDIFF,ACCUM,READDIFF,HDIFF");
    options.get<ToleranceOptions>().limits = texts;
    options.get<ToleranceOptions>().profile.clear();
}

void ApplyProfile(OptionsStore& options, const std::string& value) {
    const levelling::ToleranceProfile p = levelling::ResolveToleranceProfile(value);
    const double limits[] = {p.sightLengthM, p.sightDifferenceM, p.accumulatedDifferenceM,
                             p.readingDifferenceMm, p.heightDifferenceMm};
    for (int f = 0; f < levelling::kLimitCount; ++f) {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, limits[f]).ptr;
        options.get<ToleranceOptions>().limits[f].assign(buffer, end);
    }
    options.get<ToleranceOptions>().profile = p.name;
}

// The five limits are kept one key each: the key followed by 1 to 5.
void SaveLimits(OptionsStore& o, SettingsStore& s, std::string_view key) {
    const auto& limits = o.get<ToleranceOptions>().limits;
    for (std::size_t i = 0; i < limits.size(); ++i)
        s.write(std::string(key) + std::to_string(i + 1), limits[i]);
}

void LoadLimits(OptionsStore& o, const SettingsStore& s, std::string_view key) {
    auto& limits = o.get<ToleranceOptions>().limits;
    for (std::size_t i = 0; i < limits.size(); ++i)
        if (auto text = s.read(std::string(key) + std::to_string(i + 1))) limits[i] = *text;
}

using T = ToleranceOptions;
using G = GeoBookOptions;

constexpr OptionField kToleranceFields[] = {
    KeptOrdinal<&T::levellingClass, 3>(
        "levelling/class", msg::kLevellingClassLabel,
        {"class", "1|2|3", "levelling class 一等, 二等 or 三等 (default 1); loads its limits",
         ApplyClass}),
    {"limits", "SIGHT,SIGHTDIFF,ACCUM,READDIFF,HDIFF",
     "the five limits as typed into the dialog: longest sight (m), sight-distance difference (m), "
     "accumulated difference (m), difference of two readings (mm), difference of the height "
     "differences (mm)",
     ApplyLimits, "levelling/limit", msg::kLimitLabels, SaveLimits, LoadLimits},
    {"profile", "NAME|FILE",
     "the station limits of a tolerance profile: gb12897-1, gb12897-2, gb12898-3, gb12898-4 or a "
     "profile file (JSON)",
     ApplyProfile},
};

constexpr OptionField kGeoBookFields[] = {
    Kept<&G::observer>("geoBook/observer", msg::kObserverLabel,
                       {"observer", "TEXT", "observer (观测者)", AssignText<&G::observer>}),
    Kept<&G::weather>("geoBook/weather", msg::kWeatherLabel,
                      {"weather", "TEXT", "weather (天气)", AssignText<&G::weather>}),
    Kept<&G::windDirection>("geoBook/windDirection", msg::kWindDirectionLabel,
                            {"wind-direction", "TEXT", "wind direction (风向)",
                             AssignText<&G::windDirection>}),
    Kept<&G::windForce>("geoBook/windForce", msg::kWindForceLabel,
                        {"wind-force", "TEXT", "wind force (风力)", AssignText<&G::windForce>}),
    Kept<&G::instrument>("geoBook/instrument", msg::kInstrumentNumberLabel,
                         {"instrument", "NUMBER", "instrument number (仪器号, default 110113)",
                          AssignText<&G::instrument>}),
    // The date holds for one run.
    {"date", "YYYY-MM-DD", "observation date (left empty without this option)",
     [](OptionsStore& o, const std::string& v) { o.get<G>().date = DateOption(v); }, {},
     msg::kDateLabel},
};

constexpr OptionField kCheckFields[] = {
    {"report", "FILE.json", "also write the findings, with each file's SHA-256, to FILE.json",
     [](OptionsStore& o, const std::string& v) {
         if (v.empty()) throw UsageError("--report needs a file name");
         o.get<CheckOptions>().reportFile = std::filesystem::absolute(v).string();
     }},
};

}  // namespace

std::span<const OptionField> ToleranceOptionFields() { return kToleranceFields; }
std::span<const OptionField> GeoBookOptionFields() { return kGeoBookFields; }
std::span<const OptionField> CheckOptionFields() { return kCheckFields; }

}  // namespace tarvosen
