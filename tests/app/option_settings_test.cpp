// The options of every dialog, as the window keeps them between runs and as
// the command line sets them.

#include <gtest/gtest.h>

#include <map>

#include "app/command.h"
#include "app/option_field.h"

namespace tarvosen {
namespace {

class MapSettings : public SettingsStore {
  public:
    std::map<std::string, std::string, std::less<>> values;
    std::optional<std::string> read(std::string_view key) const override {
        const auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void write(std::string_view key, const std::string& value) override {
        values[std::string(key)] = value;
    }
};

// A settings file as the window wrote it before the options described
// themselves: every key it had, each with a value other than the default.
MapSettings KeptBefore() {
    MapSettings s;
    s.values = {
        {"port/device", "/dev/ttyUSB1"}, {"port/baudRate", "7"},  // 19200
        {"port/parity", "2"}, {"port/flowControl", "1"},          // even, cts
        {"port/dataBits", "3"}, {"port/stopBits", "2"},           // 7 bits, 2 stop bits
        {"r5/recordFormat", "1"}, {"r5/includeCode", "false"},
        {"r5/reassignPointNames", "true"}, {"r5/convertAlphabeticToNumber", "false"},
        {"pointList/layout", "2"},
        {"cosa/knownPointFile", "/survey/known.txt"}, {"cosa/directionError", "1.5"},
        {"cosa/distanceConstant", "3"}, {"cosa/distancePpm", "5"},
        {"cosa/zeroBacksight", "false"}, {"cosa/reduceSlope", "false"},
        {"levelling/class", "2"}, {"levelling/limit1", "45"}, {"levelling/limit2", "1.5"},
        {"levelling/limit3", "6.5"}, {"levelling/limit4", "0.8"}, {"levelling/limit5", "1.2"},
        {"traverse/model", "DTM-352"}, {"traverse/lineName", "TG01"},
        {"traverse/observer", "LXM"}, {"traverse/heightIncrement", "0.125"},
        {"traverse/produceText", "false"}, {"traverse/produceBook", "false"},
        {"traverse/templateFile", "/survey/book.xlsx"},
        {"geoBook/observer", "王"}, {"geoBook/weather", "晴"}, {"geoBook/windDirection", "北"},
        {"geoBook/windForce", "2级"}, {"geoBook/instrument", "220456"},
        {"network/profile", "gb12898-3"}, {"network/knownHeightsFile", "/survey/heights.csv"},
        {"network/benchmarksFile", "/survey/marks.txt"}, {"network/weightByStations", "true"},
    };
    return s;
}

MapSettings Saved(OptionsStore& options) {
    MapSettings s;
    SaveOptions(OptionTables(), options, s);
    return s;
}

TEST(OptionSettings, EveryKeptOptionSurvivesSaveAndLoadUnderItsKey) {
    const MapSettings before = KeptBefore();
    ASSERT_EQ(before.values.size(), 39u);

    // The defaults differ from the file in every key, and no key is new or gone.
    OptionsStore defaults;
    const MapSettings fresh = Saved(defaults);
    for (const auto& [key, value] : before.values) {
        ASSERT_TRUE(fresh.values.contains(key)) << key << " is no longer kept";
        EXPECT_NE(fresh.values.at(key), value) << key;
    }
    EXPECT_EQ(fresh.values.size(), before.values.size());

    OptionsStore loaded;
    LoadOptions(OptionTables(), loaded, before);
    EXPECT_EQ(Saved(loaded).values, before.values);

    // What the settings hold and cannot read leaves the value as it was.
    MapSettings unreadable;
    unreadable.values = {{"port/baudRate", "fast"}, {"port/parity", "9"},
                         {"r5/includeCode", "maybe"}, {"pointList/layout", "-1"}};
    LoadOptions(OptionTables(), loaded, unreadable);
    EXPECT_EQ(Saved(loaded).values, before.values);
}

// Each command-line option applied as the command line does: through the
// options of the command that offers it.
void Apply(OptionsStore& options, std::string_view command, std::string_view flag,
           const std::string& value) {
    const CommandRow* row = FindCommandByCliName(command);
    ASSERT_TRUE(row && row->cliOptions) << command;
    for (const OptionField& option : row->cliOptions())
        if (option.flag == flag) return option.apply(options, value);
    FAIL() << command << " has no --" << flag;
}

TEST(OptionSettings, EveryOptionHasAFlagThatSetsWhatTheSettingsKeep) {
    for (const auto table : OptionTables())
        for (const OptionField& field : table) {
            EXPECT_FALSE(field.flag.empty()) << field.key << " has no command-line flag";
            EXPECT_TRUE(field.apply) << field.flag;
            EXPECT_FALSE(field.help.empty()) << field.flag;
        }

    OptionsStore options;
    for (const auto table : OptionTables())
        for (const OptionField& field : table)
            if (field.commandLineStart) field.commandLineStart(options);
    const struct {
        const char* command;
        const char* flag;
        const char* value;
    } line[] = {
        {"download", "port", "/dev/ttyUSB1"}, {"download", "baud", "19200"},
        {"download", "parity", "even"}, {"download", "flow", "cts"},
        {"download", "data-bits", "7"}, {"upload", "stop-bits", "2"},
        {"r5-to-points", "record-format", "mem2"}, {"r5-to-dxf", "no-code", ""},
        {"r5-to-points", "renumber", ""}, {"points-to-r5", "keep-letters", ""},
        {"points-to-dxf", "layout", "cass"},
        {"nikon-to-cosa", "known-points", "/survey/known.txt"},
        {"nikon-to-cosa", "direction-error", "1.5"}, {"nikon-to-cosa", "distance-constant", "3"},
        {"nikon-to-cosa", "distance-ppm", "5"}, {"nikon-to-cosa", "no-zero-backsight", ""},
        {"nikon-to-cosa", "no-reduce-slope", ""},
        {"dini-book-checked", "class", "3"},
        {"dini-book-checked", "limits", "45,1.5,6.5,0.8,1.2"},
        {"nikon-to-traverse", "model", "DTM-352"}, {"nikon-to-traverse", "line-name", "TG01"},
        {"nikon-to-traverse", "observer", "LXM"},
        {"nikon-to-traverse", "height-increment", "0.125"},
        {"nikon-to-traverse", "no-text", ""},
        {"nikon-to-traverse", "template", "/survey/book.xlsx"},
        {"dini-book-geo", "observer", "王"}, {"dini-book-geo", "weather", "晴"},
        {"dini-book-geo", "wind-direction", "北"}, {"dini-book-geo", "wind-force", "2级"},
        {"dini-book-geo", "instrument", "220456"},
        {"level-network", "profile", "gb12898-3"},
        {"level-network", "known-heights", "/survey/heights.csv"},
        {"level-network", "benchmarks", "/survey/marks.txt"},
        {"level-network", "weights", "stations"},
    };
    for (const auto& o : line) Apply(options, o.command, o.flag, o.value);
    EXPECT_EQ(Saved(options).values, KeptBefore().values);
}

}  // namespace
}  // namespace tarvosen
