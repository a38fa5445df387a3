/*
 * Runs an HTTP or HTTPS server on the loopback address for tests and answers from a table of
 * routes that can change while it runs. Each GET or POST is split into decoded parts, stored in
 * the request log, and then dispatched to a handler whose reply may be held back. Server threads
 * and the test thread share the routes, the log and the stop flag under one mutex, with one
 * condition variable announcing arrivals and another ending delays. The canned-reply helpers all
 * end in `route`, so dispatch knows only handlers. A separate helper steps an engine in real time
 * until a condition holds.
 */
#include "tests/support/FakeWebBackend.h"

#include <httplib.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

#include "platform/core/Engine.h"

namespace testing_support {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Malformed escapes are kept literally rather than rejected: "%4" and "%zz" come out unchanged,
// while "%41" gives 4 * 16 + 1 = 65, 'A'.
std::string decodeComponent(const std::string& s, bool plusIsSpace) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += (plusIsSpace && s[i] == '+') ? ' ' : s[i];
  }
  return out;
}

// A key and a self-signed certificate for 127.0.0.1, valid for an hour; `pem` gets the certificate.
std::unique_ptr<httplib::Server> selfSignedServer(std::string& pem) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  if (!key || !cert) throw std::runtime_error("could not make a test certificate");
  // The field is zero-based, so 2 means X.509 v3, the version that allows the extension added
  // below.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer equal to subject is what makes the certificate self-signed.
  X509_set_issuer_name(cert, name);
  // Clients that check the host of an IP URL look for an IP entry here, not just at the common
  // name.
  X509_EXTENSION* alt = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, const_cast<char*>("IP:127.0.0.1"));
  if (alt) {
    X509_add_ext(cert, alt, -1);
    X509_EXTENSION_free(alt);
  }
  // The signature covers the fields set above, so it has to come after all of them.
  X509_sign(cert, key, EVP_sha256());
  if (BIO* bio = BIO_new(BIO_s_mem())) {
    char* data = nullptr;
    if (PEM_write_bio_X509(bio, cert) == 1) {
      // `data` points into the BIO's own buffer, so the text is copied out before the BIO is
      // freed.
      long size = BIO_get_mem_data(bio, &data);
      if (data && size > 0) pem.assign(data, static_cast<size_t>(size));
    }
    BIO_free(bio);
  }
  auto server = std::make_unique<httplib::SSLServer>(cert, key);  // takes its own references
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!server->is_valid()) throw std::runtime_error("the test TLS server is not valid");
  return server;
}

std::string lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string FakeWebBackend::decode(const std::string& s) { return decodeComponent(s, true); }

std::vector<std::pair<std::string, std::string>> FakeWebBackend::parsePairs(const std::string& s) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t start = 0;
  // `<=` lets an empty string or a trailing '&' make one last pass, whose empty part is skipped.
  // "a=1&&b" gives (a, 1) and (b, empty).
  while (start <= s.size()) {
    size_t end = s.find('&', start);
    if (end == std::string::npos) end = s.size();
    std::string part = s.substr(start, end - start);
    if (!part.empty()) {
      size_t eq = part.find('=');
      if (eq == std::string::npos)
        out.emplace_back(decode(part), "");
      else
        out.emplace_back(decode(part.substr(0, eq)), decode(part.substr(eq + 1)));
    }
    start = end + 1;
  }
  return out;
}

FakeWebBackend::FakeWebBackend(Transport transport)
    : server_(transport == Transport::SelfSignedTls ? selfSignedServer(certificatePem_)
                                                    : std::make_unique<httplib::Server>()),
      tls_(transport == Transport::SelfSignedTls) {
  // Runs on the server's threads, so it touches shared members only under `mutex_`.
  auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    FakeRequest r;
    r.method = req.method;
    r.target = req.target;
    std::string pathPart = req.target, params;
    // '?' is looked for first, so an '&' inside an ordinary query never cuts the path.
    // "/x/getInfo&user_id=4&hash=ab" has no '?' and gives path "/x/getInfo" with
    // "user_id=4&hash=ab" as parameters.
    if (size_t q = pathPart.find('?'); q != std::string::npos) {
      params = pathPart.substr(q + 1);
      pathPart.resize(q);
    } else if (size_t a = pathPart.find('&'); a != std::string::npos) {
      params = pathPart.substr(a + 1);  // the backend's envelope: parameters follow the action after '&'
      pathPart.resize(a);
    }
    // Decoded only after the split, so an escaped "%3F" or "%26" stays part of the path; '+' is
    // literal in a path.
    r.path = decodeComponent(pathPart, false);
    r.queryInOrder = parsePairs(params);
    for (auto& [k, v] : r.queryInOrder) r.query[k] = v;
    r.body = req.body;
    for (auto& [k, v] : req.headers) r.headers[lower(k)] = v;
    // A prefix test, because the header may go on with "; charset=utf-8".
    if (r.method == "POST" && lower(req.get_header_value("Content-Type")).starts_with("application/x-www-form-urlencoded"))
      for (auto& [k, v] : parsePairs(req.body)) r.form[k] = v;
    {
      std::lock_guard lock(mutex_);
      // Logged before dispatch, so a test can see a request whose reply is still delayed.
      requests_.push_back(r);
    }
    arrived_.notify_all();

    FakeReply reply = dispatch(r);
    if (reply.delaySeconds > 0) {
      std::unique_lock lock(mutex_);
      // The wait releases the mutex, so other requests and the test go on meanwhile; the predicate
      // ignores spurious wakeups.
      stopping_.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return stopped_; });
    }
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    res.set_content(reply.body, reply.contentType.c_str());
  };
  // One request per connection: an idle kept-alive connection would hold a
  // server thread (and the server's stop) for seconds.
  server_->set_keep_alive_max_count(1);
  // `[\s\S]` also matches line breaks, which '.' does not, so every GET path reaches the handler.
  server_->Get(R"([\s\S]*)", handle);
  server_->Post(R"([\s\S]*)", handle);
  // Binding happens before the thread starts, so the port is known once the constructor returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the fake web backend could not bind a port");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only works on a running server; wait for it to run.
  for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeWebBackend::~FakeWebBackend() {
  {
    std::lock_guard lock(mutex_);
    // Set before the notify and under the mutex, so a delayed handler cannot miss it; otherwise
    // the join below could last as long as the delay.
    stopped_ = true;
  }
  stopping_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string FakeWebBackend::root() const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + "/";
}

