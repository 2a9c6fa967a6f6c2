// Process-wide store of shared named values: the load calculation writes "мощность котла" and
// "объем бойлера", the results panel reads them. A name is matched with Latin capitals A-Z made
// small (other characters, Cyrillic included, compare as they are). A name's slot is created,
// holding no value, the first time any part names it, and lives until the program ends.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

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

    // One name's slot as its user remembers it: looked up the first time, then found again
    // without a lookup for as long as the store has not been cleared (a slot lives until then).
    class TSlotRef {
      public:
        explicit TSlotRef(std::string name) : name_(std::move(name)) {}
        TData& In(TNamedValues& store) {
            if (generation_ != store.generation_) {
                slot_ = &store.Slot(name_);
                generation_ = store.generation_;
            }
            return *slot_;
        }

      private:
        std::string name_;
        TData* slot_ = nullptr;
        std::uint64_t generation_ = 0;  // the store's never is 0
    };

  private:
    static std::string Key(std::string_view name);
    // The slot of `name`, created when missing. A name without Latin capitals, as the program's
    // own names are, is looked up as it is, with no key built.
    TData& Slot(std::string_view name);
    std::map<std::string, TData, std::less<>> slots_;
    // Counts the clearings, so that a remembered slot knows when it is gone.
    std::uint64_t generation_ = 1;
};

// The two names the program uses, as Windows-1251 bytes.
const std::string& BoilerPowerName();  // "мощность котла"
const std::string& TankVolumeName();   // "объем бойлера"

}  // namespace varguna
