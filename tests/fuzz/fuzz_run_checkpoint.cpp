// The run's result checkpoint comes back from the user-defaults file, which
// anyone may edit or cut: any stored text must read as a record or as none,
// never crash. Read as it is stored (tagged cipher), as its clear text and in
// the older form; a record read back must write the same record again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "game/foundation/PayloadCipher.h"
#include "game/run/TWLSimpleRestoreManager.h"

using VRKLibrary::TWLSimpleRestoreManager;

namespace {

void checkRecord(const std::optional<TWLSimpleRestoreManager::Record>& record) {
    if (!record) {
        return;
    }
    if (record->lifeKey.empty() || record->score < 0 || record->coins < 0 || record->exp < 0 ||
        record->playTime < 0) {
        std::abort();
    }
    const auto again = TWLSimpleRestoreManager::readRecordText(TWLSimpleRestoreManager::makeRecordText(*record));
    if (!again || again->lifeKey != record->lifeKey || again->score != record->score ||
        again->coins != record->coins || again->exp != record->exp || again->playTime != record->playTime) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkRecord(TWLSimpleRestoreManager::readRecordText(text));
    checkRecord(TWLSimpleRestoreManager::readOlderRecordText(text));
    bool tampered = false;
    const std::string clear = decryptPayloadWithTag(text, &tampered);
    if (!tampered) {
        checkRecord(TWLSimpleRestoreManager::readRecordText(clear));
    }
    checkRecord(TWLSimpleRestoreManager::readOlderRecordText(decryptPayload(text)));
    return 0;
}
