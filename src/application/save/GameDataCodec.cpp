/*
 * Translates the game record to and from its save bytes, driven by one table. kFields pairs each
 * stored name with a member pointer, and Encode, SameStored and Decode all loop over it, so an
 * entry added there takes effect in all three. Encode writes one class record with the values in
 * table order, then the arrays that record refers to. Decode parses the bytes into a document,
 * looks the members up by name, fills a fresh model and hands it over once every field has been
 * read.
 */
#include "application/save/GameDataCodec.h"

#include <array>
#include <variant>

#include "application/save/NrbfReader.h"
#include "application/save/NrbfWriter.h"

namespace Kestrow::Application::Save {

namespace {

using M = GameDataModel;
using Places = std::array<int, M::kPlaceCount>;
using PerLevel = std::array<int, M::kBallLevels>;
using Field = std::variant<std::string M::*, double M::*, int M::*, float M::*, Places M::*, PerLevel M::*>;

// The variant's alternative decides how the value is stored, so giving a model member another C++
// type changes the file format too.
struct StoredField {
    const char* name;
    Field field;
};

// The stored fields in file order. Names are part of the file format: never rename.
const StoredField kFields[] = {
    {"WorldName", &M::WorldName},
    {"gold", &M::gold},
    {"diamond", &M::diamond},
    {"level", &M::level},
    {"playerLevel", &M::playerLevel},
    {"exp", &M::exp},
    {"selBall", &M::selBall},
    {"checkInDay", &M::checkInDay},
    {"accuCheckInDay", &M::accuCheckInDay},
    {"nextCheckInTime", &M::nextCheckInTime},
    {"offlineAward", &M::offlineAward},
    {"nextFlyBuffShowTime", &M::nextFlyBuffShowTime},
    {"nextUpgradeAllShowTime", &M::nextUpgradeAllShowTime},
    {"mergedCountAcc", &M::mergedCountAcc},
    {"mergedCount", &M::mergedCount},
    {"goldBuffUseCount", &M::goldBuffUseCount},
    {"boosterBuffUseCount", &M::boosterBuffUseCount},
    {"boosterMoneyLv", &M::boosterMoneyLv},
    {"boosterSpeedLv", &M::boosterSpeedLv},
    {"discountLv", &M::discountLv},
    {"mergedUiEnterCount", &M::mergedUiEnterCount},
    {"nextMergedUiNotify", &M::nextMergedUiNotify},
    {"bigBallTabCount", &M::bigBallTabCount},
    {"nextBigBallTipNotify", &M::nextBigBallTipNotify},
    {"freeWheelCount", &M::freeWheelCount},
    {"nextWheelCountRecove", &M::nextWheelCountRecove},
    {"ticketCount", &M::ticketCount},
    {"nextTickCheckTime", &M::nextTickCheckTime},
    {"hp", &M::hp},
    {"nextDayTime", &M::nextDayTime},
    {"plantLvs", &M::plantLvs},
    {"goldBuyTimes", &M::goldBuyTimes},
    {"diamondBuyTimes", &M::diamondBuyTimes},
    {"savaTime", &M::savaTime},
    {"version", &M::version},
};
// Stops the build when an entry is added or dropped, since that changes the format. Decode
// requires every listed member, so it refuses a file written before a new entry existed.
static_assert(std::size(kFields) == 35);

// Joins several lambdas into one visitor. An exact parameter type wins over a generic `auto` one,
// which therefore receives just the alternatives not named, here the two array types.
template <class... Fs>
struct Overload : Fs... {
    using Fs::operator()...;
};
// Lets the compiler deduce the lambdas' types from the braced list.
template <class... Fs>
Overload(Fs...) -> Overload<Fs...>;

// Starts out as an Int32 primitive, and the visitor changes what differs. The int case is
// therefore empty, and arrays keep Int32 as their element type.
NrbfMemberInfo memberInfo(const StoredField& f) {
    NrbfMemberInfo info{f.name, BinaryType::Primitive, PrimitiveType::Int32};
    std::visit(Overload{
                   [&](std::string M::*) { info.type = BinaryType::String; },
                   [&](double M::*) { info.primitive = PrimitiveType::Double; },
                   [&](int M::*) {},
                   [&](float M::*) { info.primitive = PrimitiveType::Single; },
                   [&](auto) { info.type = BinaryType::PrimitiveArray; },
               },
               f.field);
    return info;
}

std::string typeName(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Single:
            return "Single";
        default:
            return "primitive type " + std::to_string(static_cast<int>(t));
    }
}

// Demands the exact type, with no widening: a gold stored as Int32 fails with "member gold is
// Int32, not Double". `error` is written on failure alone.
bool readPrimitive(const NrbfValue& v, PrimitiveType want, const char* name, std::string& error) {
    if (v.kind == NrbfValue::Kind::Primitive && v.type == want) return true;
    std::string got = v.kind == NrbfValue::Kind::Primitive ? typeName(v.type)
                      : v.kind == NrbfValue::Kind::Null    ? "null"
                                                           : "an object";
    error = std::string("member ") + name + " is " + got + ", not " + typeName(want);
    return false;
}

template <size_t N>
bool readArray(const NrbfDocument& doc, const NrbfValue& v, const char* name, std::array<int, N>& out,
               std::string& error) {
    // A null member or a reference to an absent id gives a null pointer here and is refused below,
    // unlike a null string, which is accepted.
    const NrbfObject* array = v.kind == NrbfValue::Kind::Reference ? doc.Find(v.ref) : nullptr;
    if (!array || array->kind != NrbfObject::Kind::Array || !array->primitiveElements ||
        array->elementType != PrimitiveType::Int32) {
        error = std::string("member ") + name + " is not an Int32 array";
        return false;
    }
    // The length must match exactly; a shorter or longer array is neither padded nor cut.
    if (array->values.size() != N) {
        error = std::string("member ") + name + " has " + std::to_string(array->values.size()) +
                " elements, not " + std::to_string(N);
        return false;
    }
    // Nothing is lost in the cast, since the reader filled `integer` from a 32-bit value for this
    // element type.
    for (size_t i = 0; i < N; ++i) out[i] = static_cast<int>(array->values[i].integer);
    return true;
}

bool readField(const NrbfDocument& doc, const NrbfValue& v, const StoredField& f, M& out,
               std::string& error) {
    return std::visit(Overload{
                          [&](std::string M::*p) {
                              // Mirrors Encode, which writes an empty string as null.
                              if (v.kind == NrbfValue::Kind::Null) {
                                  (out.*p).clear();
                                  return true;
                              }
                              // The reader does not resolve references, so an id without an object
                              // has to be caught here.
                              const NrbfObject* s =
                                  v.kind == NrbfValue::Kind::Reference ? doc.Find(v.ref) : nullptr;
                              if (!s || s->kind != NrbfObject::Kind::String) {
                                  error = std::string("member ") + f.name + " is not a string";
                                  return false;
                              }
                              out.*p = s->text;
                              return true;
                          },
                          [&](double M::*p) {
                              if (!readPrimitive(v, PrimitiveType::Double, f.name, error)) return false;
                              // Taken as stored, whatever the amount; bounds are the business of
                              // GameDataCheck::Mend.
                              out.*p = v.real;
                              return true;
                          },
                          [&](int M::*p) {
                              if (!readPrimitive(v, PrimitiveType::Int32, f.name, error)) return false;
                              out.*p = static_cast<int>(v.integer);
                              return true;
                          },
                          [&](float M::*p) {
                              if (!readPrimitive(v, PrimitiveType::Single, f.name, error)) return false;
                              out.*p = v.single;
                              return true;
                          },
                          [&](auto p) { return readArray(doc, v, f.name, out.*p, error); },
                      },
                      f.field);
}

}  // namespace

