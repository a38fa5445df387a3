/*
 * Sends HTTP requests on one worker thread and gives the results back to the main thread once per
 * frame. A submitted request becomes a transfer placed in a mutex-guarded queue; the worker runs
 * it through a curl multi handle, checks redirects hop by hop, parses or decodes the reply, and
 * queues it as finished. beginFrame then moves the result into the request, unless its owner has
 * aborted or dropped it. A transfer's result fields belong to one thread at a time and change
 * hands only through those queues, while cancellation crosses at any moment through an atomic
 * flag.
 */
#include "platform/web/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"

namespace pg {

// --- query strings ------------------------------------------------------------------

std::string percentEncode(std::string_view text) {
  // Each escaped byte becomes three characters, so reserving three times the input covers the
  // worst case. Byte 0xC3 gives '%', then index 12 for 'C', then index 3 for '3'.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (unsigned char c : text) {
    // The 0x80 test keeps the result independent of the C locale, in which isalnum may accept
    // bytes above ASCII. Looping over unsigned char also keeps the argument in the range isalnum
    // requires.
    if (std::isalnum(c) && c < 0x80) {
      out += static_cast<char>(c);
    } else if (c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
  return out;
}

// Pairs keep their order and duplicates are kept too. {"a b", "1&2"} and {"c", ""} give
// "a%20b=1%262&c=".
std::string buildQuery(const QueryParams& params) {
  std::string out;
  for (const auto& [k, v] : params) {
    // After the first pair the text holds at least its '=', so this test separates pairs correctly
    // even when a key is empty.
    if (!out.empty()) out += '&';
    out += percentEncode(k);
    out += '=';
    out += percentEncode(v);
  }
  return out;
}

namespace {

// A cheap check of the scheme, the start of the host and the characters. Full parsing is left to
// curl, whose own complaint complete() also reports as BadAddress.
bool usableAddress(std::string_view url) {
  // Only the address is lowered, so the prefix passed in must already be lower case.
  auto startsWithNoCase = [&](std::string_view p) {
    if (url.size() < p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  size_t hostStart;
  if (startsWithNoCase("https://"))
    hostStart = 8;
  else if (startsWithNoCase("http://"))
    hostStart = 7;
  else
    return false;
  // Rejects a bare scheme and one followed directly by a path, since neither names a host.
  if (url.size() <= hostStart || url[hostStart] == '/') return false;
  // Spaces and control characters never belong in an address; they mean a value was not escaped.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

// Expects the host alone, in lower case and without a port, with brackets around IPv6; originOf
// delivers it that way.
bool isLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  // 127.a.b.c with decimal parts
  if (host.substr(0, 4) != "127.") return false;
  int dots = 0;
  bool digit = false;
  for (char c : host.substr(4)) {
    if (c == '.') {
      if (!digit) return false;
      ++dots;
      digit = false;
    } else if (c >= '0' && c <= '9') {
      digit = true;
    } else {
      return false;
    }
  }
  return dots == 2 && digit;
}

namespace detail {

// One transfer, shared by its request (main thread) and the worker. The
// worker writes the result fields before it hands the transfer back under the
// worker's mutex; the main thread reads them only after taking it back.
struct HttpTransfer {
  HttpRequest::Kind kind = HttpRequest::Kind::Get;
  std::string url;
  std::string postBody;
  long timeoutMs = 30000;
  std::chrono::steady_clock::time_point deadline;  // set when the transfer starts; redirects share it
  bool expectJson = false;
  size_t maxBytes = 0;
  std::shared_ptr<const std::string> trusted;  // a certificate trusted besides the system's
  // Set by the main thread; read by the worker's loop and by onBody, so a running download stops
  // at its next chunk.
  std::atomic<bool> cancelled{false};
  // Weak because the request already owns the transfer: a strong pointer back would form a cycle,
  // and the request's destructor, which cancels the transfer, would never run.
  std::weak_ptr<HttpRequest> request;  // main thread only

  // Non-null only between start() and release().
  CURL* easy = nullptr;  // worker only
  std::string at;         // the address of the current hop (the request's, then redirects')
  bool sendsForm = false; // still a POST: a redirect may have turned it into a GET
  int redirects = 0;
  // Emptied at each followed redirect, so it ends up holding the body of the last hop only.
  std::string received;
  bool tooLarge = false;
  // curl writes into this for as long as the easy handle exists, so the transfer must outlive the
  // handle.
  char errorBuffer[CURL_ERROR_SIZE] = {};

  int status = 0;
  HttpFailure failure = HttpFailure::None;
  std::string error;
  std::optional<Json> json;
  Image image;
};

// The mutex guards only the two queues: submit() fills incoming and the worker empties it,
// handBack() fills finished and beginFrame() empties it. The multi handle is driven by the worker
// thread alone, apart from wake().
struct HttpWorker {
  std::mutex mutex;
  std::vector<std::shared_ptr<HttpTransfer>> incoming;
  std::vector<std::shared_ptr<HttpTransfer>> finished;
  CURLM* multi = nullptr;
  std::atomic<bool> stopping{false};
  std::thread thread;

  // curl_multi_wakeup is the multi call that may come from another thread; it ends the
  // curl_multi_poll in run() early. Without it a new request or an abort could wait out the poll's
  // 100 ms.
  void wake() {
    if (multi) curl_multi_wakeup(multi);
  }
  void run();
  void start(const std::shared_ptr<HttpTransfer>& t, std::vector<std::shared_ptr<HttpTransfer>>& active);
  // True when the finished hop was a redirect that the transfer now follows.
  bool followRedirect(HttpTransfer& t, CURLcode result);
  void complete(HttpTransfer& t, CURLcode result);
  void release(HttpTransfer& t);
  // After this call the main thread may take the results at any moment, so the worker must have
  // finished writing to the transfer.
  void handBack(std::shared_ptr<HttpTransfer> t) {
    std::lock_guard lock(mutex);
    finished.push_back(std::move(t));
  }
};

namespace {

// curl takes a return value smaller than n as a refusal and ends the transfer with
// CURLE_WRITE_ERROR.
size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpTransfer*>(user);
  size_t n = size * count;
  if (t->cancelled) return 0;
  // Tested before appending, so received never grows beyond maxBytes; a body of exactly maxBytes
  // is accepted.
  if (t->received.size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t->received.append(data, n);
  return n;
}

void fail(HttpTransfer& t, HttpFailure f, std::string reason) {
  t.failure = f;
  t.error = std::move(reason);
}

// Prefers the text curl wrote for this particular transfer and falls back to the general text of
// the code when that buffer is empty.
std::string withDetail(const char* reason, const HttpTransfer& t, CURLcode code) {
  std::string detail = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
  return std::string(reason) + " (" + detail + ")";
}

// The count of followed hops is compared before each new one: the fifth redirect arrives with a
// count of 4 and is followed, the sixth arrives with 5 and is refused.
constexpr long kMaxRedirects = 5;

// Equality needs all three parts to match. With the default port filled in, https without a port
// equals https with port 443.
struct Origin {
  std::string scheme, host, port;
  bool operator==(const Origin&) const = default;
};

// Scheme, host and port (the default port filled in), or empty for an address curl cannot parse.
std::optional<Origin> originOf(const std::string& url) {
  CURLU* u = curl_url();
  if (!u) return std::nullopt;
  std::optional<Origin> o;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    auto part = [&](CURLUPart which, unsigned flags) {
      char* text = nullptr;
      std::string out;
      // curl allocates the text, so it is copied and then freed; a part that cannot be read stays
      // an empty string.
      if (curl_url_get(u, which, &text, flags) == CURLUE_OK && text) out = text;
      curl_free(text);
      // Schemes and hosts ignore case but string comparison does not, so the parts are lowered
      // before anything compares them.
      for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return out;
    };
    o = Origin{part(CURLUPART_SCHEME, 0), part(CURLUPART_HOST, 0), part(CURLUPART_PORT, CURLU_DEFAULT_PORT)};
  }
  curl_url_cleanup(u);
  return o;
}

// Never below 1, because curl reads a timeout of 0 as no limit at all. With a 30000 ms timeout and
// a redirect after 12000 ms, the next hop gets 18000 ms.
long remainingMs(const HttpTransfer& t) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t.deadline - std::chrono::steady_clock::now());
  return std::max(1L, static_cast<long>(left.count()));
}

}  // namespace

// Ends in one of two ways: the transfer joins active, which keeps it alive while curl holds raw
// pointers to it, or it is handed back as failed so that its request still completes.
void HttpWorker::start(const std::shared_ptr<HttpTransfer>& t, std::vector<std::shared_ptr<HttpTransfer>>& active) {
  CURL* e = curl_easy_init();
  if (!e) {
    fail(*t, HttpFailure::Other, "could not start a transfer");
    handBack(t);
    return;
  }
  t->easy = e;
  t->at = t->url;
  t->sendsForm = t->kind == HttpRequest::Kind::PostForm;
  t->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(t->timeoutMs);
  curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  // Keeps curl from using signals for its timeouts, which would not suit a process with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t->timeoutMs);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t->timeoutMs);
  // Only the web; certificates always verified. Redirects are followed here,
  // hop by hop (followRedirect), so that each one can be checked.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (t->trusted) {
    curl_blob blob{const_cast<char*>(t->trusted->data()), t->trusted->size(), CURL_BLOB_COPY};
    curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
  }
  // A proxy from the environment must not catch requests to this machine.
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "partygame/1.0");
  if (t->kind == HttpRequest::Kind::PostForm) {
    // The size must be set before COPYPOSTFIELDS, which uses it to know how many bytes to copy.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, t->postBody.c_str());
  }
  if (curl_multi_add_handle(multi, e) != CURLM_OK) {
    release(*t);
    fail(*t, HttpFailure::Other, "could not start a transfer");
    handBack(t);
    return;
  }
  active.push_back(t);
}

// The handle leaves the multi handle before it is destroyed, as curl requires. Clearing the
// pointer makes a second call do nothing.
void HttpWorker::release(HttpTransfer& t) {
  if (!t.easy) return;
  curl_multi_remove_handle(multi, t.easy);
  curl_easy_cleanup(t.easy);
  t.easy = nullptr;
}

bool HttpWorker::followRedirect(HttpTransfer& t, CURLcode result) {
  long code = 0;
  char* location = nullptr;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
  curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
  bool redirect = code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
  if (result != CURLE_OK || !redirect || !location) return false;
  // Copied at once because location points into memory owned by the easy handle, which is about to
  // be reused.
  std::string next = location;
  auto from = originOf(t.at), to = originOf(next);
  // The first rule that matches gives the reason; the order matters because the later rules
  // dereference from and to, which the second rule has shown to be present.
  std::string refusal;
  if (t.redirects >= kMaxRedirects)
    refusal = "more than " + std::to_string(kMaxRedirects) + " redirects";
  else if (!from || !to || !usableAddress(next))
    refusal = "a redirect to an address that is not the web";
  else if (from->scheme == "https" && to->scheme != "https")
    refusal = "a redirect from https to http";
  // Plain http is trusted only on this computer: never handed on from here to another one.
  else if (from->scheme == "http" && isLoopbackHost(from->host) && to->scheme == "http" && !isLoopbackHost(to->host))
    refusal = "a redirect from this computer to plain http on " + to->host;
  else if (t.sendsForm && !(*from == *to))
    refusal = "a form redirected to another origin (" + to->host + ")";
  // The recorded failure makes complete() keep this reason instead of reporting the 3xx status as
  // the error.
  if (!refusal.empty()) {
    fail(t, HttpFailure::RedirectRefused, "redirect refused: " + refusal);
    return false;
  }
  // 307 and 308 repeat the request as it was; the others fetch the new address.
  bool keepsMethod = code == 307 || code == 308;
  // A finished handle runs again only after it is removed from the multi handle and added back;
  // its new options are set in between.
  curl_multi_remove_handle(multi, t.easy);
  curl_easy_setopt(t.easy, CURLOPT_URL, next.c_str());
  // A 302 after a form POST continues as a GET without the body. From then on the rule against
  // sending a form to another origin no longer applies, since no form is sent.
  if (t.sendsForm && !keepsMethod) {
    curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
    t.sendsForm = false;
  }
  curl_easy_setopt(t.easy, CURLOPT_TIMEOUT_MS, remainingMs(t));
  curl_easy_setopt(t.easy, CURLOPT_CONNECTTIMEOUT_MS, remainingMs(t));
  t.at = std::move(next);
  ++t.redirects;
  // Drops the redirect's own body and error text, which would otherwise be mixed into the next
  // hop's result.
  t.received.clear();
  t.tooLarge = false;
  t.errorBuffer[0] = 0;
  if (curl_multi_add_handle(multi, t.easy) != CURLM_OK) {
    fail(t, HttpFailure::Other, "could not follow a redirect");
    return false;
  }
  return true;
}

// Turns curl's result into the request's outcome, testing in order the connection, the HTTP status
// and then the content. It must run before release(), because it asks the easy handle for the
// status.
void HttpWorker::complete(HttpTransfer& t, CURLcode result) {
  long code = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
  // Stored before any failure is decided, so a 404 or a refused redirect still shows its code; it
  // is 0 if no reply came.
  t.status = static_cast<int>(code);
  if (t.failure != HttpFailure::None) return;  // refused by followRedirect
  switch (result) {
    case CURLE_OK:
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      fail(t, HttpFailure::NoNetwork, withDetail("no network", t, result));
      return;
    case CURLE_OPERATION_TIMEDOUT:
      fail(t, HttpFailure::TimedOut, "timed out");
      return;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      fail(t, HttpFailure::Tls, withDetail("secure connection failed", t, result));
      return;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      fail(t, HttpFailure::BadAddress, withDetail("bad address", t, result));
      return;
    case CURLE_WRITE_ERROR:
      // A write error without tooLarge comes from onBody seeing a cancelled transfer. It falls
      // through to Other, which nobody sees, as beginFrame drops results of cancelled requests.
      if (t.tooLarge) {
        fail(t, HttpFailure::TooLarge, "reply too large");
        return;
      }
      [[fallthrough]];
    default:
      fail(t, HttpFailure::Other, withDetail("transfer failed", t, result));
      return;
  }
  // A redirect status that came without a target also ends here, since followRedirect leaves it
  // alone. The body received so far is kept for the caller.
  if (code < 200 || code >= 300) {
    fail(t, HttpFailure::HttpStatus, "HTTP " + std::to_string(code));
    return;
  }
  // Parsing and decoding happen here, off the main thread.
  if (t.kind == HttpRequest::Kind::Image) {
    std::string why;
    bool tooLarge = false;
    auto img = decodeImage(t.received, &why, &tooLarge);
    if (!img) {
      fail(t, tooLarge ? HttpFailure::TooLarge : HttpFailure::BadReply, why);
      return;
    }
    t.image = std::move(*img);
  } else if (t.expectJson) {
    // Reported apart from malformed JSON, so that a server that sent nothing can be told from one
    // that sent the wrong thing.
    if (t.received.empty()) {
      fail(t, HttpFailure::BadReply, "empty reply");
      return;
    }
    JsonParseError error;
    t.json = parseJson(t.received, &error);
    if (!t.json)
      fail(t, HttpFailure::BadReply,
           error == JsonParseError::TooDeep ? "JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"
                                            : "malformed JSON");
  }
}

// Each round takes new transfers, drops cancelled ones, lets curl move data, settles what has
// finished and then sleeps. Only this thread touches active, so it needs no lock.
void HttpWorker::run() {
  std::vector<std::shared_ptr<HttpTransfer>> active;
  while (!stopping) {
    std::vector<std::shared_ptr<HttpTransfer>> fresh;
    {
      std::lock_guard lock(mutex);
      // Swapping keeps the lock brief; the transfers are started after it is released.
      fresh.swap(incoming);
    }
    for (auto& t : fresh) {
      // Cancelled while still queued, so no connection is opened for it.
      if (t->cancelled) {
        fail(*t, HttpFailure::Aborted, "aborted");
        handBack(t);
      } else {
        start(t, active);
      }
    }
    for (auto it = active.begin(); it != active.end();) {
      if ((*it)->cancelled) {
        release(**it);
        fail(**it, HttpFailure::Aborted, "aborted");
        handBack(*it);
        it = active.erase(it);
      } else {
        ++it;
      }
    }
    int running = 0;
    // Does what can be done without blocking; the waiting happens in curl_multi_poll at the end of
    // the round.
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(active.begin(), active.end(), [&](auto& t) { return t->easy == msg->easy_handle; });
      if (it == active.end()) continue;
      // Holds its own reference, because erasing the entry from active below could otherwise
      // destroy the transfer before it is completed.
      std::shared_ptr<HttpTransfer> t = *it;
      // Read now because the message does not survive removing its handle from the multi handle,
      // which both followRedirect and release do.
      CURLcode result = msg->data.result;
      // A followed transfer stays in active under the same easy handle, and a later message
      // reports its next hop.
      if (followRedirect(*t, result)) continue;
      active.erase(it);
      complete(*t, result);
      release(*t);
      handBack(t);
    }
    // Sleeps until a socket is ready, a request is submitted or aborted, or a short tick passes.
    curl_multi_poll(multi, nullptr, 0, 100, nullptr);
  }
  // On shutdown the open transfers are only released, not handed back, so their requests are not
  // marked done by this.
  for (auto& t : active) release(*t);
}

}  // namespace detail

