#include "calc/named_values.h"

#include <gtest/gtest.h>

#include "expr/cp1251.h"

namespace varguna {
namespace {

TEST(NamedValues, NamesMatchWithLatinCaseFoldedOnly) {
    TNamedValues store;
    store.Write("Boiler", TData::Integer(7));
    EXPECT_EQ(store.Read("bOILER").integer(), 7);

    // Cyrillic capitals are not folded: a different slot, created empty by the read.
    store.Write(Utf8ToCp1251("Котел"), TData::Integer(1));
    EXPECT_TRUE(store.Read(Utf8ToCp1251("котел")).IsNull());
    EXPECT_EQ(store.Read(Utf8ToCp1251("Котел")).integer(), 1);
}

TEST(NamedValues, SlotIsCreatedEmptyAndHoldsCopies) {
    TNamedValues store;
    EXPECT_FALSE(store.Exists(BoilerPowerName()));
    store.Touch(BoilerPowerName());
    EXPECT_TRUE(store.Exists(BoilerPowerName()));
    EXPECT_TRUE(store.Read(BoilerPowerName()).IsNull());

    TData value = TData::Real(7.8);
    store.Write(BoilerPowerName(), value);
    value = TData::Real(1.0);
    EXPECT_EQ(store.Read(BoilerPowerName()).real(), 7.8);
}

}  // namespace
}  // namespace varguna
