// libFuzzer target: the save-file reader must reject any input with a reason, never crash.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "application/save/GameDataCodec.h"
#include "application/save/NrbfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Kestrow::Application::Save;
    std::span<const uint8_t> bytes(data, size);
    NrbfDocument doc;
    std::string error;
    if (!NrbfReader::Parse(bytes, doc, error) && error.empty()) __builtin_trap();
    Kestrow::GameDataModel record;
    error.clear();
    if (!GameDataCodec::Decode(bytes, record, error) && error.empty()) __builtin_trap();
    return 0;
}
