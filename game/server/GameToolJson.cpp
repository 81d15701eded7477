/*
 * Backs the record templates of GameTool with a key test that tolerates non-objects and with
 * failure logging that masks the text first.
 */
#include "game/server/GameToolJson.h"

#include "game/core/Debuger.h"

namespace game::GameTool {

bool JsonHasKey(const JsonValue& value, std::string_view key) {
    return value.is_object() && value.find(key) != value.end();
}

void LogJsonToObjectFailure(std::string_view text, const base::record::MappingError* error) {
    Debuger::LogError(">>>>>json转model失败: " + MaskSecretsForLog(text));
    // Null when the text never parsed, so there is no field to name.
    if (error) {
        Debuger::LogError(">>>>>json field: " + error->Text());
    }
}

}  // namespace game::GameTool
