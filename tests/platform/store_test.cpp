// The record store against a real database, an SQLite file or a database
// of its own on the test server (support/test_store.h): round trips with gap
// bytes, key orders, scans, auto-numbers, the cascade, failed writes,
// transactions and two connections on one database.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>
#include <tuple>

#include "platform/store/backend.h"
#include "platform/store/store.h"
#include "support/temp_dir.h"
#include "support/test_store.h"

using namespace vtl;
using namespace vtl::store;

namespace {

struct Order : RecordBase {
    ULong OrderID = 0;
    Text<15> Number;
    ULong VendorID = 0;
    Gap<6> gap1{};
    Money Amount;
    Quantity Qty;
    double Rate = 0;
    Date Issued;
    Time At;
    Byte Closed = 0;
    Text<15> SortNumber;
    enum Key { KeyOrderID, KeyNumber, KeyVendorID, KeyClosedNumber, KeySortNumber, KeyIssued };
    static const RecordInfo& info();
};

struct Line : RecordBase {
    ULong OrderID = 0;
    ULong LineID = 0;
    Text<30> Description;
    enum Key { KeyOrderID, KeyLineID };
    static const RecordInfo& info();
};

struct Vendor : RecordBase {
    Text<10> Code;
    Text<40> Name;
    enum Key { KeyCode, KeyName };
    static const RecordInfo& info();
};

const RecordInfo& Order::info() {
    static const RecordInfo i{"Orders",
                              "ORD",
                              {field<&Order::OrderID>("OrderID"), field<&Order::Number>("Number"),
                               field<&Order::VendorID>("VendorID"), field<&Order::gap1>("gap1"),
                               field<&Order::Amount>("Amount"), field<&Order::Qty>("Qty"), field<&Order::Rate>("Rate"),
                               field<&Order::Issued>("Issued"), field<&Order::At>("At"),
                               field<&Order::Closed>("Closed"), field<&Order::SortNumber>("SortNumber")},
                              {{"KeyOrderID", {"OrderID"}, true},
                               {"KeyNumber", {"Number"}},
                               {"KeyVendorID", {"VendorID"}},
                               {"KeyClosedNumber", {"Closed", "Number"}},
                               {"KeySortNumber", {"SortNumber"}},
                               {"KeyIssued", {"Issued"}}},
                              "OrderID",
                              "OrderID",
                              {{"Lines", "OrderID", "OrderID"}}};
    return i;
}

const RecordInfo& Line::info() {
    static const RecordInfo i{"Lines",
                              "LIN",
                              {field<&Line::OrderID>("OrderID"), field<&Line::LineID>("LineID"),
                               field<&Line::Description>("Description")},
                              {{"KeyOrderID", {"OrderID"}}, {"KeyLineID", {"LineID"}, true}},
                              "LineID",
                              "LineID",
                              {}};
    return i;
}

const RecordInfo& Vendor::info() {
    static const RecordInfo i{"Vendors",
                              "VEN",
                              {field<&Vendor::Code>("Code"), field<&Vendor::Name>("Name")},
                              {{"KeyCode", {"Code"}, true}, {"KeyName", {"Name"}, false, true}},
                              "",
                              "",
                              {}};
    return i;
}

const Schema& testSchema() {
    static const Schema s{{&Order::info(), &Line::info(), &Vendor::info()},
                          {{1, "create the files", [](Store& st) {
                                for (auto* r : st.schema().records)
                                    if (!st.createTable(*r) || !st.createIndexes(*r)) return false;
                                return true;
                            }}}};
    return s;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        where = test::onServer() ? server.address() : dir.file("test.db");
        std::string err;
        store = Store::open(where, testSchema(), {true, false}, err);
        ASSERT_TRUE(store) << err;
    }
    bool onServer() const { return test::onServer(); }
    Order order(const char* number, ULong vendor, Byte closed = 0) {
        Order o;
        o.Number = number;
        o.VendorID = vendor;
        o.Closed = closed;
        o.SortNumber = closed ? "" : number;
        EXPECT_TRUE(Table<Order>(*store).insert(o));
        return o;
    }
    template <class R>
    std::vector<std::string> numbers(Cursor<R> c) {
        std::vector<std::string> out;
        R r;
        while (c.next(r)) out.push_back(r.Number.clip());
        return out;
    }
    test::TempDir dir;
    test::ServerDatabase server;
    std::string where;  // the file or the server's database
    std::unique_ptr<Store> store;
};

