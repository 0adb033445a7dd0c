/*
 * Checks a table that holds one entry per type, made on first Get, looked up without making by
 * Find, and destroyed newest first by Clear. The entry types write to a shared list from their
 * destructors, so the tests can read which entries died and in what order. Some destructors call
 * back into the table, which must therefore stay usable while it is being cleared.
 */
#include "engine/core/ServiceTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string>& Gone() {
    static std::vector<std::string> gone;
    return gone;
}

struct First {
    int value = 0;
    ~First() { Gone().push_back("first"); }
};
struct Second {
    ~Second() { Gone().push_back("second"); }
};

/// Reads another entry while it is destroyed, as a service that says goodbye to the bus does.
struct Watcher {
    ServiceTable* table = nullptr;
    ~Watcher() {
        First* first = table->Find<First>();
        Gone().push_back(first != nullptr ? "watcher saw first=" + std::to_string(first->value)
                                          : "watcher saw none");
    }
};

class ServiceTableTest : public ::testing::Test {
protected:
    void SetUp() override { Gone().clear(); }
};

TEST_F(ServiceTableTest, AnEntryIsMadeOnFirstUseAndThenTheSameOne) {
    ServiceTable table;
    EXPECT_EQ(table.Find<First>(), nullptr);
    First& made = table.Get<First>();
    made.value = 4;
    EXPECT_EQ(&table.Get<First>(), &made);
    EXPECT_EQ(table.Find<First>()->value, 4);
    EXPECT_EQ(table.size(), 1u);
}

TEST_F(ServiceTableTest, ClearDestroysTheNewestFirstAndADestructorStillFindsOlderEntries) {
    {
        // The inner scope ends the table before the last check, so its destructor runs on an
        // already cleared table.
        ServiceTable table;
        table.Get<First>().value = 7;
        table.Get<Second>();
        // Made last, so destroyed first, while First still exists with its value of 7.
        table.Get<Watcher>().table = &table;
        table.Clear();
        EXPECT_EQ(table.size(), 0u);
        EXPECT_EQ(Gone(), (std::vector<std::string>{"watcher saw first=7", "second", "first"}));
    }
    EXPECT_EQ(Gone().size(), 3u) << "nothing is destroyed twice";
}

TEST_F(ServiceTableTest, AnEntryADestructorMakesIsDestroyedInTurn) {
    struct Maker {
        ServiceTable* table = nullptr;
        // Adds an entry while Clear is running, so Clear has to go on until nothing is left.
        ~Maker() { table->Get<Second>(); }
    };
    ServiceTable table;
    table.Get<Maker>().table = &table;
    table.Clear();
    EXPECT_EQ(Gone(), (std::vector<std::string>{"second"}));
    EXPECT_EQ(table.size(), 0u);
}

TEST_F(ServiceTableTest, SetReplacesTheEntryAndDestroysTheOldOne) {
    ServiceTable table;
    First& old = table.Get<First>();
    old.value = 1;
    auto replacement = std::make_unique<First>();
    replacement->value = 2;
    First& now = table.Set(std::move(replacement));
    // Only the old entry has died: the replacement was moved in, not copied. From here on the
    // reference to the old one dangles.
    EXPECT_EQ(Gone(), (std::vector<std::string>{"first"}));
    EXPECT_EQ(&table.Get<First>(), &now);
    EXPECT_EQ(table.Get<First>().value, 2);
    EXPECT_EQ(table.size(), 1u);
    table.Remove<First>();
    EXPECT_EQ(table.Find<First>(), nullptr);
}

}  // namespace
}  // namespace engine
