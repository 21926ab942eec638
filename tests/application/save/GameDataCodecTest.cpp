/*
 * Tests how the player's record is turned into NRBF bytes and back by GameDataCodec. Round trips
 * start from a record whose fields are off their defaults, and the first and last bytes of the
 * encoding are compared with bytes written by hand. NrbfWriter builds a stream with the same
 * values in another arrangement, which must decode to the same record. The last tests damage a
 * good encoding: wrong shapes and truncations must be refused, and random damage may be refused or
 * accepted but must not crash.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "application/save/GameDataCodec.h"
#include "application/save/NrbfWriter.h"

using Kestrow::GameDataModel;
using namespace Kestrow::Application::Save;

namespace {

// Every stored field set to a distinct value, the unstored ones off their defaults.
GameDataModel distinctRecord() {
    GameDataModel d;
    d.WorldName = "Default";
    // The fraction is one eighth, which a double holds exactly, so the round trip can be compared
    // with plain equality. A detour through a float would lose it.
    d.gold = 123456789.125;
    d.diamond = -42;
    d.level = 37;
    d.playerLevel = 12;
    d.exp = 345;
    d.selBall = 36;
    d.checkInDay = 5;
    d.accuCheckInDay = 6;
    d.nextCheckInTime = 1734000001;
    d.offlineAward = 9.5e12;
    d.nextFlyBuffShowTime = 87.25f;
    // At this size a float moves in steps of 128. The three large times are therefore multiples of
    // 128 (1734000128 = 13546876 * 128) and come back exactly. They lie one step apart, so swapped
    // fields would still show.
    d.nextUpgradeAllShowTime = 1734000128.0f;
    d.mergedCountAcc = 7001;
    d.mergedCount = 19;
    d.goldBuffUseCount = 8;
    d.boosterBuffUseCount = 9;
    d.boosterMoneyLv = 3;
    d.boosterSpeedLv = 0;
    d.discountLv = 2;
    d.mergedUiEnterCount = 11;
    d.nextMergedUiNotify = 1734000256.0f;
    d.bigBallTabCount = 13;
    d.nextBigBallTipNotify = 1734000384.0f;
    d.freeWheelCount = 2;
    d.nextWheelCountRecove = 1734028860;
    d.ticketCount = 3;
    d.nextTickCheckTime = 1734048060;
    d.hp = 1;
    d.nextDayTime = 1734048061;
    // The levels run 0, 4, 8, 100, 101, 20 and on to 44: entries 3 and 4 leave the i * 4 pattern.
    for (int i = 0; i < 12; ++i) d.plantLvs[i] = i == 3 ? 100 : i == 4 ? 101 : i * 4;
    for (int i = 0; i < 50; ++i) d.goldBuyTimes[i] = 1000 + i;
    // This array falls from 2000 to 1951 while the gold one rises from 1000 to 1049, so exchanging
    // the two or reversing one would be noticed.
    for (int i = 0; i < 50; ++i) d.diamondBuyTimes[i] = 2000 - i;
    d.savaTime = 1734000999;
    d.version = 1;
    return d;
}

// Writes the length and then the characters, without a terminator. The format stores lengths in
// groups of seven bits, so one byte is enough only up to 127.
void appendLps(std::vector<uint8_t>& out, const std::string& s) {
    out.push_back(static_cast<uint8_t>(s.size()));  // all names here are under 128 bytes
    out.insert(out.end(), s.begin(), s.end());
}

}  // namespace

TEST(Save_Codec, WriteThenReadKeepsEveryStoredField) {
    GameDataModel written = distinctRecord();
    // These three fields are not stored. Their odd values must be absent after reading, when
    // maxExp is back at 10 and boosterMoney at 1.
    written.profitPerSecond = 55;
    written.maxExp = 77;
    written.boosterMoney = 3;
    GameDataModel read;
    // Starts away from the written value, so the comparison can pass only if Decode really sets
    // the field.
    read.gold = -1;
    std::string error;
    ASSERT_TRUE(GameDataCodec::Decode(GameDataCodec::Encode(written), read, error)) << error;

    GameDataModel expected = distinctRecord();  // unstored fields at their defaults
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read.maxExp, 10);
    EXPECT_EQ(read.boosterMoney, 1.0f);
}

TEST(Save_Codec, EmptyMarkerIsWrittenAsNullAndReadBackEmpty) {
    GameDataModel d = distinctRecord();
    d.WorldName.clear();
    auto bytes = GameDataCodec::Encode(d);
    GameDataModel read;
    std::string error;
    ASSERT_TRUE(GameDataCodec::Decode(bytes, read, error)) << error;
    EXPECT_TRUE(read.WorldName.empty());
    // Gold is stored right after the marker. If the null took up the wrong number of bytes, this
    // value would be the first to be misread.
    EXPECT_EQ(read.gold, d.gold);
}

TEST(Save_Codec, FileStartsAndEndsAsTheFormatPrescribes) {
    auto bytes = GameDataCodec::Encode(distinctRecord());
    // Numbers are stored with the low byte first. These bytes are spelled out here without
    // NrbfWriter, so a mistake in the writer can't appear on both sides of the comparison.
    std::vector<uint8_t> head = {0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0,
                                 0,    0,    0, 0, 0, 0,    0x0C, 0x02, 0,    0,    0};
    appendLps(head, GameDataCodec::kLibraryName);
    head.insert(head.end(), {0x05, 0x01, 0, 0, 0});
    appendLps(head, "Kestrow.GameDataModel");
    // The class has 35 stored members. The count comes before their names, so adding or removing a
    // member changes this byte.
    head.insert(head.end(), {35, 0, 0, 0});
    appendLps(head, "WorldName");
    appendLps(head, "gold");
    appendLps(head, "diamond");
    // std::equal reads as many bytes as head holds, so the encoding must be at least that long.
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));

    // Last: diamondBuyTimes as array id 6 of 50 Int32 (2000 - 49 = 1951 = 0x79F), then MessageEnd.
    std::vector<uint8_t> tail = {0x0F, 0x06, 0, 0, 0, 50, 0, 0, 0, 0x08};
    // Counted back from the end: one byte for MessageEnd, 50 * 4 = 200 bytes of elements, then the
    // ten bytes of the array's header.
    size_t at = bytes.size() - 1 - 200 - tail.size();
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.begin() + static_cast<long>(at)));
    // The last element, 1951, takes the four bytes before MessageEnd as 9F 07 00 00, so its low
    // byte is the fifth from the end.
    EXPECT_EQ(bytes[bytes.size() - 5], 0x9F);
    EXPECT_EQ(bytes[bytes.size() - 4], 0x07);
    EXPECT_EQ(bytes.back(), 0x0B);
}

// Another writer's arrangement: its own library name, members in another order with one it
// added, the marker as a reference to a string written after the class, arrays in reverse
// order with other ids and a second library record between them.
TEST(Save_Codec, ReadsMembersByNameInAnotherArrangement) {
    const GameDataModel d = distinctRecord();
    auto own = GameDataCodec::Encode(d);
    // The codec's own encoding, decoded, is the expected result, so the test compares two
    // arrangements of the same values.
    GameDataModel base;
    std::string error;
    ASSERT_TRUE(GameDataCodec::Decode(own, base, error));

    // The order of this list is the order in which the values must be written further down, since
    // the values themselves carry no names. A string has no primitive type, so the Int32 in
    // WorldName's row is only a filler.
    std::vector<NrbfMemberInfo> members = {
        {"version", BinaryType::Primitive, PrimitiveType::Int32},
        {"plantLvs", BinaryType::PrimitiveArray, PrimitiveType::Int32},
        {"extra", BinaryType::Primitive, PrimitiveType::Int64},
        {"WorldName", BinaryType::String, PrimitiveType::Int32},
        {"diamondBuyTimes", BinaryType::PrimitiveArray, PrimitiveType::Int32},
        {"goldBuyTimes", BinaryType::PrimitiveArray, PrimitiveType::Int32},
    };
    // The remaining members in file order, all primitive.
    const char* doubles[] = {"gold", "offlineAward"};
    const char* singles[] = {"nextFlyBuffShowTime", "nextUpgradeAllShowTime", "nextMergedUiNotify",
                             "nextBigBallTipNotify"};
    // The names here and intValues below are parallel lists of 24. An entry added, removed or
    // moved in one needs the same change in the other, or values land in the wrong members.
    const char* ints[] = {"diamond",
                          "level",
                          "playerLevel",
                          "exp",
                          "selBall",
                          "checkInDay",
                          "accuCheckInDay",
                          "nextCheckInTime",
                          "mergedCountAcc",
                          "mergedCount",
                          "goldBuffUseCount",
                          "boosterBuffUseCount",
                          "boosterMoneyLv",
                          "boosterSpeedLv",
                          "discountLv",
                          "mergedUiEnterCount",
                          "bigBallTabCount",
                          "freeWheelCount",
                          "nextWheelCountRecove",
                          "ticketCount",
                          "nextTickCheckTime",
                          "hp",
                          "nextDayTime",
                          "savaTime"};
    for (auto n : doubles) members.push_back({n, BinaryType::Primitive, PrimitiveType::Double});
    for (auto n : singles) members.push_back({n, BinaryType::Primitive, PrimitiveType::Single});
    for (auto n : ints) members.push_back({n, BinaryType::Primitive, PrimitiveType::Int32});
    const int intValues[] = {d.diamond,
                             d.level,
                             d.playerLevel,
                             d.exp,
                             d.selBall,
                             d.checkInDay,
                             d.accuCheckInDay,
                             d.nextCheckInTime,
                             d.mergedCountAcc,
                             d.mergedCount,
                             d.goldBuffUseCount,
                             d.boosterBuffUseCount,
                             d.boosterMoneyLv,
                             d.boosterSpeedLv,
                             d.discountLv,
                             d.mergedUiEnterCount,
                             d.bigBallTabCount,
                             d.freeWheelCount,
                             d.nextWheelCountRecove,
                             d.ticketCount,
                             d.nextTickCheckTime,
                             d.hp,
                             d.nextDayTime,
                             d.savaTime};

    NrbfWriter w;
    w.Header(1);
    w.Library(7, "Some.Other.Assembly, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null");
    // The last argument must match the id given to the library record above. The object id 1 is
    // the root that the header names.
    w.ClassWithMembersAndTypes(1, "Kestrow.GameDataModel", members, 7);
    w.Int32(d.version);
    // A reference stands in for the array itself. Id 40 is written near the end, so the reader has
    // to keep the link open until that record arrives.
    w.MemberReference(40);
    // The writer is given the 64-bit value 5 as two halves, low half first: 5, then 0.
    w.Int32(5);  // the extra Int64 member
    w.Int32(0);
    w.MemberReference(20);
    // Id 30 is diamondBuyTimes and 31 is goldBuyTimes, as in the member list. The records follow
    // in the opposite order, so only matching by id fills them correctly.
    w.MemberReference(30);
    w.MemberReference(31);
    w.Double(d.gold);
    w.Double(d.offlineAward);
    for (float f :
         {d.nextFlyBuffShowTime, d.nextUpgradeAllShowTime, d.nextMergedUiNotify, d.nextBigBallTipNotify})
        w.Single(f);
    for (int v : intValues) w.Int32(v);
    w.ArrayOfInt32(31, d.goldBuyTimes);
    w.Library(8, "Unused");
    w.ArrayOfInt32(30, d.diamondBuyTimes);
    w.ObjectString(20, d.WorldName);
    w.ArrayOfInt32(40, d.plantLvs);
    w.MessageEnd();

    GameDataModel read;
    ASSERT_TRUE(GameDataCodec::Decode(w.Bytes(), read, error)) << error;
    EXPECT_EQ(read, base);
}

TEST(Save_Codec, RejectsRecordsOfTheWrongShape) {
    // Overwrites the first occurrence in place. The text must occur in the encoding, and an equal
    // length keeps the length prefix and every later offset valid, so the name is the only thing
    // wrong.
    auto encodeWith = [](const char* from, const char* to) {
        auto bytes = GameDataCodec::Encode(distinctRecord());
        std::string f(from), t(to);
        auto it = std::search(bytes.begin(), bytes.end(), f.begin(), f.end());
        std::copy(t.begin(), t.end(), it);  // same length: a renamed member or class
        return bytes;
    };
    // The type bytes follow the last member name; gold's Double code is the first additional info
    // since WorldName, a string, has none.
    auto retyped = GameDataCodec::Encode(distinctRecord());
    const std::string lastName = "version";
    // The 7 is the length of "version", so this points just past the last name. Entries 0 to 34
    // are one type byte for each of the 35 members, and entry 35 opens the additional info. The
    // two asserts confirm the position before anything is changed.
    auto types = std::search(retyped.begin(), retyped.end(), lastName.begin(), lastName.end()) + 7;
    ASSERT_EQ(types[0], 0x01);   // WorldName: String
    ASSERT_EQ(types[35], 0x06);  // gold: Double
    // Gold now carries the Int32 code, the same one that the arrays use for their elements.
    types[35] = 0x08;

    auto shortArray = GameDataCodec::Encode(distinctRecord());
    // Skips back over MessageEnd, the 200 element bytes, the element type and the four length
    // bytes to reach the low byte of the length. It must come before the erase, since the offset
    // assumes the full size.
    shortArray[shortArray.size() - 1 - 200 - 5] = 49;  // diamondBuyTimes length 50 -> 49
    // Removes the last element but keeps MessageEnd. The array then really holds the 49 values it
    // announces, so the stream is well formed and only the fixed size of 50 is violated.
    shortArray.erase(shortArray.end() - 5, shortArray.end() - 1);

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"another class", encodeWith("Kestrow.GameDataModel", "Kestrow.GameDataModeX")},
        {"a member missing", encodeWith("savaTime", "savaTimX")},
        {"gold of the wrong type", retyped},
        {"an array too short", shortArray},
    };
    for (const auto& c : cases) {
        // A new record and message for each case, so an error text left by an earlier case can't
        // satisfy the check.
        GameDataModel read;
        std::string error;
        EXPECT_FALSE(GameDataCodec::Decode(c.bytes, read, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(Save_Codec, EveryTruncationAndRandomDamageFailsCleanly) {
    const auto good = GameDataCodec::Encode(distinctRecord());
    GameDataModel read;
    std::string error;
    // Runs from no bytes at all to a file that lacks only its final MessageEnd. Even that last
    // one, with every value present, must be refused.
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
        EXPECT_FALSE(GameDataCodec::Decode(cut, read, error)) << "truncated to " << n;
    }
    // The fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 rng(20240611);
    int accepted = 0;
    for (int i = 0; i < 5000; ++i) {
        auto bad = good;
        int changes = 1 + static_cast<int>(rng() % 4);
        // Some copies may decode: a hit can change just a number inside a value, or write the byte
        // that was already there. Only a run in which all 5000 are accepted fails the count below.
        for (int c = 0; c < changes; ++c) bad[rng() % bad.size()] = static_cast<uint8_t>(rng());
        accepted += GameDataCodec::Decode(bad, read, error);  // must not crash either way
    }
    EXPECT_LT(accepted, 5000);
}