TEST_F(StoreTest, RecordRoundTripsWithGapBytesAndAllTypes) {
    Table<Order> t(*store);
    Order o;
    o.Number = "PO-1001";
    o.VendorID = 70000;
    o.gap1 = {1, 2, 3, 0, 255, 7};
    o.Amount = Money::fromRaw(-123456);
    o.Qty = *Quantity::parse("12.3456");
    o.Rate = 8.25;
    o.Issued = Date::fromYmd(2026, 12, 8);
    o.At = Time::fromHms(17, 30);
    ASSERT_TRUE(t.insert(o));
    EXPECT_EQ(o.OrderID, 1u);

    Order back;
    back.OrderID = 1;
    ASSERT_TRUE(t.fetch(Order::KeyOrderID, back));
    EXPECT_EQ(back.Number, "PO-1001");
    EXPECT_EQ(back.gap1, o.gap1);
    EXPECT_EQ(back.Amount.toString(), "-1234.56");
    EXPECT_EQ(back.Qty.toString(), "12.3456");
    EXPECT_DOUBLE_EQ(back.Rate, 8.25);
    EXPECT_EQ(back.Issued, o.Issued);
    EXPECT_EQ(back.At, o.At);

    // A rewrite of other fields leaves the gap bytes as they were.
    back.Number = "PO-1002";
    ASSERT_TRUE(t.update(back));
    Order again;
    again.OrderID = 1;
    ASSERT_TRUE(t.fetch(Order::KeyOrderID, again));
    EXPECT_EQ(again.Number, "PO-1002");
    EXPECT_EQ(again.gap1, o.gap1);
}

TEST_F(StoreTest, TextsWithQuotesAndSqlAreValuesInEveryStatement) {
    // Every statement binds its values: what a record holds is never read
    // as SQL, whichever operation carries it.
    // (Each fits the 15 characters of the number.)
    const std::vector<std::string> hostile{"O'Brien", "x');DROP TABLE", "\"quoted\"", "a\" OR \"1\"=\"1",
                                           "%_*?[", "1;DELETE Lines"};
    Table<Order> orders(*store);
    Table<Line> lines(*store);
    for (const std::string& text : hostile) {
        Order o = order(text.c_str(), 9);
        Line l;
        l.OrderID = o.OrderID;
        l.Description = text;
        ASSERT_TRUE(lines.insert(l)) << text;
    }
    for (const std::string& text : hostile) {
        Order o;
        o.Number = text;
        ASSERT_TRUE(orders.fetch(Order::KeyNumber, o)) << text;
        EXPECT_EQ(o.Number.clip(), text);
        EXPECT_EQ(numbers(orders.scan(Order::KeyNumber, o, {false, 1, false})), std::vector<std::string>{text})
            << "positioned at the value and held to it";
        std::vector<std::string> seen;
        std::string err;
        ASSERT_TRUE(store->project(Order::info(), Order::KeyNumber,
                                   {{"Number", "=", {Value::Type::Text, 0, 0, text}}}, {"Number"},
                                   [&](const std::vector<Value>& v) { seen.push_back(v[0].s); }, err))
            << err;
        EXPECT_EQ(seen, std::vector<std::string>{text});
        o.SortNumber = text + "'";
        ASSERT_TRUE(orders.update(o));
    }
    EXPECT_EQ(orders.count(), static_cast<std::int64_t>(hostile.size()));
    Order gone;
    gone.Number = hostile[1];
    ASSERT_TRUE(orders.fetch(Order::KeyNumber, gone));
    ASSERT_TRUE(orders.removeCascade(gone));
    EXPECT_EQ(orders.count(), static_cast<std::int64_t>(hostile.size()) - 1);
    EXPECT_EQ(lines.count(), static_cast<std::int64_t>(hostile.size()) - 1) << "only its own line went with it";
}

TEST_F(StoreTest, GapBytesWrittenByAnotherProgramSurviveARewrite) {
    Order o = order("A", 1);
    ASSERT_TRUE(store->exec(onServer() ? "UPDATE \"Orders\" SET gap1 = '\\xDEADBEEF0102'::bytea"
                                        : "UPDATE Orders SET gap1 = x'DEADBEEF0102'"))
        << store->lastError();
    Table<Order> t(*store);
    Order r;
    r.OrderID = o.OrderID;
    ASSERT_TRUE(t.fetch(Order::KeyOrderID, r));
    r.Amount = Money(5);
    ASSERT_TRUE(t.update(r));
    auto st = store->backend().prepare(onServer() ? "SELECT upper(encode(gap1, 'hex')) FROM \"Orders\""
                                                  : "SELECT hex(gap1) FROM Orders");
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->text(0), "DEADBEEF0102");
}

TEST_F(StoreTest, AutoNumberIsOneMoreThanTheHighestAndKeepsAGivenNumber) {
    Table<Order> t(*store);
    Order a = order("A", 1);
    Order b;
    b.OrderID = 40;
    ASSERT_TRUE(t.insert(b));
    Order c = order("C", 1);
    EXPECT_EQ(a.OrderID, 1u);
    EXPECT_EQ(b.OrderID, 40u);
    EXPECT_EQ(c.OrderID, 41u);
    // Deleting the highest frees its number again, as a file numbered by its
    // highest record does.
    ASSERT_TRUE(t.remove(c));
    Order d = order("D", 1);
    EXPECT_EQ(d.OrderID, 41u);
}