// --- request ---------------------------------------------------------------------------

HttpRequest::HttpRequest(Key, Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}

// Only flags the transfer; the worker keeps its own reference and cleans up in its own time. The
// worker is held weakly, so a request may outlive the Http service.
HttpRequest::~HttpRequest() {
  if (done_ || !transfer_) return;
  transfer_->cancelled = true;
  if (auto w = worker_.lock()) w->wake();
}

// Takes effect at once, without waiting for the worker. When the transfer does come back,
// beginFrame sees done() and leaves these fields alone. On a request already done it changes
// nothing, so a result that has arrived is kept.
void HttpRequest::abort() {
  if (done_) return;
  if (transfer_) {
    transfer_->cancelled = true;
    if (auto w = worker_.lock()) w->wake();
  }
  done_ = true;
  failure = HttpFailure::Aborted;
  error = "aborted";
  status = 0;
}

// Moves the results out, which is allowed because the worker has given the transfer up by now.
// Failed transfers pass through here too, with whatever status and body they had.
void HttpRequest::finish(detail::HttpTransfer& t) {
  status = t.status;
  failure = t.failure;
  error = std::move(t.error);
  body = std::move(t.received);
  json = std::move(t.json);
  image = std::move(t.image);
  done_ = true;
}

// --- service ---------------------------------------------------------------------------

