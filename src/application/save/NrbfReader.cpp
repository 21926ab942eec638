/*
 * Reads a binary record stream into a flat table of objects keyed by id. Run checks the header and
 * takes records until the end marker; ObjectRecord sends each to the string, class or array
 * reader, and ValueRecord reads members and elements, going back to ObjectRecord for a nested
 * object, which it replaces by a reference. The methods share the read position, the class layouts
 * seen so far and a running count of values. A failing step records its reason through Fail and
 * returns false, which the callers pass straight up.
 */
#include "application/save/NrbfReader.h"

#include <cstring>
#include <new>

namespace Kestrow::Application::Save {

namespace {

// Bytes one raw primitive takes; Char and Decimal are variable, at least one byte.
size_t primitiveSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        // Left for Double, Int64, UInt64, TimeSpan and DateTime. ArrayRecord asks only about codes
        // that PrimitiveCode has accepted.
        default:
            return 8;
    }
}

bool isClassRecord(RecordType t) {
    return t == RecordType::ClassWithId || t == RecordType::SystemClassWithMembers ||
           t == RecordType::ClassWithMembers || t == RecordType::SystemClassWithMembersAndTypes ||
           t == RecordType::ClassWithMembersAndTypes;
}

bool isArrayRecord(RecordType t) {
    return t == RecordType::BinaryArray || t == RecordType::ArraySinglePrimitive ||
           t == RecordType::ArraySingleObject || t == RecordType::ArraySingleString;
}

}  // namespace

// The document is emptied before the run and again after a failure, so a caller does not see half
// a stream. Exceptions end here as an error text.
bool NrbfReader::Parse(std::span<const uint8_t> bytes, NrbfDocument& out, std::string& error) {
    out = NrbfDocument{};
    NrbfReader reader(bytes);
    bool ok = false;
    try {
        ok = reader.Run(out);
    } catch (const std::bad_alloc&) {
        reader.Fail("out of memory");
    } catch (const std::exception& e) {
        reader.Fail(e.what());
    }
    if (!ok) {
        error = reader.error_.empty() ? "malformed stream" : reader.error_;
        out = NrbfDocument{};
    }
    return ok;
}

// Keeps the first reason, which lies nearest the cause, and returns false so that callers can
// write `return Fail(...)`. The offset is the position after the bytes already taken: a bad byte
// at 17 is reported as 18.
bool NrbfReader::Fail(std::string reason) {
    if (error_.empty()) error_ = "offset " + std::to_string(pos_) + ": " + std::move(reason);
    return false;
}

bool NrbfReader::U8(uint8_t& v) {
    if (Left() < 1) return Fail("unexpected end of data");
    v = bytes_[pos_++];
    return true;
}