TEST_F(StoreTest, BlankSortNumbersComeFirstAndEqualValuesKeepInsertOrder) {
    order("200", 5);
    order("100", 5, 1);
    order("300", 2);
    order("150", 5, 1);
    Table<Order> t(*store);
    std::vector<ULong> ids;
    Order r;
    for (auto c = t.all(Order::KeySortNumber); c.next(r);) ids.push_back(r.OrderID);
    EXPECT_EQ(ids, (std::vector<ULong>{2, 4, 1, 3}));

    std::vector<std::string> byVendor;
    for (auto c = t.all(Order::KeyVendorID); c.next(r);) byVendor.push_back(r.Number.clip());
    EXPECT_EQ(byVendor, (std::vector<std::string>{"300", "200", "100", "150"}));
}

TEST_F(StoreTest, ScanPositionsAndStopsWhenTheLeadingComponentChanges) {
    order("P1", 1);
    order("P3", 1);
    order("P2", 1, 1);
    order("P0", 1, 1);
    order("P5", 1);
    Table<Order> t(*store);
    Order pos;
    pos.Closed = 0;
    pos.Number = "P2";
    EXPECT_EQ(numbers(t.scan(Order::KeyClosedNumber, pos, {false, 1, false})),
              (std::vector<std::string>{"P3", "P5"}));
    EXPECT_EQ(numbers(t.scan(Order::KeyClosedNumber, pos, {true, 1, false})),
              (std::vector<std::string>{"P1", "P3", "P5"}));
    EXPECT_EQ(numbers(t.scan(Order::KeyClosedNumber, pos, {false, 1, true})), (std::vector<std::string>{"P1"}));
    pos.Closed = 1;
    pos.Number = "";
    EXPECT_EQ(numbers(t.scan(Order::KeyClosedNumber, pos, {false, 1, false})),
              (std::vector<std::string>{"P0", "P2"}));
    EXPECT_EQ(numbers(t.all(Order::KeyClosedNumber, true)),
              (std::vector<std::string>{"P2", "P0", "P5", "P3", "P1"}));
    EXPECT_EQ(t.count(Order::KeyClosedNumber, pos, 1), 2);
}

TEST_F(StoreTest, LongScansCrossBatchesWithoutLosingOrRepeatingRecords) {
    Table<Order> t(*store);
    {
        Transaction tx(*store);
        for (int i = 0; i < 1500; ++i) {
            Order o;
            o.Number = std::to_string(10000 + (i * 7919) % 1500);
            o.VendorID = static_cast<ULong>(i % 3);
            ASSERT_TRUE(t.insert(o));
        }
        ASSERT_TRUE(tx.commit());
    }
    Order r, prev;
    int n = 0;
    for (auto c = t.all(Order::KeyVendorID); c.next(r); ++n) {
        if (n) { EXPECT_TRUE(prev.VendorID < r.VendorID || (prev.VendorID == r.VendorID && prev.OrderID < r.OrderID)); }
        prev = r;
    }
    EXPECT_EQ(n, 1500);
    // Rewriting the records being read, including a key field that moves a
    // record behind the scan's position, neither repeats nor skips one.
    n = 0;
    for (auto c = t.all(Order::KeyNumber); c.next(r); ++n) {
        r.Number = "0" + r.Number.clip();
        r.VendorID += 10;
        ASSERT_TRUE(t.update(r));
    }
    EXPECT_EQ(n, 1500);
}

TEST_F(StoreTest, NoCaseKeysOrderAndFetchWithoutRegardToCase) {
    Table<Vendor> t(*store);
    for (auto [code, name] : {std::pair{"B", "beta Supply"}, {"A", "Acme Lumber"}, {"C", "Cascade"}}) {
        Vendor v;
        v.Code = code;
        v.Name = name;
        ASSERT_TRUE(t.insert(v));
    }
    std::vector<std::string> names;
    Vendor v;
    for (auto c = t.all(Vendor::KeyName); c.next(v);) names.push_back(v.Name.clip());
    EXPECT_EQ(names, (std::vector<std::string>{"Acme Lumber", "beta Supply", "Cascade"}));
    Vendor pos;
    pos.Name = "BE";
    auto c = t.scan(Vendor::KeyName, pos);
    ASSERT_TRUE(c.next(v));
    EXPECT_EQ(v.Code, "B");
    Vendor k;
    k.Code = "C";
    ASSERT_TRUE(t.fetch(Vendor::KeyCode, k));
    EXPECT_EQ(k.Name, "Cascade");
    k.Code = "X";
    EXPECT_FALSE(t.fetch(Vendor::KeyCode, k));
}

