/*
 * Sends single blocking HTTP requests through one helper, request, which sets up a curl handle,
 * runs it and reduces the result to a status number. The two public functions differ in method, in
 * whether a body is collected, and in the statuses they accept.
 */
#include "shellservices/WebCheck.h"

#include "shellservices/CurlFTP.h"

#include <curl/curl.h>

namespace App {

namespace {

struct Body {
    std::string* text;
    std::size_t limit;
};

// Returning 0 for a chunk that is not empty makes libcurl fail the transfer. With a limit of 10
// and 8 bytes held, a chunk of 2 is taken and one of 3 refused, so the text cannot outgrow the
// limit.
size_t collectLimited(char* data, size_t size, size_t count, void* target)
{
    auto* body = static_cast<Body*>(target);
    const size_t n = size * count;
    if (body->text->size() + n > body->limit)
        return 0;  // too long: the transfer stops with an error
    body->text->append(data, n);
    return n;
}

// Without a write function libcurl would print the body to standard output.
size_t discardBody(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// A nonzero return aborts the transfer; the flag is atomic because another thread may set it.
int stopRequested(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

// Runs the request; the HTTP status, 0 when there was no answer.
long request(const std::string& url, bool head, Body* body, const std::atomic<bool>* stop)
{
    initialiseCurl();
    CURL* curl = curl_easy_init();
    if (!curl)
        return 0;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(curl, CURLOPT_NOBODY, head ? 1L : 0L);
    if (stop) {
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, stopRequested);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(stop));
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    if (body) {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectLimited);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, body);
    } else {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
    }
    // Stays 0 unless the whole transfer succeeds, so a body cut off after a 200 does not pass as
    // one.
    long status = 0;
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    return status;
}

}  // namespace

bool isWebServerReachable(const std::string& url, const std::atomic<bool>* stop)
{
    const long status = request(url, true, nullptr, stop);
    return status == 200 || status == 302;
}

bool fetchWebText(const std::string& url, std::string& text, std::size_t maxBytes, const std::atomic<bool>* stop)
{
    // Collected apart from the caller's text, which keeps its content when the request fails.
    std::string received;
    Body body{&received, maxBytes};
    if (request(url, false, &body, stop) != 200)
        return false;
    text = std::move(received);
    return true;
}

}  // namespace App
