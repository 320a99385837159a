#pragma once

// Plain HTTP(S) requests of the shell: the reachability test of the update
// web site and the fetch of short texts. Both block their caller for at
// most 5 s to connect and 10 s in all, so they are run off the
// user-interface thread. Redirects are never followed; only http and https
// addresses are requested. A set stop flag ends a request within about a
// second, as a failure.

#include <atomic>
#include <string>

namespace App {

// One HEAD request: true when the server answers 200 or 302 (a redirect
// counts as an answer); false for any other status, a refused or silent
// server or an address that cannot be resolved. Nothing is logged.
bool isWebServerReachable(const std::string& url, const std::atomic<bool>* stop = nullptr);

// One GET request of at most maxBytes: the body when the status is 200;
// false otherwise.
bool fetchWebText(const std::string& url, std::string& text, std::size_t maxBytes = 1 << 20,
                  const std::atomic<bool>* stop = nullptr);

}  // namespace App