TEST_F(StoreTest, CascadeDeletesTheOrdersLinesOnly) {
    Table<Line> lines(*store);
    Order a = order("A", 1);
    Order b = order("B", 1);
    for (ULong owner : {a.OrderID, a.OrderID, b.OrderID}) {
        Line l;
        l.OrderID = owner;
        ASSERT_TRUE(lines.insert(l));
    }
    Table<Order> orders(*store);
    Order plain = order("C", 1);
    Line l;
    l.OrderID = plain.OrderID;
    ASSERT_TRUE(lines.insert(l));
    ASSERT_TRUE(orders.remove(plain));  // without the relation
    EXPECT_EQ(lines.count(), 4);
    ASSERT_TRUE(orders.removeCascade(a));
    EXPECT_EQ(lines.count(), 2);
    EXPECT_EQ(orders.count(), 1);
}

TEST_F(StoreTest, AFailedWriteReportsTheDatabaseTextAndTheOperationAndTheNextWriteSucceeds) {
    test::refuseWrites(*store, "Orders", "UPDATE", "Record is locked by another user", "new.\"Number\" = 'BAD'");
    Table<Order> t(*store);
    Order o = order("OK", 1);
    o.Number = "BAD";
    Status s = t.update(o);
    EXPECT_FALSE(s);
    EXPECT_EQ(s.message, "Record is locked by another user Saving Orders");
    o.Number = "FINE";
    EXPECT_TRUE(t.update(o));
    Order dup;
    dup.OrderID = o.OrderID;
    s = t.insert(dup);
    EXPECT_EQ(s.message, onServer() ? "duplicate key value violates unique constraint \"Orders_KeyOrderID\" Inserting Orders"
                                    : "UNIQUE constraint failed: Orders.OrderID Inserting Orders");
    EXPECT_TRUE(t.remove(o));
    s = t.remove(o);
    EXPECT_EQ(s.message, "Record no longer exists Deleting Orders");
}

TEST_F(StoreTest, ATransactionRollsBackUnlessCommitted) {
    Table<Order> t(*store);
    {
        Transaction tx(*store);
        order("gone", 1);
        {
            Transaction inner(*store);
            order("inner", 1);
            ASSERT_TRUE(inner.commit());
        }
    }
    EXPECT_EQ(t.count(), 0);
    {
        Transaction tx(*store);
        order("kept", 1);
        {
            Transaction inner(*store);
            order("dropped", 1);
        }
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(numbers(t.all(Order::KeyNumber)), (std::vector<std::string>{"kept"}));
}

TEST_F(StoreTest, OpeningRefusesNewerSchemasAndFilesThatAreNotDatabases) {
    ASSERT_TRUE(store->backend().setSchemaVersion(99));
    store.reset();
    std::string err;
    EXPECT_FALSE(Store::open(where, testSchema(), {}, err));
    EXPECT_NE(err.find("newer version (99)"), std::string::npos) << err;
    EXPECT_EQ(err.find(where + ": "), 0u) << err;

    dir.write("junk.db", std::string(4096, 'x'));
    EXPECT_FALSE(Store::open(dir.file("junk.db"), testSchema(), {}, err));
    EXPECT_NE(err.find("not a database"), std::string::npos) << err;
    EXPECT_EQ(dir.read("junk.db"), std::string(4096, 'x'));

    EXPECT_FALSE(Store::open(dir.file("missing.db"), testSchema(), {}, err));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.db")));
}

TEST_F(StoreTest, OlderDatabasesGainNewColumnsThroughTheirMigration) {
    store.reset();
    static RecordInfo grown = Vendor::info();
    struct Wide : Vendor {
        Text<20> Phone;
    };
    static const Schema v2{{&grown},
                           {testSchema().migrations[0],
                            {2, "vendor phone", [](Store& st) { return st.addMissingColumns(grown); }}}};
    grown.fields.push_back(field<&Wide::Phone>("Phone"));
    std::string err;
    auto s = Store::open(where, v2, {}, err);
    ASSERT_TRUE(s) << err;
    EXPECT_EQ(s->schemaVersion(), 2);
    const auto columns = s->backend().columns("Vendors");
    EXPECT_EQ(std::count(columns.begin(), columns.end(), "Phone"), 1);
}

// Two users number purchase orders at once: each reads the counter and
// writes it back one higher inside a waiting transaction, so no number is
// given twice.
TEST_F(StoreTest, TwoConnectionsSerializeReadThenIncrement) {
    Table<Order> t(*store);
    Order counter = order("counter", 0);
    std::string err;
    auto other = Store::open(where, testSchema(), {}, err);
    ASSERT_TRUE(other) << err;
    std::vector<ULong> taken[2];
    auto worker = [&](Store* s, std::vector<ULong>* out) {
        Table<Order> tab(*s);
        for (int i = 0; i < 200; ++i) {
            Transaction tx(*s);
            ASSERT_TRUE(tx.status()) << tx.status().message;
            Order c;
            c.OrderID = counter.OrderID;
            ASSERT_TRUE(tab.fetch(Order::KeyOrderID, c));
            out->push_back(c.VendorID);
            c.VendorID += 1;
            ASSERT_TRUE(tab.update(c));
            ASSERT_TRUE(tx.commit());
        }
    };
    std::thread a(worker, store.get(), &taken[0]);
    std::thread b(worker, other.get(), &taken[1]);
    a.join();
    b.join();
    std::vector<ULong> all = taken[0];
    all.insert(all.end(), taken[1].begin(), taken[1].end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), 400u);
    EXPECT_EQ(all.back(), 399u);
}

}  // namespace

