/*
 * Every read, write and touch goes through Slot, which finds a name's slot or creates it empty.
 * Clear empties the map and bumps the generation that TSlotRef checks before reusing a remembered
 * pointer.
 */
#include "calc/named_values.h"

#include "expr/cp1251.h"

namespace varguna {

std::string TNamedValues::Key(std::string_view name) {
    return LatinToLower(name);
}

TData& TNamedValues::Slot(std::string_view name) {
    for (const char c : name) {
        // One Latin capital is enough to send the whole name through Key, and operator[] creates
        // the slot there when missing.
        if (c >= 'A' && c <= 'Z') return slots_[Key(name)];
    }
    auto it = slots_.find(name);
    if (it == slots_.end()) it = slots_.emplace(std::string(name), TData()).first;
    return it->second;
}

void TNamedValues::Write(std::string_view name, const TData& value) {
    Slot(name) = value;
}

TData TNamedValues::Read(std::string_view name) {
    return Slot(name);
}

void TNamedValues::Touch(std::string_view name) {
    Slot(name);
}

bool TNamedValues::Exists(std::string_view name) const {
    return slots_.count(Key(name)) != 0;
}

void TNamedValues::Clear() {
    slots_.clear();
    // Without this bump, a TSlotRef would keep pointing into a destroyed map node.
    ++generation_;
}

const std::string& BoilerPowerName() {
    static const std::string kName = Utf8ToCp1251("мощность котла");
    return kName;
}

const std::string& TankVolumeName() {
    static const std::string kName = Utf8ToCp1251("объем бойлера");
    return kName;
}

}  // namespace varguna