namespace {

// The authority of an address: "user:password@host:port".
std::string_view authorityOf(std::string_view url) {
  size_t a = url.find("://");
  // An address without a scheme is read from its start: malformed addresses reach this as well,
  // when their failure is logged.
  a = a == std::string_view::npos ? 0 : a + 3;
  size_t b = url.find_first_of("/?&#", a);
  return url.substr(a, b == std::string_view::npos ? std::string_view::npos : b - a);
}

// The host only: paths, queries and credentials may carry secrets that logs must not show.
std::string hostOf(std::string_view url) {
  std::string_view authority = authorityOf(url);
  // Splits at the last '@', so a password that contains one is still cut off whole. A port stays
  // in the result.
  size_t at = authority.rfind('@');
  return std::string(at == std::string_view::npos ? authority : authority.substr(at + 1));
}


const char* kindName(HttpRequest::Kind k) {
  switch (k) {
    case HttpRequest::Kind::Get:
      return "GET";
    case HttpRequest::Kind::PostForm:
      return "POST";
    case HttpRequest::Kind::Image:
      return "picture GET";
  }
  return "request";
}

}  // namespace

// The lists here are used by the main thread only; what the worker shares sits in HttpWorker
// behind its mutex.
struct Http::Impl {
  std::shared_ptr<detail::HttpWorker> worker;
  // Transfers sent and not yet handed back, in sending order.
  std::vector<std::shared_ptr<detail::HttpTransfer>> inFlight;
  // Failed before sending; handed back at the next frame like any other result.
  std::vector<std::shared_ptr<detail::HttpTransfer>> refused;
  std::shared_ptr<const std::string> trusted;
};

