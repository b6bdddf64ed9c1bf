#include "levelling/network/level_network_options.h"

#include "base/errors.h"
#include "base/number_text.h"
#include "i18n/message_catalogue.h"

namespace tarvosen {

namespace {

template <auto Member>
void AssignPath(OptionsStore& o, const std::string& v) {
    option_field_detail::Field<Member>(o) = std::filesystem::absolute(v);
}

void ApplyWeights(OptionsStore& o, const std::string& v) {
    if (v != "distance" && v != "stations")
        throw UsageError("--weights takes distance or stations, not \"" + v + "\"");
    o.get<LevelNetworkOptions>().weightByStations = v == "stations";
}

void ApplyConfidence(OptionsStore& o, const std::string& v) {
    const std::optional<double> p = ParseWholeNumber(v);
    if (!p || !(*p > 0 && *p < 1))
        throw UsageError("--confidence takes a number above 0 and below 1, not \"" + v + "\"");
    o.get<LevelNetworkOptions>().confidence = *p;
}

using N = LevelNetworkOptions;

constexpr OptionField kFields[] = {
    Kept<&N::profile>(
        "network/profile", msg::kToleranceProfileLabel,
        {"profile", "NAME|FILE",
         "tolerance profile: gb12897-1, gb12897-2 (default), gb12898-3, gb12898-4 or a profile file "
         "(JSON)",
         AssignText<&N::profile>}),
    Kept<&N::knownHeightsFile>("network/knownHeightsFile", msg::kKnownHeightsFileLabel,
                               {"known-heights", "FILE",
                                "known benchmarks, one \"name,height\" per line",
                                AssignPath<&N::knownHeightsFile>}),
    Kept<&N::benchmarksFile>("network/benchmarksFile", msg::kBenchmarksFileLabel,
                             {"benchmarks", "FILE",
                              "further points where sections end, one name per line",
                              AssignPath<&N::benchmarksFile>}),
    Kept<&N::weightByStations>("network/weightByStations", msg::kWeightingLabel,
                               {"weights", "distance|stations",
                                "weights 1/K (K in km, the default) or 1/n (n stations)",
                                ApplyWeights}),
    {"confidence", "P",
     "confidence of the tests of the adjustment, above 0 and below 1 (default 0.95)",
     ApplyConfidence},
    {"report", "FILE.json", "also write the machine-readable report", AssignPath<&N::reportFile>},
    {"gama", "FILE.xml", "also write the observations as input of GNU Gama's gama-local",
     AssignPath<&N::gamaFile>},
    {"check", "", "exit status 4 when any limit is exceeded", AssignSwitch<&N::check, true>},
};

}  // namespace

std::span<const OptionField> LevelNetworkOptionFields() { return kFields; }

}  // namespace tarvosen