// Takes all n bytes or none. The bytes are copied in host order, so the stream's little-endian
// numbers need a little-endian machine; memcpy also copes with positions that are not aligned.
bool NrbfReader::Raw(void* dst, size_t n) {
    if (Left() < n) return Fail("unexpected end of data");
    std::memcpy(dst, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
}

bool NrbfReader::I32(int32_t& v) {
    return Raw(&v, sizeof v);
}

bool NrbfReader::String(std::string& s) {
    uint32_t length = 0;
    // The length comes in groups of seven bits, lowest first, and the high bit says another byte
    // follows: AC 02 gives 44 + (2 << 7) = 300.
    for (int shift = 0;; shift += 7) {
        uint8_t b = 0;
        if (!U8(b)) return false;
        // The fifth byte has room for three bits, 28 + 3 = 31. The test also refuses a
        // continuation bit there, so the loop ends after at most five bytes.
        if (shift == 28 && b > 0x07) return Fail("string length does not fit 31 bits");
        length |= static_cast<uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    // Checked before the copy, so a false length cannot cause a large allocation or a read past
    // the end.
    if (length > Left())
        return Fail("string of " + std::to_string(length) + " bytes with only " + std::to_string(Left()) +
                    " left");
    s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
}

// minBytesEach is the least room one item takes in the stream, which exposes an impossible count
// before memory is set aside for it. Passing 0 turns that test off.
bool NrbfReader::Count(int32_t& n, size_t minBytesEach, const char* what) {
    if (!I32(n)) return false;
    if (n < 0) return Fail(std::string("negative ") + what);
    if (static_cast<size_t>(n) * minBytesEach > Left())
        return Fail(std::string(what) + " " + std::to_string(n) + " exceeds the " + std::to_string(Left()) +
                    " bytes left");
    return true;
}

// Counts over the whole stream, not per object. Null runs and repeated layouts let a few bytes ask
// for many values, so the bytes left are no sufficient limit.
bool NrbfReader::Budget(size_t n) {
    values_ += n;
    if (values_ > kMaxValues) return Fail("more than " + std::to_string(kMaxValues) + " values");
    return true;
}

bool NrbfReader::PrimitiveCode(PrimitiveType& t, bool allowString) {
    uint8_t b;
    if (!U8(b)) return false;
    // Accepts 1 to 18 without 4 and 17; 18 passes only with allowString, which every call in this
    // file leaves false.
    bool known = b >= 1 && b <= 18 && b != 4 && b != 17;
    if (!known || (b == 18 && !allowString)) return Fail("bad primitive type " + std::to_string(b));
    t = static_cast<PrimitiveType>(b);
    return true;
}

bool NrbfReader::Primitive(PrimitiveType t, NrbfValue& v) {
    // Clears what an earlier use may have left, since a type fills just one of the value fields.
    v = NrbfValue{};
    v.kind = NrbfValue::Kind::Primitive;
    v.type = t;
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte: {
            uint8_t b;
            if (!U8(b)) return false;
            // A nonzero Boolean byte becomes 1, whatever its value.
            v.integer = t == PrimitiveType::Boolean ? (b != 0) : b;
            return true;
        }
        case PrimitiveType::SByte: {
            int8_t b;
            if (!Raw(&b, 1)) return false;
            v.integer = b;
            return true;
        }
        case PrimitiveType::Char: {
            // One UTF-8 encoded character.
            uint8_t lead;
            if (!U8(lead)) return false;
            int extra = lead < 0x80             ? 0
                        : (lead & 0xE0) == 0xC0 ? 1
                        : (lead & 0xF0) == 0xE0 ? 2
                        : (lead & 0xF8) == 0xF0 ? 3
                                                : -1;
            if (extra < 0) return Fail("bad UTF-8 character");
            // The mask keeps the lead byte's payload: 0x1F for one extra byte, 0x0F for two, 0x07
            // for three.
            int64_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
            for (int i = 0; i < extra; ++i) {
                uint8_t c;
                if (!U8(c)) return false;
                if ((c & 0xC0) != 0x80) return Fail("bad UTF-8 character");
                cp = (cp << 6) | (c & 0x3F);
            }
            v.integer = cp;
            return true;
        }
        case PrimitiveType::Decimal:
            // Stored as text with a length in front and kept that way, so no digits are rounded.
            return String(v.text);
        case PrimitiveType::Double:
            return Raw(&v.real, 8);
        case PrimitiveType::Single:
            return Raw(&v.single, 4);
        case PrimitiveType::Int16: {
            int16_t x;
            if (!Raw(&x, 2)) return false;
            v.integer = x;
            return true;
        }
        case PrimitiveType::UInt16: {
            uint16_t x;
            if (!Raw(&x, 2)) return false;
            v.integer = x;
            return true;
        }
        case PrimitiveType::Int32: {
            int32_t x;
            if (!I32(x)) return false;
            v.integer = x;
            return true;
        }
        case PrimitiveType::UInt32: {
            uint32_t x;
            if (!Raw(&x, 4)) return false;
            v.integer = x;
            return true;
        }
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return Raw(&v.integer, 8);
        case PrimitiveType::UInt64:
            return Raw(&v.unsigned64, 8);
        default:
            return Fail("primitive type " + std::to_string(static_cast<int>(t)) + " has no inline value");
    }
}

bool NrbfReader::Run(NrbfDocument& out) {
    // Set before any record is read, because AddObject stores through it.
    doc_ = &out;
    uint8_t type = 0;
    if (!U8(type)) return false;
    if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
        return Fail("no serialization header");
    int32_t headerId, major, minor;
    // headerId is read only to move past it.
    if (!I32(out.rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0)
        return Fail("unsupported version " + std::to_string(major) + "." + std::to_string(minor));
    // Only the end marker leaves this loop successfully; a stream that stops sooner fails in U8.
    // Bytes after the marker are not looked at.
    for (;;) {
        if (!U8(type)) return false;
        auto t = static_cast<RecordType>(type);
        if (t == RecordType::MessageEnd) break;
        if (t == RecordType::BinaryLibrary) {
            int32_t libraryId;
            std::string name;
            // Library ids and names are read to reach the next record and then dropped.
            if (!I32(libraryId) || !String(name)) return false;
            continue;
        }
        int32_t id;
        if (!ObjectRecord(t, 0, id)) return false;
    }
    // Tested after the loop because the root may stand anywhere in the stream.
    // GameDataCodec::Decode relies on this when it uses the root without a null test.
    if (!out.Root()) return Fail("root object " + std::to_string(out.rootId) + " is missing");
    return true;
}

bool NrbfReader::ObjectRecord(RecordType t, int depth, int32_t& id) {
    // Nested objects recurse through ValueRecord and back into this method, so the limit keeps a
    // deeply nested stream from exhausting the call stack.
    if (depth > kMaxDepth) return Fail("objects nested too deeply");
    if (t == RecordType::BinaryObjectString) {
        NrbfObject obj;
        obj.kind = NrbfObject::Kind::String;
        if (!I32(obj.id) || !String(obj.text)) return false;
        // Copied out before `obj` is moved away; ValueRecord needs the id for its reference.
        id = obj.id;
        return AddObject(std::move(obj));
    }
    if (isClassRecord(t)) return ClassRecord(t, depth, id);
    if (isArrayRecord(t)) return ArrayRecord(t, depth, id);
    return Fail("unexpected record type " + std::to_string(static_cast<int>(t)));
}

bool NrbfReader::AddObject(NrbfObject obj) {
    int32_t id = obj.id;
    // emplace leaves an existing entry as it is, so a repeated id is reported and does not replace
    // the first object.
    if (!doc_->objects.emplace(id, std::move(obj)).second)
        return Fail("object id " + std::to_string(id) + " used twice");
    return true;
}

bool NrbfReader::ClassInfo(int32_t& id, ClassLayout& layout) {
    int32_t count;
    // A name takes at least its length byte, hence a minimum of 1 per member.
    if (!I32(id) || !String(layout.name) || !Count(count, 1, "member count")) return false;
    if (!Budget(static_cast<size_t>(count))) return false;
    layout.memberNames.resize(static_cast<size_t>(count));
    for (auto& name : layout.memberNames) {
        if (!String(name)) return false;
    }
    return true;
}

// Needs memberNames filled, since their number tells how many types follow. The stream holds all
// the type bytes first and the details after them in the same order, hence two loops.
bool NrbfReader::TypeInfo(ClassLayout& layout) {
    size_t n = layout.memberNames.size();
    if (n > Left()) return Fail("member types exceed the bytes left");
    layout.hasTypes = true;
    layout.types.resize(n);
    layout.primitives.assign(n, PrimitiveType::Null);
    for (auto& type : layout.types) {
        uint8_t b = 0;
        if (!U8(b)) return false;
        // PrimitiveArray is the highest member type accepted.
        if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray))
            return Fail("bad member type " + std::to_string(b));
        type = static_cast<BinaryType>(b);
    }
    for (size_t i = 0; i < n; ++i) {
        switch (layout.types[i]) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!PrimitiveCode(layout.primitives[i], false)) return false;
                break;
            // The class name is not kept, but it must be read for the next detail to start at the
            // right byte.
            case BinaryType::SystemClass: {
                std::string className;
                if (!String(className)) return false;
                break;
            }
            case BinaryType::Class: {
                std::string className;
                int32_t libraryId;
                if (!String(className) || !I32(libraryId)) return false;
                break;
            }
            default:
                break;
        }
    }
    return true;
}