std::vector<uint8_t> GameDataCodec::Encode(const GameDataModel& data) {
    std::vector<uint8_t> bytes;
    Encode(data, bytes);
    return bytes;
}

void GameDataCodec::Encode(const GameDataModel& data, std::vector<uint8_t>& out) {
    constexpr int32_t kRootId = 1;
    constexpr int32_t kLibraryId = 2;
    // Built once: the coalesced save encodes about once a second and must not allocate.
    static const std::vector<NrbfMemberInfo> members = [] {
        // Keeps the order of kFields, which the value loop below follows as well. The values in a
        // class record carry no names, so the two orders must agree.
        std::vector<NrbfMemberInfo> m;
        m.reserve(std::size(kFields));
        for (const auto& f : kFields) m.push_back(memberInfo(f));
        return m;
    }();

    // Clearing a vector keeps its capacity, which is what lets a reused buffer go without
    // allocation.
    out.clear();
    NrbfWriter w(out);
    w.Header(kRootId);
    w.Library(kLibraryId, kLibraryName);
    w.ClassWithMembersAndTypes(kRootId, kClassName, members, kLibraryId);
    // Ids in the order the serializer hands them out: strings as met, arrays as scheduled.
    int32_t nextId = kLibraryId + 1;
    // Must equal the number of array fields in kFields. One more would still get a reference in
    // the class record, but no array record to go with it.
    constexpr size_t kArrays = 3;
    // The spans view the arrays inside `data`, which stays alive for the whole call, so no
    // elements are copied.
    std::array<std::pair<int32_t, std::span<const int>>, kArrays> arrays{};
    size_t arrayCount = 0;
    for (const auto& f : kFields) {
        std::visit(Overload{
                       [&](std::string M::*p) {
                           // The game never writes "": an empty marker stands for null.
                           if ((data.*p).empty()) {
                               w.ObjectNull();
                           } else {
                               // Ids 1 and 2 belong to the root and the library, so a non-empty
                               // WorldName takes 3 and the arrays 4, 5 and 6. With an empty name
                               // no id is spent and the arrays take 3, 4 and 5.
                               w.ObjectString(nextId++, data.*p);
                           }
                       },
                       [&](double M::*p) { w.Double(data.*p); },
                       [&](int M::*p) { w.Int32(data.*p); },
                       [&](float M::*p) { w.Single(data.*p); },
                       [&](auto p) {
                           // Remembers the id that the next line writes as a reference, so the
                           // array record can later be written under the same number.
                           if (arrayCount < kArrays) arrays[arrayCount++] = {nextId, std::span<const int>(data.*p)};
                           w.MemberReference(nextId++);
                       },
                   },
                   f.field);
    }
    // Arrays follow only when the class record has all its values, because those values are read
    // back to back.
    for (size_t i = 0; i < arrayCount; ++i) w.ArrayOfInt32(arrays[i].first, arrays[i].second);
    w.MessageEnd();
}

