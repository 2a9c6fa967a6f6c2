// A calculation context's store of named values: the load calculation writes "мощность котла"
// and "объем бойлера", the results panel (or the house calculator) reads them. Each context owns
// its store and hands it to its parts, so two contexts never see each other's values. A name is
// matched with Latin capitals A-Z made small (other characters, Cyrillic included, compare as
// they are). A name's slot is created, holding no value, the first time any part names it, and
// lives until the store is cleared or ends.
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

    // Names are Windows-1251 bytes. Both create the slot if it does not exist yet.
    void Write(std::string_view name, const TData& value);
    TData Read(std::string_view name);
    // Creates the slot without giving it a value.
    void Touch(std::string_view name);

    bool Exists(std::string_view name) const;
    // Forgets every slot; for tests that need a fresh store.
    void Clear();

    // One name's slot as its user remembers it: looked up the first time it is used with a
    // store, then found again without a lookup for as long as it is used with that same store
    // and the store has not been cleared (a slot lives until then). Used with another store, it
    // looks the name up there. A user that is handed a new store calls Forget, so that a store
    // made where an ended one lay is never taken for it.
    class TSlotRef {
      public:
        explicit TSlotRef(std::string name) : name_(std::move(name)) {}
        TData& In(TNamedValues& store) {
            if (store_ != &store || generation_ != store.generation_) {
                slot_ = &store.Slot(name_);
                store_ = &store;
                generation_ = store.generation_;
            }
            return *slot_;
        }
        void Forget() { store_ = nullptr; }

      private:
        std::string name_;
        TData* slot_ = nullptr;
        const TNamedValues* store_ = nullptr;
        std::uint64_t generation_ = 0;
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