bool NrbfReader::ClassRecord(RecordType t, int depth, int32_t& id) {
    ClassLayout layout;
    // This record names the id of an earlier class record in place of repeating its layout. Only
    // records that spelled out a layout are stored in layouts_, so the id of an object read this
    // way cannot serve as metadata.
    if (t == RecordType::ClassWithId) {
        int32_t metadataId;
        if (!I32(id) || !I32(metadataId)) return false;
        auto it = layouts_.find(metadataId);
        if (it == layouts_.end())
            return Fail("class metadata " + std::to_string(metadataId) + " not seen before");
        // A copy, because the names are moved out of `layout` below and later records may need the
        // stored one.
        layout = it->second;
        // ClassInfo charges the budget for a full layout; a reused one has to be charged here.
        if (!Budget(layout.memberNames.size())) return false;
    } else {
        if (!ClassInfo(id, layout)) return false;
        bool typed =
            t == RecordType::SystemClassWithMembersAndTypes || t == RecordType::ClassWithMembersAndTypes;
        if (typed && !TypeInfo(layout)) return false;
        bool hasLibrary = t == RecordType::ClassWithMembers || t == RecordType::ClassWithMembersAndTypes;
        int32_t libraryId;
        if (hasLibrary && !I32(libraryId)) return false;
        // Stored before the values are read, so that a nested object can already use this layout.
        layouts_[id] = layout;
    }
    NrbfObject obj;
    obj.kind = NrbfObject::Kind::Class;
    obj.id = id;
    obj.className = layout.name;
    obj.values.resize(layout.memberNames.size());
    for (size_t i = 0; i < obj.values.size(); ++i) {
        // A member declared primitive is raw bytes without a record type in front. All others, and
        // every member of a class without types, come as records.
        bool inlinePrimitive = layout.hasTypes && layout.types[i] == BinaryType::Primitive;
        bool ok = inlinePrimitive ? Primitive(layout.primitives[i], obj.values[i])
                                  : ValueRecord(depth, obj.values[i], nullptr);
        if (!ok) return false;
    }
    obj.memberNames = std::move(layout.memberNames);
    // Added after its members, so nested objects are in the table before the one that holds them.
    return AddObject(std::move(obj));
}

