// Web requests: the curl transfer that runs on a worker (see WebRequest.h).
#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/net/WebRequestShared.h"

namespace tempest {

namespace {

// One static object, so response() can return a reference even for a handle with no request behind
// it.
const WebResponse& notFinished() {
  static const WebResponse response{.status = 0, .body = {}, .bytes = 0, .error = "not finished"};
  return response;
}

// Several workers can reach curl for the first time together; the flag lets one initialise it
// while the others wait.
std::once_flag curlInit;

// What the curl callbacks reach through their user pointer. It lives on the stack of runTransfer,
// which outlasts the curl_easy_perform call they run in.
struct Transfer {
  WebRequest::Shared* shared;
  WebResponse* out;
  bool tooLarge = false;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // Counted before the cap is tested: with a cap of 100 and two chunks of 60, bytes ends at 120
  // and the body is empty.
  t.out->bytes += n;
  if (t.tooLarge || t.out->body.size() + n > t.shared->options.maxBodyBytes) {
    t.tooLarge = true;
    t.out->body.clear();
    t.out->body.shrink_to_fit();
    return 0;  // curl stops the transfer with a write error
  }
  t.out->body.append(data, n);
  return n;
}

// A non-zero result makes curl abort, which is how a flag set on another thread ends a running
// transfer.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->shared->cancelled.load() ? 1 : 0;
}

// At least 1, because curl takes 0 as "use the default" or "no limit": 0.0002 s becomes 1 ms, not
// 0.
long millis(double seconds) { return static_cast<long>(std::max(1.0, seconds * 1000.0)); }

}  // namespace

std::string WebResponse::problem() const {
  if (!error.empty()) return error;
  if (status < 200 || status >= 300) return "HTTP status " + std::to_string(status);
  return {};
}

// Looks at published, not finished, so a worker that ends in mid-frame changes nothing until
// beginFrame.
bool WebRequest::done() const { return shared_ && shared_->published; }

const WebResponse& WebRequest::response() const { return done() ? shared_->response : notFinished(); }

const std::string& WebRequest::url() const {
  static const std::string none;
  return shared_ ? shared_->options.url : none;
}

void runTransfer(WebRequest::Shared& shared) {
  WebResponse out;
  try {
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
      out.error = "cannot start a web request";
    } else {
      Transfer transfer{.shared = &shared, .out = &out};
      char curlError[CURL_ERROR_SIZE] = {};
      curl_slist* headers = nullptr;
      for (const auto& h : shared.options.headers) headers = curl_slist_append(headers, h.c_str());
      curl_easy_setopt(curl, CURLOPT_URL, shared.options.url.c_str());
      curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
      // Keeps curl from using signals for time-outs, which act on the whole process and do not
      // suit worker threads.
      curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
      curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, millis(shared.options.connectTimeoutSec));
      curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, millis(shared.options.totalTimeoutSec));
      curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
      curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
      curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
      curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
      // A body announced larger than the cap is refused before it is received.
      curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(shared.options.maxBodyBytes));
      const CURLcode code = curl_easy_perform(curl);
      // Read after a failure too, so a transfer cut off in its body can carry status 200 beside an
      // error; the status alone does not prove success.
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
      if (code != CURLE_OK) {
        // The flags are asked before curl's own text: a stop from onBody comes back as a mere
        // write error, and a cancel as an aborted callback.
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
          out.error = "the answer is larger than " + std::to_string(shared.options.maxBodyBytes) +
                      " bytes: dropped";
          out.body.clear();
        } else if (shared.cancelled.load()) {
          out.error = "cancelled";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
          out.error = std::string("timed out: ") + (curlError[0] ? curlError : curl_easy_strerror(code));
        } else {
          out.error = curlError[0] ? curlError : curl_easy_strerror(code);
        }
        if (out.error.empty()) out.error = "web request failed";
      }
      // curl does not copy the header list, so it is freed only once the transfer is over.
      curl_slist_free_all(headers);
      curl_easy_cleanup(curl);
    }
  } catch (const std::exception& e) {
    // Drops whatever had arrived, so the error stands with status 0 and no body. An exception
    // leaving a thread's function would end the process.
    out = WebResponse{};
    out.error = std::string("web request failed: ") + e.what();
  }
  // The response goes in before the flag is set; a thread that loads finished as true then also
  // sees the complete response.
  shared.response = std::move(out);
  shared.finished.store(true);
}

}  // namespace tempest
