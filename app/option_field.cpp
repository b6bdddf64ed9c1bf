#include "app/option_field.h"

#include <charconv>
#include <stdexcept>

namespace tarvosen {

void SaveOptions(std::span<const std::span<const OptionField>> tables, OptionsStore& options,
                 SettingsStore& settings) {
    for (const auto table : tables)
        for (const OptionField& field : table)
            if (!field.key.empty() && field.save) field.save(options, settings, field.key);
}

void LoadOptions(std::span<const std::span<const OptionField>> tables, OptionsStore& options,
                 const SettingsStore& settings) {
    for (const auto table : tables)
        for (const OptionField& field : table)
            if (!field.key.empty() && field.load) field.load(options, settings, field.key);
}

std::vector<OptionField> PickOptions(std::span<const std::span<const OptionField>> tables,
                                     std::initializer_list<std::string_view> flags) {
    std::vector<OptionField> picked;
    for (std::string_view flag : flags) {
        const OptionField* found = nullptr;
        for (const auto table : tables)
            for (const OptionField& field : table)
                if (field.flag == flag) found = &field;
        if (!found) throw std::logic_error("no options struct declares --" + std::string(flag));
        picked.push_back(*found);
    }
    return picked;
}

namespace option_field_detail {

std::string KeptText(const std::string& v) { return v; }
std::string KeptText(const std::filesystem::path& v) { return v.string(); }
std::string KeptText(bool v) { return v ? "true" : "false"; }
std::string KeptText(int v) { return std::to_string(v); }

bool ReadKept(const std::string& text, std::string& v) {
    v = text;
    return true;
}

bool ReadKept(const std::string& text, std::filesystem::path& v) {
    v = text;
    return true;
}

// As QSettings writes a bool, and as its toBool() reads back a number.
bool ReadKept(const std::string& text, bool& v) {
    int number = 0;
    if (text == "true") v = true;
    else if (text == "false") v = false;
    else if (ReadKept(text, number)) v = number != 0;
    else return false;
    return true;
}

bool ReadKept(const std::string& text, int& v) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, v);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace option_field_detail

}  // namespace tarvosen