Http::Http(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
  static std::once_flag once;
  // curl's global setup is needed once per process, before other curl calls, however many Http
  // services are created.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  impl_->worker = std::make_shared<detail::HttpWorker>();
  impl_->worker->multi = curl_multi_init();
  // Without a multi handle no thread is started, and submit() refuses each request instead of
  // queueing it for nobody.
  if (!impl_->worker->multi) {
    logLine("web: could not start the transfer engine; every request will fail");
    return;
  }
  // A plain pointer is enough, because the destructor joins the thread before impl_ lets go of the
  // worker.
  detail::HttpWorker* w = impl_->worker.get();
  impl_->worker->thread = std::thread([w] { w->run(); });
}

// The order matters: raise the flag, wake the worker from its poll, join it, and only then free
// the multi handle that its loop was using.
Http::~Http() {
  auto& w = impl_->worker;
  if (w->thread.joinable()) {
    w->stopping = true;
    w->wake();
    w->thread.join();
  }
  if (w->multi) curl_multi_cleanup(w->multi);
  w->multi = nullptr;
}

std::string Http::address(std::string_view key, std::string_view rest) const {
  std::string base = engine_.settings().get(key);
  // A setting that is present but empty counts as unset.
  if (base.empty()) {
    logLine("web: no address under the setting '", key, "'");
    return {};
  }
  // Joined as they stand, with no slash added and nothing escaped, so base and rest must supply
  // the separator between them.
  return base + std::string(rest);
}

