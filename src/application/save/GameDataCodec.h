#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "application/GameDataModel.h"

namespace Kestrow::Application::Save {

// GameDataModel <-> the bytes of the save file: one MS-NRBF record of class
// "Kestrow.GameDataModel" laid out as the platform's binary object serializer writes it
// (strings as object records with their own ids, arrays as references to array records after
// the class record).
class GameDataCodec {
public:
    static constexpr const char* kClassName = "Kestrow.GameDataModel";
    static constexpr const char* kLibraryName =
        "Rollmerge, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    static std::vector<uint8_t> Encode(const GameDataModel& data);
    // Encodes into `out` (cleared first); with a warm buffer nothing is allocated.
    static void Encode(const GameDataModel& data, std::vector<uint8_t>& out);
    // True when every stored field is equal; NaN gold is never equal to itself, so a record
    // holding it always counts as changed.
    static bool SameStored(const GameDataModel& a, const GameDataModel& b, bool ignoreSaveTime);

    // Reads the stored members by name (order and library name do not matter, unknown members
    // are ignored). The unstored fields keep their constructor defaults. Returns false and sets
    // error when the bytes are not such a record; never throws.
    static bool Decode(std::span<const uint8_t> bytes, GameDataModel& out, std::string& error);
};

}  // namespace Kestrow::Application::Save