bool GameDataCodec::SameStored(const GameDataModel& a, const GameDataModel& b, bool ignoreSaveTime) {
    for (const auto& f : kFields) {
        bool same = std::visit([&](auto p) { return a.*p == b.*p; }, f.field);
        if (!same) {
            // The type is tested first because std::get throws on another alternative. A differing
            // save time is skipped, and the remaining fields still count.
            if (ignoreSaveTime && std::holds_alternative<int M::*>(f.field) &&
                std::get<int M::*>(f.field) == &M::savaTime)
                continue;
            return false;
        }
    }
    return true;
}

bool GameDataCodec::Decode(std::span<const uint8_t> bytes, GameDataModel& out, std::string& error) {
    try {
        NrbfDocument doc;
        if (!NrbfReader::Parse(bytes, doc, error)) return false;
        // Not null: Parse succeeds only when the root object is in the document.
        const NrbfObject* root = doc.Root();
        if (root->kind != NrbfObject::Kind::Class || root->className != kClassName) {
            error = "the root object is not a " + std::string(kClassName);
            return false;
        }
        // Filled apart from `out`, so a failure halfway leaves the caller's model untouched. On
        // success the whole of `out` is replaced, unstored fields included.
        GameDataModel data;
        for (const auto& f : kFields) {
            const NrbfValue* v = root->Member(f.name);
            if (!v) {
                error = std::string("member ") + f.name + " is missing";
                return false;
            }
            if (!readField(doc, *v, f, data, error)) return false;
        }
        out = std::move(data);
        return true;
    } catch (const std::exception& e) {
        // Turns exceptions such as a failed allocation into the usual false with a reason.
        error = e.what();
        return false;
    }
}

}  // namespace Kestrow::Application::Save
