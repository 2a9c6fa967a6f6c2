#include "calc/named_values.h"

#include "expr/cp1251.h"

namespace varguna {

TNamedValues& TNamedValues::Shared() {
    static TNamedValues store;
    return store;
}

std::string TNamedValues::Key(std::string_view name) {
    return LatinToLower(name);
}

void TNamedValues::Write(std::string_view name, const TData& value) {
    slots_[Key(name)] = value;
}

TData TNamedValues::Read(std::string_view name) {
    return slots_[Key(name)];
}

void TNamedValues::Touch(std::string_view name) {
    slots_[Key(name)];
}

bool TNamedValues::Exists(std::string_view name) const {
    return slots_.count(Key(name)) != 0;
}

void TNamedValues::Clear() {
    slots_.clear();
}

const std::string& BoilerPowerName() {
    static const std::string name = Utf8ToCp1251("мощность котла");
    return name;
}

const std::string& TankVolumeName() {
    static const std::string name = Utf8ToCp1251("объем бойлера");
    return name;
}

}  // namespace varguna
