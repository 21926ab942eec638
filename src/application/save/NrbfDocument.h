#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "application/save/NrbfTypes.h"

namespace Kestrow::Application::Save {

// A member value or array element as read from the stream. Objects (strings, classes, arrays)
// are never held inline: they live in the document's object table and values refer to them.
struct NrbfValue {
    enum class Kind : uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::Null;
    int64_t integer = 0;      // Boolean, Byte, SByte, Char (code point), Int16/32/64, UInt16/32,
                              // TimeSpan and DateTime ticks
    uint64_t unsigned64 = 0;  // UInt64
    float single = 0;
    double real = 0;
    std::string text;  // Decimal
    int32_t ref = 0;   // object id when Kind::Reference
};

struct NrbfObject {
    enum class Kind : uint8_t { Class, String, Array };
    Kind kind = Kind::Class;
    int32_t id = 0;
    std::string className;                 // Class
    std::vector<std::string> memberNames;  // Class, parallel to values
    std::vector<NrbfValue> values;         // Class members or Array elements
    std::string text;                      // String
    bool primitiveElements = false;        // Array: elements are raw primitives of elementType
    PrimitiveType elementType = PrimitiveType::Null;

    // The value of the member with this name, or null when the class has none.
    const NrbfValue* Member(std::string_view name) const {
        for (size_t i = 0; i < memberNames.size(); ++i) {
            if (memberNames[i] == name) return &values[i];
        }
        return nullptr;
    }
};

struct NrbfDocument {
    int32_t rootId = 0;
    std::unordered_map<int32_t, NrbfObject> objects;

    const NrbfObject* Find(int32_t id) const {
        auto it = objects.find(id);
        return it == objects.end() ? nullptr : &it->second;
    }
    const NrbfObject* Root() const { return Find(rootId); }
};

}  // namespace Kestrow::Application::Save