std::string FakeWebBackend::url(const std::string& path) const {
  return root() + (path.starts_with('/') ? path.substr(1) : path);
}

void FakeWebBackend::route(std::string path, Handler handler) {
  std::lock_guard lock(mutex_);
  // Registering a path again replaces its earlier handler.
  routes_[std::move(path)] = std::move(handler);
}

void FakeWebBackend::routeReply(std::string path, FakeReply reply) {
  route(std::move(path), [reply](const FakeRequest&) { return reply; });
}

void FakeWebBackend::routeJson(std::string path, const nlohmann::json& body, int status) {
  FakeReply r;
  r.status = status;
  r.body = body.dump();
  routeReply(std::move(path), r);
}

void FakeWebBackend::routeStatus(std::string path, int status, std::string body) {
  FakeReply r;
  r.status = status;
  r.body = std::move(body);
  r.contentType = "text/plain";
  routeReply(std::move(path), r);
}

// `seconds` overrides any delay already set in `reply`.
void FakeWebBackend::routeDelay(std::string path, double seconds, FakeReply reply) {
  reply.delaySeconds = seconds;
  routeReply(std::move(path), reply);
}

void FakeWebBackend::routeRedirect(std::string path, int status, std::string location) {
  FakeReply r;
  r.status = status;
  r.contentType = "text/plain";
  r.headers = {{"Location", std::move(location)}};
  routeReply(std::move(path), r);
}

// The handler is copied under the lock and called after its release, so it may itself add routes
// or read the log without deadlocking on the non-recursive mutex.
FakeReply FakeWebBackend::dispatch(const FakeRequest& req) {
  Handler h;
  {
    std::lock_guard lock(mutex_);
    auto exact = routes_.find(req.path);
    if (exact != routes_.end()) {
      h = exact->second;
    } else {
      size_t best = 0;
      for (auto& [pattern, handler] : routes_) {
        if (!pattern.ends_with('*')) continue;
        std::string_view prefix(pattern.data(), pattern.size() - 1);
        if (req.path.starts_with(prefix) && prefix.size() + 1 > best) {
          best = prefix.size() + 1;
          h = handler;
        }
      }
    }
  }
  if (!h) return FakeReply{404, R"({"error":"no route"})"};
  try {
    // A handler that throws a standard exception gives a 500 with its message as the body, so the
    // server thread carries on.
    return h(req);
  } catch (const std::exception& e) {
    return FakeReply{500, e.what(), "text/plain"};
  }
}

std::vector<FakeRequest> FakeWebBackend::requests() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so the caller can go through it while new requests arrive.
  return requests_;
}

std::vector<FakeRequest> FakeWebBackend::requestsTo(const std::string& path) const {
  std::lock_guard lock(mutex_);
  std::vector<FakeRequest> out;
  for (auto& r : requests_)
    if (r.path == path) out.push_back(r);
  return out;
}

size_t FakeWebBackend::requestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

bool FakeWebBackend::waitForRequests(size_t n, double seconds) const {
  std::unique_lock lock(mutex_);
  // Counts what the log holds now, including requests from before the call, so clearing the log
  // restarts the count. True means they arrived, not that they were answered.
  return arrived_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return requests_.size() >= n; });
}

void FakeWebBackend::clearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

bool stepUntilReal(pg::Engine& engine, const std::function<bool()>& done, double realSeconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  // `done` is tested before the deadline, so a condition that already holds succeeds without a
  // step, even with zero seconds.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine.step();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

}  // namespace testing_support