bool NrbfReader::ArrayRecord(RecordType t, int depth, int32_t& id) {
    NrbfObject obj;
    obj.kind = NrbfObject::Kind::Array;
    size_t count = 0;
    bool primitive = false;
    if (t == RecordType::BinaryArray) {
        uint8_t shape;
        int32_t rank;
        if (!I32(obj.id) || !U8(shape)) return false;
        if (shape > static_cast<uint8_t>(BinaryArrayType::RectangularOffset))
            return Fail("bad array shape " + std::to_string(shape));
        if (!I32(rank)) return false;
        if (rank < 1 || rank > 32) return Fail("bad array rank " + std::to_string(rank));
        count = 1;
        for (int32_t r = 0; r < rank; ++r) {
            int32_t length;
            // Minimum 0, because one null run can stand for many elements and the array may take
            // fewer bytes than it has elements.
            if (!Count(length, 0, "array length")) return false;
            count *= static_cast<size_t>(length);
            // Tested after each factor, so the product stays small enough not to overflow. A 3 by
            // 4 array gives 12 values in one flat list; the separate lengths are not kept.
            if (count > kMaxValues) return Fail("array too large");
        }
        bool offset = shape >= static_cast<uint8_t>(BinaryArrayType::SingleOffset);
        // Shapes from SingleOffset up carry one lower bound per dimension, read here only to move
        // past them.
        for (int32_t r = 0; offset && r < rank; ++r) {
            int32_t lowerBound;
            if (!I32(lowerBound)) return false;
        }
        // A layout with one unnamed member lets TypeInfo read the single element type.
        ClassLayout item;
        item.memberNames.resize(1);
        if (!TypeInfo(item)) return false;
        primitive = item.types[0] == BinaryType::Primitive;
        obj.elementType = item.primitives[0];
    } else {
        int32_t length;
        if (!I32(obj.id) || !Count(length, 0, "array length")) return false;
        count = static_cast<size_t>(length);
        if (t == RecordType::ArraySinglePrimitive) {
            primitive = true;
            if (!PrimitiveCode(obj.elementType, false)) return false;
        }
    }
    id = obj.id;
    obj.primitiveElements = primitive;
    // Raw elements have a known least size, so 1000 Int32 values need 4000 bytes left. This runs
    // before the resize below sets memory aside.
    if (primitive && count * primitiveSize(obj.elementType) > Left())
        return Fail("array of " + std::to_string(count) + " elements exceeds the " + std::to_string(Left()) +
                    " bytes left");
    if (!Budget(count)) return false;
    if (primitive) {
        obj.values.resize(count);
        for (auto& v : obj.values) {
            if (!Primitive(obj.elementType, v)) return false;
        }
    } else if (!Elements(obj, count, depth)) {
        return false;
    }
    return AddObject(std::move(obj));
}

