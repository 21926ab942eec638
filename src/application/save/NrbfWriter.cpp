/*
 * Serializes a save object graph as a flat run of binary records, each a one-byte record type
 * followed by its fields. Integers, floats and record fields go through one little-endian append,
 * and strings through a variable-length prefix. All methods append to the same buffer, which
 * nothing here rewinds or patches, so call order is stream order: the header goes first and the
 * message end last. Neither ids nor order are checked here.
 */
#include "application/save/NrbfWriter.h"

#include <bit>
#include <cstring>

namespace Kestrow::Application::Save {

namespace {
template <class T>
void appendLittleEndian(std::vector<uint8_t>& out, T value) {
    // The bytes are copied as they lie in memory, so 300 becomes 2C 01 00 00 only on a
    // little-endian host; any other host fails to compile.
    static_assert(std::endian::native == std::endian::little, "the save format is little-endian");
    uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out.insert(out.end(), raw, raw + sizeof(T));
}
}  // namespace

void NrbfWriter::Header(int32_t rootId, int32_t headerId, int32_t major, int32_t minor) {
    Record(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(headerId);
    Int32(major);
    Int32(minor);
}

void NrbfWriter::Library(int32_t libraryId, std::string_view name) {
    Record(RecordType::BinaryLibrary);
    Int32(libraryId);
    LengthPrefixedString(name);
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                          std::span<const NrbfMemberInfo> members, int32_t libraryId) {
    Record(RecordType::ClassWithMembersAndTypes);
    Int32(objectId);
    LengthPrefixedString(className);
    // The layout is stored by column: the count, all names, all type bytes, then the extra type
    // bytes. A reader pairs them by position, so all loops must walk members in the same order.
    Int32(static_cast<int32_t>(members.size()));
    for (const auto& m : members) LengthPrefixedString(m.name);
    for (const auto& m : members) Byte(static_cast<uint8_t>(m.type));
    // Only primitive and primitive-array members carry extra type information here.
    for (const auto& m : members) {
        if (m.type == BinaryType::Primitive || m.type == BinaryType::PrimitiveArray)
            Byte(static_cast<uint8_t>(m.primitive));
    }
    Int32(libraryId);
}

void NrbfWriter::ObjectString(int32_t objectId, std::string_view value) {
    Record(RecordType::BinaryObjectString);
    Int32(objectId);
    LengthPrefixedString(value);
}

void NrbfWriter::ObjectNull() {
    Record(RecordType::ObjectNull);
}

void NrbfWriter::MemberReference(int32_t idRef) {
    Record(RecordType::MemberReference);
    Int32(idRef);
}

// Three values take 22 bytes: type 1, id 4, count 4, element type 1 and 12 of data.
void NrbfWriter::ArrayOfInt32(int32_t objectId, std::span<const int32_t> values) {
    Record(RecordType::ArraySinglePrimitive);
    Int32(objectId);
    Int32(static_cast<int32_t>(values.size()));
    Byte(static_cast<uint8_t>(PrimitiveType::Int32));
    for (int32_t v : values) Int32(v);
}

void NrbfWriter::MessageEnd() {
    Record(RecordType::MessageEnd);
}

void NrbfWriter::Int32(int32_t v) {
    appendLittleEndian(*bytes_, v);
}
void NrbfWriter::Single(float v) {
    appendLittleEndian(*bytes_, v);
}
void NrbfWriter::Double(double v) {
    appendLittleEndian(*bytes_, v);
}

void NrbfWriter::LengthPrefixedString(std::string_view s) {
    // Byte length in 7-bit groups, low group first, high bit set on all but the last.
    auto n = static_cast<uint32_t>(s.size());
    // A length of 300 gives AC 02: the low group 44 with the high bit set, then 2. The body runs
    // at least once, so an empty string still writes its single zero byte.
    do {
        uint8_t group = n & 0x7F;
        n >>= 7;
        Byte(n != 0 ? static_cast<uint8_t>(group | 0x80) : group);
    } while (n != 0);
    bytes_->insert(bytes_->end(), s.begin(), s.end());
}

}  // namespace Kestrow::Application::Save
