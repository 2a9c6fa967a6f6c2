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

// Forgetting every slot forgets the ones just written and read too, and a name met again after
// that gets a fresh, empty slot.
TEST(NamedValues, ClearForgetsEverySlotItFoundLately) {
    TNamedValues store;
    store.Write(BoilerPowerName(), TData::Real(7.8));
    store.Write(TankVolumeName(), TData::Real(150.0));
    EXPECT_EQ(store.Read(BoilerPowerName()).real(), 7.8);
    store.Clear();
    EXPECT_FALSE(store.Exists(BoilerPowerName()));
    EXPECT_TRUE(store.Read(BoilerPowerName()).IsNull());
    EXPECT_TRUE(store.Read(TankVolumeName()).IsNull());
    store.Write(TankVolumeName(), TData::Real(200.0));
    EXPECT_EQ(store.Read(TankVolumeName()).real(), 200.0);
    EXPECT_TRUE(store.Read(BoilerPowerName()).IsNull());
}

// A remembered slot is the name's slot: written through it, read by name, and after the store
// forgets every slot it finds the name's new one (ASan reports a read of the old one).
TEST(NamedValues, RememberedSlotFollowsTheStore) {
    TNamedValues store;
    TNamedValues::TSlotRef power(BoilerPowerName());
    power.In(store) = TData::Real(7.8);
    EXPECT_EQ(store.Read(BoilerPowerName()).real(), 7.8);
    store.Write(BoilerPowerName(), TData::Real(9.1));
    EXPECT_EQ(power.In(store).real(), 9.1);
    store.Clear();
    EXPECT_TRUE(power.In(store).IsNull());
    EXPECT_TRUE(store.Exists(BoilerPowerName()));
    power.In(store) = TData::Real(2.5);
    EXPECT_EQ(store.Read(BoilerPowerName()).real(), 2.5);
}

// Every store starts alike: a slot remembered in one store is never taken for another's.
TEST(NamedValues, RememberedSlotIsThatOfTheStoreItIsUsedWith) {
    TNamedValues first;
    TNamedValues second;
    TNamedValues::TSlotRef power(BoilerPowerName());
    power.In(first) = TData::Real(7.8);
    power.In(second) = TData::Real(2.5);
    EXPECT_EQ(first.Read(BoilerPowerName()).real(), 7.8);
    EXPECT_EQ(second.Read(BoilerPowerName()).real(), 2.5);
    EXPECT_EQ(power.In(first).real(), 7.8);
}

}  // namespace
}  // namespace varguna
