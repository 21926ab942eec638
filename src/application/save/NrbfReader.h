#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "application/save/NrbfDocument.h"

namespace Kestrow::Application::Save {

// Parses one MS-NRBF stream (header up to message end) into an object table. Every length in
// the stream is checked against the bytes left, so damaged input fails with a reason instead of
// crashing or allocating without bound. Library names are read and ignored.
class NrbfReader {
public:
    // Total values (members plus array elements) a stream may hold; ours holds about 150.
    static constexpr size_t kMaxValues = 1 << 20;
    // Inline objects nested inside member values.
    static constexpr int kMaxDepth = 32;

    // Returns false and sets error (with the byte offset) when the stream is malformed.
    // Never throws.
    static bool Parse(std::span<const uint8_t> bytes, NrbfDocument& out, std::string& error);

private:
    struct ClassLayout {
        std::string name;
        std::vector<std::string> memberNames;
        bool hasTypes = false;
        std::vector<BinaryType> types;
        std::vector<PrimitiveType> primitives;  // for Primitive and PrimitiveArray members
    };

    explicit NrbfReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool Run(NrbfDocument& out);
    bool Fail(std::string reason);
    size_t Left() const { return bytes_.size() - pos_; }

    bool U8(uint8_t& v);
    bool I32(int32_t& v);
    bool Raw(void* dst, size_t n);
    bool String(std::string& s);
    bool Count(int32_t& n, size_t minBytesEach, const char* what);
    bool PrimitiveCode(PrimitiveType& t, bool allowString);
    bool Primitive(PrimitiveType t, NrbfValue& v);

    // Reads one top-level or nested object record whose type byte was already read.
    bool ObjectRecord(RecordType t, int depth, int32_t& id);
    bool ClassRecord(RecordType t, int depth, int32_t& id);
    bool ClassInfo(int32_t& id, ClassLayout& layout);
    bool TypeInfo(ClassLayout& layout);
    bool ArrayRecord(RecordType t, int depth, int32_t& id);
    bool Elements(NrbfObject& array, size_t count, int depth);
    // Reads a value that is written as a record (anything but an inline primitive).
    bool ValueRecord(int depth, NrbfValue& v, int32_t* nullRun);
    bool AddObject(NrbfObject obj);
    bool Budget(size_t n);

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
    size_t values_ = 0;
    std::string error_;
    NrbfDocument* doc_ = nullptr;
    std::unordered_map<int32_t, ClassLayout> layouts_;
};

}  // namespace Kestrow::Application::Save