std::shared_ptr<HttpRequest> Http::get(std::string url, HttpOptions options) {
  return submit(HttpRequest::Kind::Get, std::move(url), {}, options);
}

std::shared_ptr<HttpRequest> Http::getJson(std::string url, HttpOptions options) {
  options.expectJson = true;
  return submit(HttpRequest::Kind::Get, std::move(url), {}, options);
}

std::shared_ptr<HttpRequest> Http::postForm(std::string url, const QueryParams& fields, HttpOptions options) {
  return submit(HttpRequest::Kind::PostForm, std::move(url), buildQuery(fields), options);
}

std::shared_ptr<HttpRequest> Http::getImage(std::string url, HttpOptions options) {
  options.expectJson = false;
  return submit(HttpRequest::Kind::Image, std::move(url), {}, options);
}

// Always returns a request, even for an address that cannot be used. Such failures wait in refused
// until the next beginFrame, so callers see no result before submit() returns and handle every
// failure the same way.
std::shared_ptr<HttpRequest> Http::submit(HttpRequest::Kind kind, std::string url, std::string postBody,
                                          const HttpOptions& options) {
  auto request = std::make_shared<HttpRequest>(HttpRequest::Key{}, kind, url);
  auto t = std::make_shared<detail::HttpTransfer>();
  t->kind = kind;
  t->url = std::move(url);
  t->postBody = std::move(postBody);
  // Infinity and NaN fall back to 30 seconds and the rest is held between 1 ms and one hour: 2.5
  // becomes 2500 ms, while 0 or a negative value becomes 1 ms.
  double seconds = std::isfinite(options.timeoutSeconds) ? std::clamp(options.timeoutSeconds, 0.001, 3600.0) : 30.0;
  t->timeoutMs = std::max(1L, std::lround(seconds * 1000.0));
  t->expectJson = options.expectJson;
  t->maxBytes = options.maxBytes;
  // Shares the certificate in force now; a later trustCertificate() installs a new string and
  // leaves this transfer's copy of the pointer as it was.
  t->trusted = impl_->trusted;
  t->request = request;
  request->transfer_ = t;
  request->worker_ = impl_->worker;

  if (!usableAddress(t->url)) {
    detail::fail(*t, HttpFailure::BadAddress, t->url.empty() ? "no address" : "bad address");
    impl_->refused.push_back(std::move(t));
  } else if (!impl_->worker->multi) {
    detail::fail(*t, HttpFailure::Other, "the transfer engine is not running");
    impl_->refused.push_back(std::move(t));
  } else {
    // Listed here before the worker can see it; this reference is the one beginFrame removes when
    // the transfer comes back.
    impl_->inFlight.push_back(t);
    {
      std::lock_guard lock(impl_->worker->mutex);
      impl_->worker->incoming.push_back(std::move(t));
    }
    impl_->worker->wake();
  }
  return request;
}

