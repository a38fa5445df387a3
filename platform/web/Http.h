#pragma once
// HTTP requests: GET, form POST and picture downloads on a worker thread,
// handed back on the main thread at the start of a frame.
//
//   auto r = engine.service<pg::Http>().getJson(http.address("web.backendRoot", "ping"));
//   co_await pg::waitFor(r);
//   if (r->ok()) use(*r->json); else pg::logLine("failed: ", r->error);
//
// Addresses come from settings; values put into them go through buildQuery.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/web/Image.h"
#include "platform/web/Json.h"

namespace pg {

using QueryParams = std::vector<std::pair<std::string, std::string>>;

// Percent-escapes every byte except A-Z a-z 0-9 - _ . ~ (UTF-8 text byte by byte).
std::string percentEncode(std::string_view text);
// "k=v&k2=v2" with keys and values escaped; also the body of a form POST.
std::string buildQuery(const QueryParams& params);
// "localhost", "[::1]" or 127.a.b.c: plain http stays on this computer only.
bool isLoopbackHost(std::string_view host);

enum class HttpFailure {
  None,
  BadAddress,  // empty, not http(s), or unusable characters
  NoNetwork,   // host not found, connection refused or unreachable
  TimedOut,
  Tls,         // certificate not verified or the secure connection failed
  HttpStatus,  // a reply whose status is not 2xx
  BadReply,    // not JSON when JSON was expected (or nested too deeply), empty, or not a picture
  TooLarge,    // a body over maxBytes, or a picture with too many pixels
  // A redirect not followed: from https to http, a form to another origin,
  // to an address that is not the web, or too many of them.
  RedirectRefused,
  Aborted,
  Other,
};

struct HttpOptions {
  double timeoutSeconds = 30;  // the whole transfer, connection and redirects included
  bool expectJson = false;     // the body must parse as JSON (then `json` holds it)
  size_t maxBytes = size_t(16) << 20;
};

namespace detail {
struct HttpTransfer;
struct HttpWorker;
}  // namespace detail

class HttpRequest {
  struct Key {
    explicit Key() = default;
  };

 public:
  enum class Kind { Get, PostForm, Image };

  HttpRequest(Key, Kind kind, std::string url);
  ~HttpRequest();  // an unfinished transfer is aborted
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // Set on the main thread in the frame the result is handed back.
  bool done() const { return done_; }
  bool ok() const { return done_ && failure == HttpFailure::None; }
  // Stops an unfinished transfer; the request is then done and failed with "aborted".
  void abort();

  Kind kind() const { return kind_; }
  const std::string& url() const { return url_; }

  int status = 0;  // the HTTP status code; 0 when no reply arrived
  HttpFailure failure = HttpFailure::None;
  std::string error;  // the reason of a failure: "no network (...)", "timed out", "HTTP 500", ...
  std::string body;
  std::optional<Json> json;  // with expectJson
  Image image;               // picture downloads

 private:
  friend class Http;
  void finish(detail::HttpTransfer& t);
  Kind kind_;
  std::string url_;
  bool done_ = false;
  std::shared_ptr<detail::HttpTransfer> transfer_;
  std::weak_ptr<detail::HttpWorker> worker_;
};

class Http : public EngineService {
 public:
  explicit Http(Engine& engine);
  ~Http() override;

  std::shared_ptr<HttpRequest> get(std::string url, HttpOptions options = {});
  std::shared_ptr<HttpRequest> getJson(std::string url, HttpOptions options = {});
  // application/x-www-form-urlencoded fields.
  std::shared_ptr<HttpRequest> postForm(std::string url, const QueryParams& fields, HttpOptions options = {});
  // A PNG or JPEG picture decoded into `image`.
  std::shared_ptr<HttpRequest> getImage(std::string url, HttpOptions options = {});

  // The settings value under `key` followed by `rest`; empty (with a log line)
  // when the key is unset, and a request to an empty address fails.
  std::string address(std::string_view key, std::string_view rest = {}) const;

  // Requests sent and not yet handed back.
  size_t pending() const;

  // Also trusts this certificate (PEM text) for requests sent after the call:
  // for a test server with a certificate of its own. Verification stays on.
  void trustCertificate(std::string pem);

  void beginFrame() override;

 private:
  std::shared_ptr<HttpRequest> submit(HttpRequest::Kind kind, std::string url, std::string postBody,
                                      const HttpOptions& options);
  struct Impl;
  Engine& engine_;
  std::unique_ptr<Impl> impl_;
};

// Awaitable in a routine: resumes in the frame the request is handed back.
WaitAwaitable waitFor(std::shared_ptr<HttpRequest> request);

}  // namespace pg
