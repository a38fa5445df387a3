#include "ladder_server/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace game {

namespace {

using Clock = std::chrono::steady_clock;

// Set by the routing check when the request's body is refused unread: the
// connection cannot carry another request after it.
thread_local bool tCloseAfterReply = false;

bool waitFor(socket_t sock, short events, int ms) {
  pollfd p{sock, events, 0};
  int r;
  do {
    r = ::poll(&p, 1, ms);
  } while (r < 0 && errno == EINTR);
  return r > 0 && (p.revents & (events | POLLHUP | POLLERR));
}

void addressOf(socket_t sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  if ((peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&a), &len)
            : ::getsockname(sock, reinterpret_cast<sockaddr*>(&a), &len)) != 0)
    return;
  char text[INET6_ADDRSTRLEN] = {};
  if (a.ss_family == AF_INET) {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&a);
    ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    port = ntohs(v4->sin_port);
  } else if (a.ss_family == AF_INET6) {
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&a);
    ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    port = ntohs(v6->sin6_port);
  }
  ip = text;
}

// A socket whose reads share one deadline and one byte budget per request.
class GuardedStream : public httplib::Stream {
 public:
  GuardedStream(socket_t sock, const HttpGuards& g) : sock_(sock), g_(g) {}
  void nextRequest() {
    deadline_ = Clock::now() + std::chrono::seconds(g_.requestSeconds);
    budget_ = g_.maxHead + g_.maxBody;
  }
  bool is_readable() const override { return waitFor(sock_, POLLIN, remainingMs()); }
  bool is_writable() const override { return waitFor(sock_, POLLOUT, g_.writeSeconds * 1000); }
  ssize_t read(char* ptr, size_t size) override {
    if (budget_ == 0 || !is_readable()) return -1;
    const ssize_t n = ::recv(sock_, ptr, std::min(size, budget_), 0);
    if (n > 0) budget_ -= static_cast<size_t>(n);
    return n;
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    return ::send(sock_, ptr, size, MSG_NOSIGNAL);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(sock_, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(sock_, false, ip, port); }
  socket_t socket() const override { return sock_; }

 private:
  int remainingMs() const {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
  }
  socket_t sock_;
  const HttpGuards& g_;
  Clock::time_point deadline_{};
  size_t budget_ = 0;
};

}  // namespace

GuardedHttpServer::GuardedHttpServer(HttpGuards guards) : guards_(guards) {
  const size_t workers = static_cast<size_t>(std::max(1, guards_.workers));
  new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  // The library's default also sets SO_REUSEPORT, which lets a second server
  // share a port that is already served.
  set_socket_options([](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // A reply goes out in more than one write; waiting to merge them costs a kept-alive client 40 ms.
  set_tcp_nodelay(true);
  set_payload_max_length(guards_.maxBody);
  set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    const bool chunked = req.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos;
    const std::string length = req.get_header_value("Content-Length");
    size_t announced = 0;
    for (char c : length) {
      if (c < '0' || c > '9' || announced > guards_.maxBody) {
        announced = guards_.maxBody + 1;
        break;
      }
      announced = announced * 10 + static_cast<size_t>(c - '0');
    }
    if (!chunked && announced <= guards_.maxBody) return HandlerResponse::Unhandled;
    res.status = 413;
    res.set_header("Connection", "close");
    res.set_content(R"({"status":0,"code":"request too large"})", "application/json");
    tCloseAfterReply = true;
    return HandlerResponse::Handled;
  });
}

void GuardedHttpServer::widenBacklog() {
  // Listening again on a listening socket only changes its queue's length.
  ::listen(svr_sock_, 1024);
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
  GuardedStream stream(sock, guards_);
  for (size_t left = guards_.requestsPerConnection; left > 0 && is_running(); --left) {
    // Idle between requests, in slices so that a stopping server is not held up.
    bool ready = false;
    for (int waited = 0; !ready && waited < guards_.idleSeconds * 1000 && is_running(); waited += 100)
      ready = waitFor(sock, POLLIN, 100);
    if (!ready) break;
    stream.nextRequest();
    tCloseAfterReply = false;
    bool closed = false;
    const bool ok = process_request(stream, left == 1, closed, nullptr);
    if (!ok || closed || tCloseAfterReply) break;
  }
  // Read a little of what is still coming so that the reply is not lost to a reset.
  ::shutdown(sock, SHUT_WR);
  char sink[4096];
  for (int i = 0; i < 16 && waitFor(sock, POLLIN, 50); ++i)
    if (::recv(sock, sink, sizeof sink, 0) <= 0) break;
  ::close(sock);
  return true;
}

}  // namespace game