bool NrbfReader::Elements(NrbfObject& array, size_t count, int depth) {
    // The caller has charged `count` to the budget, which bounds this reservation.
    array.values.reserve(count);
    while (array.values.size() < count) {
        NrbfValue v;
        // Reset for each value: still 0 afterwards means one ordinary value was read, a positive
        // number means a run of nulls.
        int32_t nullRun = 0;
        if (!ValueRecord(depth, v, &nullRun)) return false;
        if (nullRun > 0) {
            // With 5 elements of which 2 are read, a run of 3 fits and a run of 4 is refused. The
            // loop condition keeps the subtraction from going below zero.
            if (static_cast<size_t>(nullRun) > count - array.values.size())
                return Fail("null run past the end of the array");
            // The added elements are default values, whose kind is Null.
            array.values.resize(array.values.size() + static_cast<size_t>(nullRun));
        } else {
            array.values.push_back(std::move(v));
        }
    }
    return true;
}

bool NrbfReader::ValueRecord(int depth, NrbfValue& v, int32_t* nullRun) {
    v = NrbfValue{};
    // Goes round again only after a library record, which may stand in front of the value itself.
    for (;;) {
        uint8_t type = 0;
        if (!U8(type)) return false;
        auto t = static_cast<RecordType>(type);
        switch (t) {
            case RecordType::BinaryLibrary: {
                int32_t libraryId;
                std::string name;
                if (!I32(libraryId) || !String(name)) return false;
                continue;
            }
            case RecordType::ObjectNull:
                // `v` was reset above and is already null.
                return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                // Class members pass no nullRun, since one member cannot stand for several.
                if (!nullRun) return Fail("null run outside an array");
                if (t == RecordType::ObjectNullMultiple256) {
                    uint8_t n;
                    if (!U8(n)) return false;
                    *nullRun = n;
                } else if (!I32(*nullRun)) {
                    return false;
                }
                // Elements takes 0 to mean an ordinary value, so an empty run must not get
                // through.
                if (*nullRun < 1) return Fail("empty null run");
                return true;
            }
            case RecordType::MemberReference:
                v.kind = NrbfValue::Kind::Reference;
                // Not looked up here, because the object may come later in the stream; users of
                // the document have to expect Find to return null.
                return I32(v.ref);
            case RecordType::MemberPrimitiveTyped: {
                PrimitiveType p;
                return PrimitiveCode(p, false) && Primitive(p, v);
            }
            default: {
                int32_t id;
                // A full object stands in place of the value. It goes into the table one level
                // deeper, and the value keeps only its id.
                if (!ObjectRecord(t, depth + 1, id)) return false;
                v.kind = NrbfValue::Kind::Reference;
                v.ref = id;
                return true;
            }
        }
    }
}

}  // namespace Kestrow::Application::Save
