#pragma once

#include <string_view>

namespace game {

// Decides whether a server answer or a stored text is JSON worth parsing.
class JsonCheck {
public:
    // True when the text, with spaces, carriage returns and line feeds trimmed
    // at both ends, is at least two characters long, is wrapped in "{" "}" or
    // "[" "]", and is well-formed JSON throughout (quoting, escapes, nesting,
    // separators). Tabs are not trimmed.
    static bool IsJson(std::string_view text);

    // The first half of IsJson: the trimmed text is at least two characters
    // and wrapped in "{" "}" or "[" "]". A caller that parses the text next
    // lets the parser do the second half instead of reading the text twice.
    static bool HasJsonShape(std::string_view text);
};

}  // namespace game
