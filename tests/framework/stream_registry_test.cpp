/*
 * Checks the registry that maps a 16-bit id to a streamable type. Put writes the object's
 * registered id low byte first and then whatever its Store writes. Get reads the id, builds the
 * registered type from its stream constructor and returns it owned, or returns null. The fixture
 * registers three types before each test, so every test starts with ids 901 to 903 taken. The
 * tests cover round trips by dynamic type, the null object, unknown ids, short records, a wrong
 * requested type, runaway nesting, and the fatal errors for conflicting registrations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/streams/memory_stream.h"
#include "framework/streams/streamable.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Pair : TStreamable {
    Pair(uint16_t a, uint8_t b) : A(a), B(b) {}
    // Reads the fields in the order Store writes them, A as two bytes and then B as one; Get calls
    // this constructor when it meets id 901.
    explicit Pair(TStream& s) : A(s.ReadU16()), B(s.ReadU8()) {}
    void Store(TStream& s) const override {
        s.WriteU16(A);
        s.WriteU8(B);
    }
    uint16_t A = 0;
    uint8_t B = 0;
};

// Registered under its own id, but its record is its base's.
struct PairKind : Pair {
    using Pair::Pair;
};

struct Unregistered : Pair {
    using Pair::Pair;
};

// Holds one nested object, so a stream can nest them as deep as it likes.
struct Box : TStreamable {
    Box() = default;
    // Get recurses into the registry here, so each Box on the stream adds one level of nesting; a
    // null Inner is stored as the id 0 alone.
    explicit Box(TStream& s) : Inner(s.Get()) {}
    void Store(TStream& s) const override { s.Put(Inner.get()); }
    std::unique_ptr<TStreamable> Inner;
};

class Registry : public ::testing::Test {
protected:
    // Runs before every test, so registering the same type under the same id again must not fail;
    // the second test relies on this.
    void SetUp() override {
        RegisterType<Pair>(901);
        RegisterType<PairKind>(902);
        RegisterType<Box>(903);
    }
};

TEST_F(Registry, PutWritesIdThenRecordAndGetRebuildsByDynamicType) {
    TMemoryStream s;
    Pair p(0x0102, 7);
    PairKind k(5, 6);
    s.Put(&p);
    s.Put(&k);
    s.Put(nullptr);
    // 901 is 0x0385, written low byte first as 0x85, 0x03, then A = 0x0102 as 0x02, 0x01 and B as
    // 7. PairKind gets 902 (0x86, 0x03) followed by Pair's record 5, 0, 6. The null object is the
    // id 0 alone.
    EXPECT_EQ(s.Bytes(), (Bytes{0x85, 0x03, 0x02, 0x01, 7, 0x86, 0x03, 5, 0, 6, 0, 0}));

    s.Seek(0);
    auto first = s.GetAs<Pair>();
    ASSERT_TRUE(first);
    const TStreamable& firstRef = *first;
    // typeid of a reference gives the dynamic type, which is why the pointer is bound to a base
    // reference first.
    EXPECT_EQ(typeid(firstRef), typeid(Pair));
    EXPECT_EQ(first->A, 0x0102);
    auto second = s.Get();
    ASSERT_TRUE(second);
    const TStreamable& secondRef = *second;
    // PairKind's bytes after its id are a Pair record, yet the id alone makes Get rebuild a
    // PairKind.
    EXPECT_EQ(typeid(secondRef), typeid(PairKind));
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.Status, stOk);
}

TEST_F(Registry, RegisteringTheSameTypeAgainIsHarmless) {
    RegisterType<Pair>(901);
    EXPECT_EQ(RegisteredId(Pair(0, 0)), 901);
}

TEST_F(Registry, UnregisteredPutSetsPutErrorAndWritesNothing) {
    TMemoryStream s;
    Unregistered u(1, 2);
    s.Put(&u);
    EXPECT_EQ(s.Status, stPutError);
    EXPECT_TRUE(s.Bytes().empty());
}

TEST_F(Registry, UnknownIdSetsGetErrorAndAnswersNoObject) {
    // 0x39, 0x30 read low byte first is 0x3039; ErrorInfo carries that id so the caller can tell
    // which type was unknown.
    TMemoryStream s(Bytes{0x39, 0x30, 1, 2, 3});  // id 12345
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.Status, stGetError);
    EXPECT_EQ(uint16_t(s.ErrorInfo), 12345);
}

TEST_F(Registry, RecordCutShortAnswersNoObject) {
    // The id is Pair's 901, but only one of A's two bytes follows, so the stream runs dry inside
    // the record.
    TMemoryStream s(Bytes{0x85, 0x03, 0x02});
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.Status, stReadError);
}

TEST_F(Registry, GetAsOfAnotherTypeDisposesTheObject) {
    // A PairKind record (A = 1, B = 2) is read whole, but it is not a Box, so GetAs drops it and
    // reports a get error rather than a read error.
    TMemoryStream s(Bytes{0x86, 0x03, 1, 0, 2});
    EXPECT_EQ(s.GetAs<Box>(), nullptr);
    EXPECT_EQ(s.Status, stGetError);
}

TEST_F(Registry, NestingIsBoundedOnDamagedStreams) {
    Bytes nested;
    // Each Box's Store puts its Inner, so a run of 903 ids is a Box in a Box without end. The
    // status is a get error, not a read error, so the depth limit stops the reading before the
    // 20000 bytes run out.
    for (int i = 0; i < 10000; ++i) nested.insert(nested.end(), {0x87, 0x03});  // Box in a Box...
    TMemoryStream s(nested);
    EXPECT_EQ(s.Get(), nullptr);
    EXPECT_EQ(s.Status, stGetError);

    // A sensible depth still works.
    Box outer;
    outer.Inner = std::make_unique<Box>();
    static_cast<Box&>(*outer.Inner).Inner = std::make_unique<Pair>(3, 4);
    TMemoryStream t;
    t.Put(&outer);
    t.Seek(0);
    auto back = t.GetAs<Box>();
    ASSERT_TRUE(back);
    auto* inner = dynamic_cast<Box*>(back->Inner.get());
    ASSERT_TRUE(inner);
    // The Pair two levels down comes back with B = 4, so each level's record was read in order.
    EXPECT_EQ(dynamic_cast<Pair*>(inner->Inner.get())->B, 4);
}

using RegistryDeathTest = Registry;

TEST_F(RegistryDeathTest, ConflictingRegistrationsStopTheProgram) {
    // Each call runs in a child process that must end with the given text. The three cases are
    // another type on a taken id, a second id for a registered type, and id 0, which Get answers
    // with the null object.
    EXPECT_DEATH(RegisterType<Unregistered>(901), "id already taken");
    EXPECT_DEATH(RegisterType<Pair>(904), "type already registered");
    EXPECT_DEATH(RegisterType<Unregistered>(0), "no object");
}

}  // namespace
