#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "application/save/NrbfTypes.h"

namespace Kestrow::Application::Save {

// One member of a class record: its name and how its value is laid out.
struct NrbfMemberInfo {
    std::string name;
    BinaryType type = BinaryType::Primitive;
    // For Primitive and PrimitiveArray members.
    PrimitiveType primitive = PrimitiveType::Int32;
};

// Appends MS-NRBF records to a byte buffer. The caller supplies the object ids and writes the
// member values in member order right after the class record.
class NrbfWriter {
public:
    NrbfWriter() = default;
    // Appends to `out` instead of an own buffer, so a caller can reuse one buffer for every save.
    explicit NrbfWriter(std::vector<uint8_t>& out) : bytes_(&out) {}
    NrbfWriter(const NrbfWriter&) = delete;
    NrbfWriter& operator=(const NrbfWriter&) = delete;

    void Header(int32_t rootId, int32_t headerId = -1, int32_t major = 1, int32_t minor = 0);
    void Library(int32_t libraryId, std::string_view name);
    void ClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                  std::span<const NrbfMemberInfo> members, int32_t libraryId);
    void ObjectString(int32_t objectId, std::string_view value);
    void ObjectNull();
    void MemberReference(int32_t idRef);
    void ArrayOfInt32(int32_t objectId, std::span<const int32_t> values);
    void MessageEnd();

    // Inline primitive member values.
    void Int32(int32_t v);
    void Single(float v);
    void Double(double v);

    const std::vector<uint8_t>& Bytes() const { return *bytes_; }
    std::vector<uint8_t> Take() { return std::move(*bytes_); }

private:
    void Byte(uint8_t v) { bytes_->push_back(v); }
    void Record(RecordType t) { Byte(static_cast<uint8_t>(t)); }
    void LengthPrefixedString(std::string_view s);
    std::vector<uint8_t> own_;
    std::vector<uint8_t>* bytes_ = &own_;
};

}  // namespace Kestrow::Application::Save
