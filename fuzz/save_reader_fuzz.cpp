// libFuzzer target: the save-file reader must reject any input with a reason, never crash; and
// whatever it accepts, once range-checked as the loader does, the writer writes back into bytes
// that read to the very same values.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "application/save/GameDataCheck.h"
#include "application/save/GameDataCodec.h"
#include "application/save/NrbfReader.h"

namespace {

using namespace Kestrow::Application::Save;

constexpr int64_t kNow = 1773144000;

// A sound record to mutate: random bytes alone rarely make a record the reader accepts.
const std::vector<uint8_t>& SoundRecord() {
    static const std::vector<uint8_t> bytes = [] {
        Kestrow::GameDataModel d;
        d.WorldName = "Default";
        d.gold = 20000;
        d.level = d.playerLevel = 1;
        d.plantLvs[0] = 1;
        d.savaTime = static_cast<int>(kNow);
        d.version = 1;
        return GameDataCodec::Encode(d);
    }();
    return bytes;
}

void CheckRoundTrip(std::span<const uint8_t> bytes) {
    Kestrow::GameDataModel record;
    std::string error;
    if (!GameDataCodec::Decode(bytes, record, error)) {
        if (error.empty()) __builtin_trap();
        return;
    }
    if (record.WorldName.empty()) return;  // the loader starts a new player instead
    GameDataCheck::Mend(record, kNow);
    const std::vector<uint8_t> written = GameDataCodec::Encode(record);
    Kestrow::GameDataModel again;
    if (!GameDataCodec::Decode(written, again, error)) __builtin_trap();
    if (!GameDataCodec::SameStored(record, again, false)) __builtin_trap();
    // A mended record needs no mending once read back.
    if (!GameDataCheck::Mend(again, kNow).empty()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    NrbfDocument doc;
    std::string error;
    if (!NrbfReader::Parse(bytes, doc, error) && error.empty()) __builtin_trap();
    CheckRoundTrip(bytes);

    // The input as edits of a sound record: pairs of (offset, byte).
    if (size >= 2) {
        std::vector<uint8_t> edited = SoundRecord();
        for (size_t i = 0; i + 1 < size; i += 2) {
            const size_t at = (static_cast<size_t>(data[i]) * 7 + i) % edited.size();
            edited[at] = data[i + 1];
        }
        CheckRoundTrip(edited);
    }
    return 0;
}
