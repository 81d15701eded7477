#pragma once

#include <optional>
#include <string>

// The pages and pictures the game opens (store page, terms, privacy, the
// avatars of simulated winners), served by this server on loopback so that
// nothing reaches outside the machine.
namespace gameserver::StaticPages {

struct Page {
    std::string contentType;
    std::string body;
};

// The page for a request path such as "/terms" or "/pictures/avatar_1.png";
// nothing for an unknown path.
std::optional<Page> Find(const std::string& path);

// A small solid-colour PNG whose colour follows from `name`.
std::string AvatarPng(const std::string& name);

}  // namespace gameserver::StaticPages
