#pragma once
// Each option of a dialog's struct, described once: the command-line flag
// that sets it (with its help), the key the window's settings keep it under,
// and the catalogue id of its label in the dialog. The command line (parsing,
// --help, manual pages, completion) and the window's settings are driven from
// these descriptions; each subsystem declares the table of its structs beside
// them (S/S_options.h) and commands/ assembles them (OptionTables()).

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/options_store.h"

namespace tarvosen {

// Text values by key: what the window's settings file holds (QSettings in
// app/ui implements it), or a map in a test.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual std::optional<std::string> read(std::string_view key) const = 0;
    virtual void write(std::string_view key, const std::string& value) = 0;
};

struct OptionField {
    std::string_view flag;       // command-line flag without the leading "--"; empty: none
    std::string_view valueName;  // empty for a switch
    std::string_view help;
    // Writes the flag's value into the struct; throws UsageError when the
    // value is not acceptable.
    void (*apply)(OptionsStore& options, const std::string& value) = nullptr;
    // Where the window keeps the value between runs; empty for what holds
    // for one run only (an output file, a date).
    std::string_view key = {};
    int label = 0;  // catalogue id of the field's label in its dialog; 0: none
    void (*save)(OptionsStore& options, SettingsStore& settings, std::string_view key) = nullptr;
    // Reads the value back when the settings hold one it can read; a value it
    // cannot read leaves the field as it was.
    void (*load)(OptionsStore& options, const SettingsStore& settings,
                 std::string_view key) = nullptr;
    // The value the command line starts from where it differs from the
    // window's default (a product the window offers by a check box is made
    // on the command line only when its flag names the file).
    void (*commandLineStart)(OptionsStore& options) = nullptr;
};

// Every options struct's table, assembled by commands/.
std::span<const std::span<const OptionField>> OptionTables();

// Writes every kept field of `tables` into settings, or reads back those it holds.
void SaveOptions(std::span<const std::span<const OptionField>> tables, OptionsStore& options,
                 SettingsStore& settings);
void LoadOptions(std::span<const std::span<const OptionField>> tables, OptionsStore& options,
                 const SettingsStore& settings);

// The fields of `tables` with these flags, in this order; throws
// std::logic_error naming a flag no table has. A command offers the fields
// it reads.
std::vector<OptionField> PickOptions(std::span<const std::span<const OptionField>> tables,
                                     std::initializer_list<std::string_view> flags);

// ---- building a field from a member of its struct ----

namespace option_field_detail {

template <typename M>
struct MemberOf;
template <typename S, typename V>
struct MemberOf<V S::*> {
    using Struct = S;
    using Value = V;
};

template <auto Member>
auto& Field(OptionsStore& o) {
    return o.get<typename MemberOf<decltype(Member)>::Struct>().*Member;
}

std::string KeptText(const std::string& v);
std::string KeptText(const std::filesystem::path& v);
std::string KeptText(bool v);
std::string KeptText(int v);
bool ReadKept(const std::string& text, std::string& v);
bool ReadKept(const std::string& text, std::filesystem::path& v);
bool ReadKept(const std::string& text, bool& v);
bool ReadKept(const std::string& text, int& v);

template <auto Member>
void Save(OptionsStore& o, SettingsStore& s, std::string_view key) {
    s.write(key, KeptText(Field<Member>(o)));
}

template <auto Member>
void Load(OptionsStore& o, const SettingsStore& s, std::string_view key) {
    const std::optional<std::string> text = s.read(key);
    auto& field = Field<Member>(o);
    auto value = field;
    if (text && ReadKept(*text, value)) field = value;
}

// An enumeration kept as its ordinal, read back only when below Count.
template <auto Member, int Count>
void SaveOrdinal(OptionsStore& o, SettingsStore& s, std::string_view key) {
    s.write(key, KeptText(static_cast<int>(Field<Member>(o))));
}

template <auto Member, int Count>
void LoadOrdinal(OptionsStore& o, const SettingsStore& s, std::string_view key) {
    using Value = typename MemberOf<decltype(Member)>::Value;
    int ordinal = 0;
    if (const auto text = s.read(key); text && ReadKept(*text, ordinal) && ordinal >= 0 &&
                                       ordinal < Count)
        Field<Member>(o) = static_cast<Value>(ordinal);
}

}  // namespace option_field_detail

// The flag's value as typed.
template <auto Member>
void AssignText(OptionsStore& o, const std::string& value) {
    option_field_detail::Field<Member>(o) = value;
}

// A switch: the flag sets the member to `Value`.
template <auto Member, auto Value>
void AssignSwitch(OptionsStore& o, const std::string&) {
    option_field_detail::Field<Member>(o) = Value;
}

// `flag` kept in the window's settings under `key`, with its dialog label.
template <auto Member>
constexpr OptionField Kept(std::string_view key, int label, OptionField flag) {
    flag.key = key;
    flag.label = label;
    flag.save = option_field_detail::Save<Member>;
    flag.load = option_field_detail::Load<Member>;
    return flag;
}

// The same for a member holding one of `Count` choices (an enumeration or
// a position in a dialog's list), kept as its ordinal.
template <auto Member, int Count>
constexpr OptionField KeptOrdinal(std::string_view key, int label, OptionField flag) {
    flag.key = key;
    flag.label = label;
    flag.save = option_field_detail::SaveOrdinal<Member, Count>;
    flag.load = option_field_detail::LoadOrdinal<Member, Count>;
    return flag;
}

}  // namespace tarvosen
