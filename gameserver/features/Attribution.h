#pragma once

#include <string>

#include "gameserver/economy/Economy.h"
#include "gameserver/player/PlayerState.h"

// The install facts a device reports and the organic verdict the server
// derives from them at login.
namespace gameserver::Attribution {

// Advertising id: 1..64 letters, digits and "-" (a UUID in practice).
bool IsValidAdvertisingId(const std::string& text);
// Attribution service device id: 1..64 letters, digits, "-", "_" and ".".
bool IsValidAttributionId(const std::string& text);
// Media source name: 0..100 letters, digits, spaces, "-", "_" and ".".
bool IsValidMediaSource(const std::string& text);

// The login record's is_organic: 1 when the reported media source is one the
// economy counts as organic, else the device's reported verdict, else the
// economy's default.
int Verdict(const AttributionState& facts, const Economy& economy);

// The login record's organic_media_source: the player's own source when the
// economy counts it as organic (so the device's comparison agrees with the
// verdict), else the economy's first organic source, else "".
std::string OrganicMediaSource(const AttributionState& facts, const Economy& economy);

}  // namespace gameserver::Attribution
