// Process-wide store of shared named values: the load calculation writes "мощность котла" and
// "объем бойлера", the results panel reads them. A name is matched with Latin capitals A-Z made
// small (other characters, Cyrillic included, compare as they are). A name's slot is created,
// holding no value, the first time any part names it, and lives until the program ends.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "expr/t_data.h"

namespace varguna {

class TNamedValues {
  public:
    TNamedValues() = default;
    // Not copied: the remembered slots point into this store's own map.
    TNamedValues(const TNamedValues&) = delete;
    TNamedValues& operator=(const TNamedValues&) = delete;

    // The one store of the process.
    static TNamedValues& Shared();

    // Names are Windows-1251 bytes. Both create the slot if it does not exist yet.
    void Write(std::string_view name, const TData& value);
    TData Read(std::string_view name);
    // Creates the slot without giving it a value.
    void Touch(std::string_view name);

    bool Exists(std::string_view name) const;
    // Forgets every slot; for tests that need a fresh store.
    void Clear();

  private:
    static std::string Key(std::string_view name);
    // The slot of `name`, created when missing. A name without Latin capitals, as the program's
    // own names are, is looked up as it is, with no key built.
    TData& Slot(std::string_view name);
    std::map<std::string, TData, std::less<>> slots_;
    // The slots last found by a name without Latin capitals, by their key (which lives in the
    // map's node, as the slot does, until Clear): the program asks for the same two names on
    // every calculation.
    struct TRecent {
        std::string_view key;
        TData* slot = nullptr;
    };
    std::array<TRecent, 2> recent_{};
    std::size_t next_recent_ = 0;
};

// The two names the program uses, as Windows-1251 bytes.
const std::string& BoilerPowerName();  // "мощность котла"
const std::string& TankVolumeName();   // "объем бойлера"

}  // namespace varguna
