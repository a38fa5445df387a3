#pragma once
// A web server for tests on 127.0.0.1 and a free port, running on its own
// thread. Routes map a path to a handler, canned JSON, a status or a delay;
// every request is recorded with its query and form fields decoded.
//
//   FakeWebBackend web;
//   web.routeJson("/api/timezone/EST", {{"currentDateTime", "2026-12-25T10:20:30.123456+01:00"}});
//   engine.settings().set("worldTime.root", web.root());
//
// Paths of the backend's envelope ("/games/x/import/getMyInfo&user_id=4&hash=...",
// parameters after '&' with no '?') are split the same way: the route path is
// the part before the first '&', and the parameters are recorded as a query.
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}
namespace pg {
class Engine;
}

namespace testing_support {

struct FakeRequest {
  std::string method;  // "GET", "POST"
  std::string path;    // decoded, without the query or envelope parameters
  std::string target;  // as sent
  std::map<std::string, std::string> query;  // decoded (the last value of a repeated name)
  std::vector<std::pair<std::string, std::string>> queryInOrder;
  std::map<std::string, std::string> form;  // decoded fields of a form POST
  std::string body;
  std::map<std::string, std::string> headers;  // names in lower case
};

struct FakeReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  double delaySeconds = 0;  // wait before answering (cut short when the server stops)
  // Further reply headers ("Location", "Content-Encoding", ...); the body is sent as it is.
  std::vector<std::pair<std::string, std::string>> headers = {};
};

class FakeWebBackend {
 public:
  using Handler = std::function<FakeReply(const FakeRequest&)>;

  enum class Transport { Http, SelfSignedTls };
  // SelfSignedTls serves https with a certificate made for this server alone,
  // which no client that verifies certificates accepts.
  explicit FakeWebBackend(Transport transport = Transport::Http);
  ~FakeWebBackend();
  FakeWebBackend(const FakeWebBackend&) = delete;
  FakeWebBackend& operator=(const FakeWebBackend&) = delete;

  int port() const { return port_; }
  // The self-signed certificate in PEM text (empty without TLS), for a client told to trust it.
  const std::string& certificatePem() const { return certificatePem_; }
  // "http://127.0.0.1:PORT/" (https with TLS)
  std::string root() const;
  std::string url(const std::string& path) const;

  // A path ending in '*' matches every path that starts with the rest; an exact
  // route wins over a prefix, a longer prefix over a shorter one. Unrouted paths get 404.
  void route(std::string path, Handler handler);
  void routeReply(std::string path, FakeReply reply);
  void routeJson(std::string path, const nlohmann::json& body, int status = 200);
  void routeStatus(std::string path, int status, std::string body = {});
  void routeDelay(std::string path, double seconds, FakeReply reply = {});
  // A redirect (301, 302, 303, 307 or 308) to `location`.
  void routeRedirect(std::string path, int status, std::string location);

  std::vector<FakeRequest> requests() const;
  std::vector<FakeRequest> requestsTo(const std::string& path) const;
  size_t requestCount() const;
  // Blocks until `n` requests have arrived or `seconds` pass; true if they did.
  bool waitForRequests(size_t n, double seconds = 5.0) const;
  void clearRequests();

  // Percent-decoding of a query or form component ('+' is a space).
  static std::string decode(const std::string& s);
  // "a=1&b=2" into pairs, decoded.
  static std::vector<std::pair<std::string, std::string>> parsePairs(const std::string& s);

 private:
  FakeReply dispatch(const FakeRequest& req);
  std::string certificatePem_;  // before server_, which fills it
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  bool tls_ = false;
  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::condition_variable stopping_;
  bool stopped_ = false;
  std::map<std::string, Handler> routes_;
  std::vector<FakeRequest> requests_;
};

// Steps engine frames, letting real time pass between them (the transfers run
// on threads), until `done` holds or `realSeconds` pass; true if it held.
bool stepUntilReal(pg::Engine& engine, const std::function<bool()>& done, double realSeconds = 5.0);

}  // namespace testing_support