// Replaces the certificate given by an earlier call; they do not add up.
void Http::trustCertificate(std::string pem) { impl_->trusted = std::make_shared<const std::string>(std::move(pem)); }

// An aborted request still counts until the worker has handed its transfer back and beginFrame has
// taken it.
size_t Http::pending() const { return impl_->inFlight.size() + impl_->refused.size(); }

// Collects refused and finished transfers first and delivers them after the lock is released, so
// the worker is not held up by logging or by moving results.
void Http::beginFrame() {
  std::vector<std::shared_ptr<detail::HttpTransfer>> ready;
  ready.swap(impl_->refused);
  {
    std::lock_guard lock(impl_->worker->mutex);
    for (auto& t : impl_->worker->finished) ready.push_back(std::move(t));
    impl_->worker->finished.clear();
  }
  for (auto& t : ready) {
    // Does nothing for refused transfers, which were never in this list.
    std::erase(impl_->inFlight, t);
    auto request = t->request.lock();
    if (!request || request->done()) continue;  // dropped or aborted by its owner
    if (t->failure != HttpFailure::None && t->failure != HttpFailure::Aborted)
      logLine("web: ", kindName(t->kind), " to ", hostOf(t->url), " failed: ", t->error);
    request->finish(*t);
  }
}

WaitAwaitable waitFor(std::shared_ptr<HttpRequest> request) {
  // A null request counts as finished, so a routine waiting on it does not hang. The captured
  // pointer keeps the request alive, and so its transfer uncancelled, while the routine waits.
  return waitUntil([request = std::move(request)] { return !request || request->done(); });
}

}  // namespace pg
