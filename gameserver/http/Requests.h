#pragma once

#include <string>

// The requests the listener hands on and the answers it sends, in terms that
// do not depend on the HTTP library behind it.
namespace gameserver {

// One API request as it came off the wire.
struct ApiRequest {
    std::string method;  // "GET" or "POST"
    std::string path;    // below "/api/", e.g. "user/guest"
    std::string target;  // raw request target with the query, undecoded
    std::string body;
    std::string authorization;  // header value; empty when absent
};

// One request to the general back end as it came off the wire.
struct GeneralRequest {
    std::string method;
    std::string path;         // below the general prefix, e.g. "api/ad_worth"
    std::string contentType;  // the Content-Type header
    std::string body;
};

// An envelope to send, with its code for the log and the tests.
struct ApiAnswer {
    std::string body;
    int code = 0;
    bool fromReplay = false;
};

}  // namespace gameserver
