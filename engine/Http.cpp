/*
 * Runs HTTP requests side by side on one libcurl multi handle. Send checks a request, builds a
 * Transfer and adds it to that handle; Poll moves the bytes, turns finished transfers into
 * Completions and runs their callbacks. A refused or aborted request goes through the same
 * completed list, so its callback also waits for Poll. curl holds raw pointers into a Transfer,
 * which therefore stays at one heap address until its easy handle is detached.
 */
#include "engine/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <mutex>

#include "engine/Log.h"

namespace engine {
namespace {

// Bodies above this are refused rather than filling memory.
constexpr std::size_t kMaxBodyBytes = 64u << 20;

struct Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpRequest request;  // keeps the body alive while curl sends it
    HttpResponse response;
    Http::Callback onDone;
    char errorText[CURL_ERROR_SIZE] = {};

    // The easy handle refers to headerList, so it goes first. Both calls accept null, as left by a
    // refused request.
    ~Transfer() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }
};

struct Completion {
    Http::Callback onDone;
    HttpResponse response;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    if (transfer->response.body.size() + bytes > kMaxBodyBytes) {
        return 0;  // curl ends the transfer with a write error
    }
    transfer->response.body.append(data, bytes);
    return bytes;
}

std::string Trim(std::string text) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

// curl calls this once per complete header line, line ending included. The split is at the first
// colon, so "Host: a:80" gives "Host" and "a:80"; the blank line that closes the headers has no
// colon and is ignored.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    std::string line(data, bytes);
    if (line.starts_with("HTTP/")) {
        transfer->response.headers.clear();  // a new response (after 100 Continue or a redirect)
    } else if (auto colon = line.find(':'); colon != std::string::npos) {
        transfer->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return bytes;
}

bool IsToken(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) ||
               std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
    });
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// Why the request cannot be sent as it stands, or "" when it can.
std::string Problem(const HttpRequest& request) {
    if (!IsToken(request.method)) {
        return "invalid method";
    }
    for (const auto& [name, value] : request.headers) {
        if (!IsToken(name) || HasLineBreak(value)) {
            return "invalid header " + name;
        }
    }
    return "";
}

std::string Upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

void Configure(Transfer& transfer) {
    CURL* easy = transfer.easy;
    const HttpRequest& request = transfer.request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A file URL works only when the caller asks for it; a redirect can't lead from a server to a
    // local file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    if (request.timeoutSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    }

    std::string method = Upper(request.method);
    if (method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
    } else if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());  // curl copies the text
    }
    // A POST gets these options even with an empty body, since curl would otherwise try to read
    // one through its read callback. For PUT and the like, CUSTOMREQUEST keeps the method word
    // from becoming POST. A body given with GET or HEAD is not sent.
    if (method != "GET" && method != "HEAD" && (method == "POST" || !request.body.empty())) {
        // The explicit size lets a body contain zero bytes. curl doesn't copy the body, so it must
        // stay unchanged in transfer.request until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
    }

    // "Expect:" stops curl from waiting for a 100 Continue before larger bodies.
    transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    for (const auto& [name, value] : request.headers) {
        transfer.headerList = curl_slist_append(transfer.headerList, (name + ": " + value).c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
}

}  // namespace

class Http::Impl {
public:
    CURLM* multi = nullptr;
    HttpRequestId nextId = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> active;
    // Finished or aborted transfers whose callbacks the next Poll() runs.
    std::vector<Completion> completed;

    // Ends a transfer for both CollectFinished and Abort. An id that is no longer active does
    // nothing, so a request yields one completion however often it is aborted. The easy handle
    // leaves the multi handle before the local transfer is destroyed at the end of the scope, the
    // order curl needs.
    void Finish(HttpRequestId id, HttpResponse response) {
        auto found = active.find(id);
        if (found == active.end()) {
            return;
        }
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        active.erase(found);
        curl_multi_remove_handle(multi, transfer->easy);
        completed.push_back(Completion{std::move(transfer->onDone), std::move(response)});
    }

    void CollectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            HttpResponse response = std::move(transfer->response);
            // An HTTP error such as 404 is still CURLE_OK: it leaves error empty and shows in
            // status alone. A transfer that breaks off midway can have both a status and an error,
            // and one that never connected keeps status 0.
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
            if (CURLcode result = message->data.result; result != CURLE_OK) {
                response.error = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(result);
            }
            // Comes last because message belongs to curl and is no longer valid once the handle
            // has been removed.
            Finish(transfer->id, std::move(response));
        }
    }
};

Http::Http() : impl_(std::make_unique<Impl>()) {
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    impl_->multi = curl_multi_init();
}

Http::~Http() {
    // The order curl asks for: detach the easy handles, clean them up (clear() destroys the
    // Transfers), then clean up the multi handle.
    for (auto& [id, transfer] : impl_->active) {
        curl_multi_remove_handle(impl_->multi, transfer->easy);
    }
    impl_->active.clear();
    curl_multi_cleanup(impl_->multi);
}

Http& Http::Shared() {
    static Http shared;
    return shared;
}

HttpRequestId Http::Send(HttpRequest request, Callback onDone) {
    HttpRequestId id = impl_->nextId++;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    transfer->onDone = std::move(onDone);
    // A refused request still uses up an id and gets a completion, so callers handle it like any
    // other failure: in the callback, not inside Send.
    std::string problem = Problem(transfer->request);
    transfer->easy = problem.empty() ? curl_easy_init() : nullptr;
    if (!transfer->easy) {
        HttpResponse failed;
        failed.error = problem.empty() ? "cannot start a transfer" : problem;
        Log::Error(">>>>>http: " + failed.error);
        impl_->completed.push_back(Completion{std::move(transfer->onDone), std::move(failed)});
        return id;
    }
    Configure(*transfer);
    // CollectFinished gets from the curl handle back to its Transfer through this pointer; moving
    // the unique_ptr into active doesn't change the address.
    curl_easy_setopt(transfer->easy, CURLOPT_PRIVATE, transfer.get());
    curl_multi_add_handle(impl_->multi, transfer->easy);
    impl_->active.emplace(id, std::move(transfer));
    return id;
}

// The response is a fresh one, so anything already received is dropped. A request that has
// finished, even with its callback still waiting, is no longer active and keeps its real result.
void Http::Abort(HttpRequestId id) {
    HttpResponse aborted;
    aborted.error = "aborted";
    impl_->Finish(id, std::move(aborted));
}

void Http::Poll(int waitMs) {
    // The wait is skipped when a completion is already queued, so its callback isn't held up, and
    // when nothing is active, whatever waitMs says.
    if (waitMs > 0 && !impl_->active.empty() && impl_->completed.empty()) {
        curl_multi_poll(impl_->multi, nullptr, 0, waitMs, nullptr);
    }
    if (!impl_->active.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        impl_->CollectFinished();
    }
    // Callbacks may Send or Abort; what they cause is delivered by a later Poll.
    std::vector<Completion> ready = std::move(impl_->completed);
    impl_->completed.clear();
    for (Completion& completion : ready) {
        if (!completion.onDone) {
            continue;
        }
        try {
            completion.onDone(completion.response);
        } catch (const std::exception& e) {
            Log::Error(std::string(">>>>>http: a completion callback threw: ") + e.what());
        }
    }
}

std::size_t Http::ActiveCount() const {
    return impl_->active.size() + impl_->completed.size();
}

}  // namespace engine
