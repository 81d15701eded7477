#pragma once

namespace game {

// Gives the login chain its interface-language step: once the server
// configuration is in, the final language is decided from the player's
// country, the server's language switch, the player's group in the language
// test and the stored choice, and its table is loaded before the game opens.
void InstallLanguageLoginStep();

}  // namespace game