namespace {

TEST_F(StoreTest, ProjectionsReadChosenFieldsFilteredAndOrdered) {
    order("B", 7);
    order("A", 5, 1);
    order("C", 5);
    std::vector<std::string> seen;
    std::string err;
    ASSERT_TRUE(store->project(Order::info(), Order::KeyNumber, {{"Closed", "=", {Value::Type::Int, 0, 0, {}}}},
                               {"Number", "VendorID"},
                               [&](const std::vector<Value>& v) { seen.push_back(v[0].s + ":" + std::to_string(v[1].i)); },
                               err))
        << err;
    EXPECT_EQ(seen, (std::vector<std::string>{"B:7", "C:5"}));
    seen.clear();
    ASSERT_TRUE(store->project(Order::info(), -1, {}, {"Number"},
                               [&](const std::vector<Value>& v) { seen.push_back(v[0].s); }, err,
                               {{"VendorID", true}}));
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_FALSE(store->project(Order::info(), -1, {}, {"Nope"}, [](const std::vector<Value>&) {}, err));
    EXPECT_FALSE(store->project(Order::info(), -1, {{"Number", "; DROP", {}}}, {"Number"},
                                [](const std::vector<Value>&) {}, err));
}

TEST_F(StoreTest, ProjectedRowsAreReadInPlaceFilteredAndOrdered) {
    Table<Order> orders(*store);
    for (auto [number, vendor, amount, rate, closed] :
         {std::tuple{"B", 7u, "12.34", 0.25, 0}, {"A", 5u, "-3.00", 1.5, 0}, {"C", 5u, "1.00", 2.0, 1}}) {
        Order o;
        o.Number = number;
        o.VendorID = vendor;
        o.Amount = *Money::parse(amount);
        o.Rate = rate;
        o.Closed = static_cast<Byte>(closed);
        if (std::string(number) == "B") o.Issued = Date::fromYmd(2026, 3, 4);
        ASSERT_TRUE(orders.insert(o));
    }
    std::vector<std::string> seen;
    std::string err;
    ASSERT_TRUE(store->projectRows(Order::info(), Order::KeyNumber, {{"Closed", "=", {Value::Type::Int, 0, 0, {}}}},
                                   {"Number", "VendorID", "Amount", "Rate", "Issued"},
                                   [&](const Row& r) {
                                       seen.push_back(std::string(r.text(0)) + ":" + std::to_string(r.integer(1)) + ":" +
                                                      std::to_string(r.integer(2)) + ":" + std::to_string(r.real(3)) +
                                                      ":" + (r.isNull(4) ? "-" : std::string(r.text(4))));
                                   },
                                   err))
        << err;
    EXPECT_EQ(seen, (std::vector<std::string>{"A:5:-300:1.500000:-", "B:7:1234:0.250000:2026-03-04"}));
    // Whole numbers read as reals, in the order of chosen fields.
    seen.clear();
    ASSERT_TRUE(store->projectRows(Order::info(), -1, {}, {"Number", "VendorID"},
                                   [&](const Row& r) { seen.push_back(std::string(r.text(0)) + std::to_string(r.real(1))); },
                                   err, {{"VendorID", true}}));
    EXPECT_EQ(seen, (std::vector<std::string>{"B7.000000", "A5.000000", "C5.000000"}));
    EXPECT_FALSE(store->projectRows(Order::info(), -1, {}, {"Nope"}, [](const Row&) {}, err));
    EXPECT_EQ(err, "no field Nope in Orders");
}

TEST_F(StoreTest, JoinsPairEachParentWithItsChildren) {
    Order a = order("A", 1);
    Order b = order("B", 1, 1);
    Order c = order("C", 1);
    Table<Line> lines(*store);
    for (auto [owner, text] : {std::pair{a.OrderID, "a1"}, {b.OrderID, "b1"}, {a.OrderID, "a2"}}) {
        Line l;
        l.OrderID = owner;
        l.Description = text;
        ASSERT_TRUE(lines.insert(l));
    }
    JoinSpec j;
    j.parent = &Order::info();
    j.parentKey = Order::KeyNumber;
    j.parentFilter = {{"Closed", "<", {Value::Type::Int, 1, 0, {}}}};
    j.parentFields = {"Number"};
    j.child = &Line::info();
    j.parentLink = "OrderID";
    j.childLink = "OrderID";
    j.childFields = {"Description"};
    std::vector<std::string> seen;
    std::string err;
    ASSERT_TRUE(store->join(j, [&](const std::vector<Value>& p, const std::vector<Value>& ch) {
        seen.push_back(p[0].s + "/" + (ch[0].type == Value::Type::Null ? "-" : ch[0].s));
    }, err)) << err;
    EXPECT_EQ(seen, (std::vector<std::string>{"A/a1", "A/a2"}));
    seen.clear();
    j.keepChildless = true;
    ASSERT_TRUE(store->join(j, [&](const std::vector<Value>& p, const std::vector<Value>& ch) {
        seen.push_back(p[0].s + "/" + (ch[0].type == Value::Type::Null ? "-" : ch[0].s));
    }, err));
    EXPECT_EQ(seen, (std::vector<std::string>{"A/a1", "A/a2", "C/-"}));
}

TEST_F(StoreTest, AJoinsChildFilterDropsChildrenButKeepsTheirParentWhenAsked) {
    Order a = order("A", 1);
    Order b = order("B", 1, 1);
    order("C", 1);
    Table<Line> lines(*store);
    for (auto [owner, text] : {std::pair{a.OrderID, "a1"}, {b.OrderID, "b1"}, {a.OrderID, "a2"}}) {
        Line l;
        l.OrderID = owner;
        l.Description = text;
        ASSERT_TRUE(lines.insert(l));
    }
    JoinSpec j;
    j.parent = &Order::info();
    j.parentKey = Order::KeyNumber;
    j.parentFilter = {{"Closed", "<", {Value::Type::Int, 1, 0, {}}}};
    j.parentFields = {"Number"};
    j.child = &Line::info();
    j.parentLink = "OrderID";
    j.childLink = "OrderID";
    j.childFilter = {{"Description", "<>", {Value::Type::Text, 0, 0, "a2"}}};
    j.childFields = {"Description"};
    std::vector<std::string> seen;
    std::string err;
    auto visit = [&](const std::vector<Value>& p, const std::vector<Value>& ch) {
        seen.push_back(p[0].s + "/" + (ch[0].type == Value::Type::Null ? "-" : ch[0].s));
    };
    ASSERT_TRUE(store->join(j, visit, err)) << err;
    EXPECT_EQ(seen, (std::vector<std::string>{"A/a1"}));
    seen.clear();
    j.keepChildless = true;
    ASSERT_TRUE(store->join(j, visit, err)) << err;
    EXPECT_EQ(seen, (std::vector<std::string>{"A/a1", "C/-"}));
    // Only the closed order's line passes: the open orders stay, childless.
    seen.clear();
    j.childFilter = {{"Description", "=", {Value::Type::Text, 0, 0, "b1"}}};
    ASSERT_TRUE(store->join(j, visit, err)) << err;
    EXPECT_EQ(seen, (std::vector<std::string>{"A/-", "C/-"}));
    seen.clear();
    j.keepChildless = false;
    ASSERT_TRUE(store->join(j, visit, err)) << err;
    EXPECT_TRUE(seen.empty());
    j.childFilter = {{"Nope", "=", {Value::Type::Int, 1, 0, {}}}};
    EXPECT_FALSE(store->join(j, visit, err));
}

TEST_F(StoreTest, AJoinLeftToFindChildrenInAnyOrderStillKeepsTheParentsInKeyOrder) {
    Order b = order("B", 1);
    Order a = order("A", 1);
    Table<Line> lines(*store);
    for (auto [owner, text] : {std::pair{b.OrderID, "b1"}, {a.OrderID, "a1"}, {b.OrderID, "b2"}, {a.OrderID, "a2"},
                               {b.OrderID, "b3"}}) {
        Line l;
        l.OrderID = owner;
        l.Description = text;
        ASSERT_TRUE(lines.insert(l));
    }
    JoinSpec j;
    j.parent = &Order::info();
    j.parentKey = Order::KeyNumber;
    j.parentFields = {"Number"};
    j.child = &Line::info();
    j.parentLink = "OrderID";
    j.childLink = "OrderID";
    j.childFields = {"Description"};
    j.orderChildren = false;
    std::vector<std::string> parents;
    std::map<std::string, std::multiset<std::string>> children;
    std::string err;
    ASSERT_TRUE(store->join(j, [&](const std::vector<Value>& p, const std::vector<Value>& ch) {
        if (parents.empty() || parents.back() != p[0].s) parents.push_back(p[0].s);
        children[p[0].s].insert(ch[0].s);
    }, err)) << err;
    EXPECT_EQ(parents, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(children["A"], (std::multiset<std::string>{"a1", "a2"}));
    EXPECT_EQ(children["B"], (std::multiset<std::string>{"b1", "b2", "b3"}));
}

// Inside a write transaction the numbers follow on in memory and are kept
// at its commit: one rolled back with a savepoint is never given again, one
// of a transaction rolled back whole is, and another program numbers on
// from what was committed.
TEST_F(StoreTest, NumbersHandedOutInATransactionAreKeptAtItsCommit) {
    ASSERT_TRUE(store->createNumbersTable());
    Table<Order> t(*store);
    std::vector<ULong> numbers;
    {
        Transaction tx(*store);
        for (int i = 0; i < 3; ++i) numbers.push_back(order("A", 1).OrderID);
        {
            Transaction inner(*store);
            numbers.push_back(order("gone", 1).OrderID);
        }
        numbers.push_back(order("B", 1).OrderID);
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(numbers, (std::vector<ULong>{1, 2, 3, 4, 5}));
    EXPECT_EQ(t.count(), 4);
    Order last;
    last.OrderID = 5;
    ASSERT_TRUE(t.fetch(Order::KeyOrderID, last));
    ASSERT_TRUE(t.remove(last));
    EXPECT_EQ(order("C", 1).OrderID, 6u) << "the number of the deleted highest record is kept";
    {
        Transaction tx(*store);
        EXPECT_EQ(order("dropped", 1).OrderID, 7u);
    }
    EXPECT_EQ(order("D", 1).OrderID, 7u) << "a transaction rolled back whole hands out nothing";
    std::string err;
    auto other = Store::open(where, testSchema(), {}, err);
    ASSERT_TRUE(other) << err;
    std::int64_t next = 0;
    ASSERT_TRUE(Table<Order>(*other).reserveNumber(next));
    EXPECT_EQ(next, 8);
    EXPECT_EQ(order("E", 1).OrderID, 9u);
}

// A store opened read-only (a report, a dump) reads and never writes, on
// either engine.
TEST_F(StoreTest, AStoreOpenedReadOnlyReadsButRefusesToWrite) {
    order("A", 1);
    std::string err;
    auto reader = Store::open(where, testSchema(), {false, true}, err);
    ASSERT_TRUE(reader) << err;
    Table<Order> t(*reader);
    EXPECT_EQ(t.count(), 1);
    Order o;
    o.Number = "B";
    Status s = t.insert(o);
    EXPECT_FALSE(s);
    EXPECT_NE(s.message.find("read"), std::string::npos) << s.message;
    EXPECT_EQ(Table<Order>(*store).count(), 1);
    EXPECT_TRUE(Table<Order>(*store).insert(o));
}

// Decimals are compared and ordered as the amounts they stand for and dates
// as days, whether the engine keeps scaled whole numbers and ISO text or
// NUMERIC and DATE.
TEST_F(StoreTest, DecimalsAndDatesAreComparedAsTheValuesTheyStandFor) {
    Table<Order> orders(*store);
    for (auto [number, amount, day] : {std::tuple{"A", "12.34", 5}, {"B", "-3.00", 0}, {"C", "1.00", 20}, {"D", "0.05", 0}}) {
        Order o;
        o.Number = number;
        o.Amount = *Money::parse(amount);
        if (day) o.Issued = Date::fromYmd(2026, 3, day);
        ASSERT_TRUE(orders.insert(o));
    }
    std::string err;
    auto numbersWhere = [&](std::vector<Condition> filter, std::vector<std::pair<std::string, bool>> orderBy = {}) {
        std::vector<std::string> seen;
        EXPECT_TRUE(store->project(Order::info(), Order::KeyNumber, filter, {"Number", "Amount"},
                                   [&](const std::vector<Value>& v) { seen.push_back(v[0].s + std::to_string(v[1].i)); },
                                   err, orderBy))
            << err;
        return seen;
    };
    const Value dollar{Value::Type::Int, Money(1).raw(), 0, {}};
    EXPECT_EQ(numbersWhere({{"Amount", ">", dollar}}), (std::vector<std::string>{"A1234"}));
    EXPECT_EQ(numbersWhere({{"Amount", ">=", dollar}}), (std::vector<std::string>{"A1234", "C100"}));
    // Written into the statement, for a filtered index.
    EXPECT_EQ(numbersWhere({{"Amount", "<", {Value::Type::Int, 100, 0, {}}, true}}),
              (std::vector<std::string>{"B-300", "D5"}));
    EXPECT_EQ(numbersWhere({}, {{"Amount", true}}), (std::vector<std::string>{"A1234", "C100", "D5", "B-300"}));
    EXPECT_EQ(numbersWhere({{"Issued", ">=", {Value::Type::Text, 0, 0, "2026-03-06"}}}),
              (std::vector<std::string>{"C100"}));
    // No date comes first going forward and last going backward.
    EXPECT_EQ(numbersWhere({}, {{"Issued", false}}), (std::vector<std::string>{"B-300", "D5", "A1234", "C100"}));
    EXPECT_EQ(numbersWhere({}, {{"Issued", true}}), (std::vector<std::string>{"C100", "A1234", "B-300", "D5"}));
    EXPECT_EQ(numbers(orders.all(Order::KeyIssued)), (std::vector<std::string>{"B", "D", "A", "C"}));
    EXPECT_EQ(numbers(orders.all(Order::KeyIssued, true)), (std::vector<std::string>{"C", "A", "D", "B"}));
    Order pos;
    pos.Issued = Date::fromYmd(2026, 3, 6);
    EXPECT_EQ(numbers(orders.scan(Order::KeyIssued, pos)), (std::vector<std::string>{"C"}));
}

// A long read's visitor may read the store itself, as a list that looks up
// each row's vendor does.
TEST_F(StoreTest, AReadsVisitorMayReadTheStoreInTheMiddleOfIt) {
    Table<Order> orders(*store);
    {
        Transaction tx(*store);
        for (int i = 0; i < 300; ++i) {
            Order o;
            o.Number = std::to_string(1000 + i);
            o.VendorID = static_cast<ULong>(i);
            ASSERT_TRUE(orders.insert(o));
        }
        ASSERT_TRUE(tx.commit());
    }
    int visited = 0, found = 0;
    std::string err;
    ASSERT_TRUE(store->projectRows(Order::info(), Order::KeyNumber, {}, {"OrderID", "VendorID"},
                                   [&](const Row& r) {
                                       Order o;
                                       o.OrderID = static_cast<ULong>(r.integer(0));
                                       if (orders.fetch(Order::KeyOrderID, o) && o.VendorID == r.integer(1)) ++found;
                                       EXPECT_EQ(orders.count(), 300);
                                       ++visited;
                                   },
                                   err))
        << err;
    EXPECT_EQ(visited, 300);
    EXPECT_EQ(found, 300);
}

// A reader's snapshot holds still while another program commits, and a
// writer that waits past the store's 5 seconds is told so in the same words
// on every engine, with nothing of its work written.
TEST_F(StoreTest, ASnapshotHoldsStillAndAWriterWaitsFiveSecondsAtMost) {
    Table<Order> orders(*store);
    order("A", 1);
    std::string err;
    auto other = Store::open(where, testSchema(), {}, err);
    ASSERT_TRUE(other) << err;
    {
        ReadTransaction snapshot(*store);
        ASSERT_TRUE(snapshot.status()) << snapshot.status().message;
        EXPECT_EQ(orders.count(), 1);
        Order b;
        b.Number = "B";
        ASSERT_TRUE(Table<Order>(*other).insert(b));
        EXPECT_EQ(orders.count(), 1);
    }
    EXPECT_EQ(orders.count(), 2);

    Transaction held(*other);
    ASSERT_TRUE(held.status()) << held.status().message;
    const auto start = std::chrono::steady_clock::now();
    Order c;
    c.Number = "C";
    Status s = orders.insert(c);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(s.message, "database is locked Inserting Orders");
    EXPECT_GT(waited, 4.5);
    EXPECT_LT(waited, 9.0);
    held.rollback();
    EXPECT_EQ(orders.count(), 2);
    EXPECT_TRUE(orders.insert(c));
}

}  // namespace

// Server addresses are shown without their passwords, and a server that
// cannot be reached is told in one line naming it.
TEST(StoreServer, AddressesNeverShowTheirPasswords) {
    EXPECT_EQ(withoutPassword("postgresql://clerk:s3cret@db.example:5433/acme?sslmode=require"),
              "postgresql://clerk@db.example:5433/acme?sslmode=require");
    EXPECT_EQ(withoutPassword("postgresql:///acme?host=/run/pg&password=s3cret&user=clerk"),
              "postgresql:///acme?host=/run/pg&user=clerk");
    EXPECT_EQ(withoutPassword("postgres://clerk@db/acme"), "postgres://clerk@db/acme");

    const test::TempDir dir;
    const std::string address = "postgresql://clerk:s3cret@/acme?host=" + dir.path() + "/nowhere";
    std::string err;
    EXPECT_FALSE(Store::open(address, testSchema(), {true, false}, err));
    EXPECT_EQ(err.find("postgresql://clerk@/acme?host=" + dir.path() + "/nowhere: cannot connect to the server ("), 0u)
        << err;
    EXPECT_EQ(err.find("s3cret"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), std::string::npos) << err;
}
